/*
 * Controls one rating dialog by switching its object on and off and recording what happens in the
 * trace. The static calls reach the dialog through a shared Ref that Awake claims, OnDestroy
 * releases and Instance refills by searching, inactive objects included. Answer goes through the
 * same OnYes and OnNo handlers as the buttons, and both end in Hide.
 */
#include "RatingDialogController.h"

#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "engine/time/FrameLoop.h"
#include "game/persistence/SaveData.h"
#include "game/services/NativeUtils.h"

namespace Velmora {
namespace {

Engine::Ref<RatingDialogController>& Registered() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        Engine::FrameLoop::RegisterReset([] { RatingDialogController::Reset(); });
    }
    static Engine::Ref<RatingDialogController> instance;
    return instance;
}

void TraceAction(const char* action) {
    Engine::Trace::Write("rating_dialog", {{"action", action}});
}

} // namespace

RatingDialogController* RatingDialogController::Instance() {
    auto& instance = Registered();
    if (auto* cached = instance.Get()) {
        return cached;
    }
    // The search has to include inactive objects because a hidden dialog is an inactive one;
    // without it, Show could not find a dialog that is not yet registered.
    instance = Engine::World::FindObjectOfType<RatingDialogController>(true);
    return instance.Get();
}

void RatingDialogController::Show() {
    if (auto* dialog = Instance()) {
        dialog->gameObject().SetActive(true);
        TraceAction("shown");
    }
}

void RatingDialogController::Hide() {
    if (auto* dialog = Instance()) {
        dialog->gameObject().SetActive(false);
    }
}

bool RatingDialogController::IsActive() {
    auto* dialog = Instance();
    // Looks at the whole hierarchy: a dialog that is switched on under an inactive parent counts
    // as not showing, and Answer then ignores the call.
    return dialog != nullptr && dialog->gameObject().ActiveInHierarchy();
}

void RatingDialogController::Answer(bool yes) {
    if (!IsActive()) {
        return;
    }
    if (yes) {
        Instance()->OnYes();
    } else {
        Instance()->OnNo();
    }
}

void RatingDialogController::OnYes() {
    TraceAction("yes");
    Orrisk::NativeUtils::OpenReview();
    SaveData::SetHasReviewed(true);
    Hide();
}

void RatingDialogController::OnNo() {
    TraceAction("no");
    Hide();
}

void RatingDialogController::Awake() {
    auto& instance = Registered();
    // The registered dialog may be this very component, found by Instance before Awake ran; only a
    // different one makes this a duplicate.
    if (auto* existing = instance.Get(); existing != nullptr && existing != this) {
        Engine::World::Destroy(gameObject());
        return;
    }
    instance = this;
    if (transform().Parent() == nullptr) {
        Engine::World::DontDestroyOnLoad(gameObject());
    }
    gameObject().SetActive(false);
}

void RatingDialogController::OnDestroy() {
    auto& instance = Registered();
    // A duplicate being destroyed must leave the surviving dialog registered.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void RatingDialogController::Reset() {
    Registered().Reset();
}

} // namespace Velmora
