#include "AdManager.h"

#include "engine/platform/Trace.h"
#include "engine/rx/Subscription.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/ConsentDialog.h"
#include "engine/time/FrameLoop.h"
#include "game/persistence/SaveData.h"

#include <memory>
#include <utility>

namespace Velmora {
namespace {

struct State {
    bool initialized = false;
    Engine::Subscription consentClosed;
    int generation = 0;
};

State& Current() {
    static State state;
    return state;
}

void RegisterResetOnce() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        Engine::FrameLoop::RegisterReset([] { AdManager::Reset(); });
    }
}

void TraceInterstitial(int level, const char* result) {
    Engine::Trace::Write("ad",
                         {{"kind", "interstitial"}, {"placement", ""}, {"level", level}, {"result", result}});
}

} // namespace

void AdManager::Initialize() {
    RegisterResetOnce();
    State& state = Current();
    if (state.initialized) {
        return;
    }
    state.initialized = true;
    Engine::AdsMediation::WhenInitialized([generation = state.generation] {
        if (generation == Current().generation) {
            ShowBanner();
        }
    });
    state.consentClosed = Engine::ConsentDialog::OnClosed().Subscribe([] { ShowBanner(); });
}

void AdManager::ShowInterstitial(std::function<void()> onClosed) {
    RegisterResetOnce();
    const int level = SaveData::Level();
    if (!SaveData::EnableAds() || !Engine::AdsMediation::IsInterstitialReady()) {
        TraceInterstitial(level, SaveData::EnableAds() ? "not_ready" : "disabled");
        if (onClosed) {
            onClosed();
        }
        return;
    }
    TraceInterstitial(level, "shown");
    // Hidden and failed-to-display share one callback that runs at most once.
    auto pending = std::make_shared<std::function<void()>>(std::move(onClosed));
    auto close = [pending] {
        auto callback = std::move(*pending);
        *pending = nullptr;
        if (callback) {
            callback();
        }
    };
    Engine::AdsMediation::ShowInterstitial(close, [close, level] {
        TraceInterstitial(level, "failed");
        close();
    });
}

void AdManager::ShowBanner() {
    if (SaveData::EnableAds()) {
        Engine::AdsMediation::ShowBanner();
    }
}

void AdManager::HideBanner() {
    Engine::AdsMediation::HideBanner();
}

void AdManager::Reset() {
    State& state = Current();
    state.consentClosed.Dispose();
    const int generation = state.generation + 1;
    state = State{};
    state.generation = generation;
}

} // namespace Velmora
