#include "AdsMediation.h"

#include "engine/async/Routines.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/ServicesKit.h"

#include <utility>
#include <vector>

namespace Engine {
namespace {

struct AdsState {
    bool initialized = false;
    std::vector<std::function<void()>> waiting;
    std::map<std::string, std::string> remote;
    bool showing = false;
    bool banner = false;
};

AdsState& State() {
    static AdsState state;
    return state;
}

int& Generation() {
    static int generation = 0;
    return generation;
}

// Runs `action` at the next scheduler tick unless a reset came first.
void Later(float seconds, std::function<void()> action) {
    (void)Routines::DelayCall(seconds, [generation = Generation(), action = std::move(action)] {
        if (generation == Generation() && action) {
            action();
        }
    });
}

} // namespace

bool AdsMediation::IsInitialized() {
    ServicesKit::Start();
    return State().initialized;
}

void AdsMediation::WhenInitialized(std::function<void()> action) {
    if (!action) {
        return;
    }
    ServicesKit::Start();
    if (State().initialized) {
        action();
    } else {
        State().waiting.push_back(std::move(action));
    }
}

void AdsMediation::CompleteInitialization() {
    AdsState& state = State();
    if (state.initialized) {
        return;
    }
    state.initialized = true;
    // Moved out first: a callback may register another, which then runs at once.
    auto waiting = std::move(state.waiting);
    state.waiting.clear();
    for (auto& action : waiting) {
        action();
    }
}

std::string AdsMediation::GetRemoteVariable(const std::string& key, const std::string& fallback) {
    const auto& remote = State().remote;
    auto it = remote.find(key);
    return it == remote.end() ? fallback : it->second;
}

void AdsMediation::SetRemoteVariables(std::map<std::string, std::string> values) {
    State().remote = std::move(values);
}

bool AdsMediation::IsInterstitialReady() {
    return IsInitialized() && Sdk::Profile().interstitialReady && !State().showing;
}

void AdsMediation::ShowInterstitial(std::function<void()> onHidden, std::function<void()> onFailedToDisplay) {
    if (!IsInterstitialReady()) {
        Later(0.0f, std::move(onFailedToDisplay));
        return;
    }
    State().showing = true;
    Later(AdSeconds, [onHidden = std::move(onHidden)] {
        State().showing = false;
        if (onHidden) {
            onHidden();
        }
    });
}

bool AdsMediation::IsRewardedReady() {
    return IsInitialized() && Sdk::Profile().rewardedReady && !State().showing;
}

void AdsMediation::ShowRewarded(const RewardedRequest& /*request*/, std::function<void()> onRewardReceived,
                                std::function<void()> onHidden, std::function<void()> onFailedToDisplay) {
    if (!IsRewardedReady()) {
        Later(0.0f, std::move(onFailedToDisplay));
        return;
    }
    State().showing = true;
    // Whether the player watches to the end is decided when the video starts.
    const bool watched = Sdk::Profile().rewardedWatched;
    Later(AdSeconds,
          [watched, onRewardReceived = std::move(onRewardReceived), onHidden = std::move(onHidden)] {
              State().showing = false;
              if (watched && onRewardReceived) {
                  onRewardReceived();
              }
              if (onHidden) {
                  onHidden();
              }
          });
}

bool AdsMediation::IsShowing() {
    return State().showing;
}

void AdsMediation::ShowBanner() {
    State().banner = true;
}

void AdsMediation::HideBanner() {
    State().banner = false;
}

bool AdsMediation::IsBannerShown() {
    return State().banner;
}

void AdsMediation::Reset() {
    ++Generation();
    State() = AdsState{};
}

} // namespace Engine
