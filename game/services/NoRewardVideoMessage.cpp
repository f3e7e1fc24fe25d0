/*
 * Shows a short message by instantiating a template, and lets each copy remove itself. Show finds
 * the registered util, builds a copy under the chosen parent and activates it; the copy's Start
 * then launches a routine that waits for its animation to end and destroys the object. The util is
 * tracked through one shared Ref, which Awake claims, OnDestroy releases and Instance refills by
 * searching when it is empty.
 */
#include "NoRewardVideoMessage.h"

#include "engine/anim/Animator.h"
#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"

namespace Velmora {
namespace {

Engine::Ref<NoRewardVideoMessageUtil>& Registered() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        Engine::FrameLoop::RegisterReset([] { NoRewardVideoMessageUtil::Reset(); });
    }
    static Engine::Ref<NoRewardVideoMessageUtil> instance;
    return instance;
}

// Runs from the copy's first frame until its show-and-fade state has played once.
Engine::Routine RemoveWhenPlayed(NoRewardVideoMessage* message) {
    // A copy without an Animator counts as finished, so it is removed at once instead of staying
    // on screen.
    auto playing = [message] {
        const auto* animator = message->GetComponent<Engine::Animator>();
        return animator != nullptr && animator->GetCurrentAnimatorStateInfo().normalizedTime < 1.0f;
    };
    co_await Engine::WaitWhile(playing);
    Engine::World::Destroy(message->gameObject());
}

} // namespace

NoRewardVideoMessageUtil* NoRewardVideoMessageUtil::Instance() {
    auto& instance = Registered();
    if (auto* cached = instance.Get()) {
        return cached;
    }
    instance = Engine::World::FindObjectOfType<NoRewardVideoMessageUtil>(true);
    return instance.Get();
}

void NoRewardVideoMessageUtil::Show() {
    auto* util = Instance();
    if (util == nullptr || !util->messageTemplate.build) {
        return;
    }
    Engine::Transform* parent = util->messageParent ? util->messageParent.Get() : &util->transform();
    Engine::GameObject& copy = Engine::Instantiate(util->messageTemplate, parent);
    copy.SetActive(true);
}

void NoRewardVideoMessageUtil::Awake() {
    auto& instance = Registered();
    // Instance may already have found this component before its Awake ran, so only a different
    // registered util makes this one a duplicate.
    if (auto* existing = instance.Get(); existing != nullptr && existing != this) {
        Engine::World::Destroy(gameObject());
        return;
    }
    instance = this;
    // A util under a content root survives with that root (the content moves it).
    if (transform().Parent() == nullptr) {
        Engine::World::DontDestroyOnLoad(gameObject());
    }
}

void NoRewardVideoMessageUtil::OnDestroy() {
    auto& instance = Registered();
    // A duplicate destroyed by Awake also ends up here; the check keeps it from clearing the
    // surviving util's registration.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void NoRewardVideoMessageUtil::Reset() {
    Registered().Reset();
}

void NoRewardVideoMessage::Start() {
    Engine::StartRoutine(*this, RemoveWhenPlayed(this));
}

void NoRewardVideoMessage::OnDisable() {
    // When the disabling is part of a destruction already under way, a second Destroy is not
    // requested.
    if (!gameObject().IsDestroying()) {
        Engine::World::Destroy(gameObject());
    }
}

} // namespace Velmora
