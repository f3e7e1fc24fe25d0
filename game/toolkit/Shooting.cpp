/*
 * Flies a projectile, steers it while the pointer is dragged, and settles what happens at its
 * first contact. A relay on the model turns trigger contacts into one of two private streams on
 * the root, by tag; the root subscribes to both in Start, takes a single contact, passes on or
 * drops the model, and destroys itself. A separate follower copies a pose late in the frame, and
 * the boy turns named animation events into streams that scenes can subscribe to.
 */
#include "Shooting.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/FrameSources.h"
#include "engine/time/Time.h"
#include "game/toolkit/TagName.h"

namespace Velmora::Game {

// Sits on the projectile's model, where the physics world reports the model's trigger contacts,
// and hands them to the controller on the root.
class BulletModelRelay : public Engine::Component, public Engine::ITriggerHandler {
public:
    Engine::Ref<BulletController> owner;

    void OnTriggerEnter(Engine::Collider& other) override {
        // Null once the projectile is gone: a caught or dropped model reports to nobody.
        BulletController* bullet = owner.Get();
        if (bullet == nullptr) {
            return;
        }
        if (other.gameObject().CompareTag(TagName::ShootTarget)) {
            bullet->hit_.OnNext(&other);
        } else {
            bullet->miss_.OnNext(&other);
        }
    }
};

namespace {

// Hands the model to physics so that it falls where it is.
void Drop(Engine::Transform& model) {
    // Detached first, because the caller destroys the root that the model hangs from as soon as
    // this returns.
    model.SetParent(nullptr, true);
    for (Engine::Collider* collider : model.gameObject().GetComponents<Engine::Collider>()) {
        // A trigger only reports overlaps, so the colliders must become solid for the model to
        // land on anything.
        collider->isTrigger = false;
    }
    if (auto* body = model.gameObject().GetComponent<Engine::Rigidbody>()) {
        body->isKinematic = false;
        body->useGravity = true;
    }
}

} // namespace

Engine::Observable<Engine::Collider*> BulletController::OnHitAsObservable() const {
    return hit_.AsObservable();
}

Engine::Observable<Engine::Collider*> BulletController::OnMissAsObservable() const {
    return miss_.AsObservable();
}

void BulletController::Start() {
    if (Engine::Transform* m = model.Get()) {
        // The relay goes on the model's object, not the root, and needs its owner set before it
        // can report a contact.
        m->gameObject().AddComponent<BulletModelRelay>().owner = this;
    }

    // Merging before Take(1) makes the first contact of either kind the only one handled, even if
    // the model touches several colliders at once.
    Engine::Merge(OnHitAsObservable(), OnMissAsObservable())
        .Take(1)
        .Subscribe([this](Engine::Collider* other) {
            Engine::Transform* m = model.Get();
            IBulletTarget* target =
                other != nullptr ? other->gameObject().GetComponent<IBulletTarget>() : nullptr;
            if (m != nullptr) {
                // The tag chose the stream, but the component decides the model's fate: an
                // untagged collider that has a target component still receives Hit.
                if (target != nullptr) {
                    target->Hit(*m);
                } else {
                    Drop(*m);
                }
            }
            Engine::World::Destroy(gameObject());
        })
        .AddTo(*this);
}

void BulletController::Update() {
    Move();
}

void BulletController::Move() {
    Engine::Transform& t = transform();
    t.SetPosition(t.Position() + t.Forward() * (speed * Engine::Time::DeltaTime()));

    const glm::vec2 pointer = Engine::Input::PointerPosition();
    const Engine::Vector3 pointerPos{pointer.x, pointer.y, 0.0f};
    if (dragging_) {
        // Normalizing drops the swipe's length, so a drag of 3 pixels and one of 300 both move the
        // projectile 0.02 units in that frame at the default sensibility.
        const Engine::Vector3 direction = Engine::Math::Normalized(pointerPos - prePos_);
        t.SetPosition(t.Position() + t.Rotation() * (direction * swipeSensibility));
        prePos_ = pointerPos;
        dragging_ = Engine::Input::GetPointerHeld();
    } else if (Engine::Input::GetPointerDown()) {
        dragging_ = true;
        // The press frame only records the starting point; steering begins on the next frame, when
        // there is a previous position to compare with.
        prePos_ = pointerPos;
    }
}

void BulletTracer::LateUpdate() {
    if (Engine::GameObject* followed = target.Get()) {
        transform().SetPositionAndRotation(followed->transform().Position(),
                                           followed->transform().Rotation());
    }
}

void ShootingBoyController::Start() {
    BoyController::Start();
    // Off-screen culling would swallow the throw's events, and those time the projectile.
    auto keepAnimating = [](Engine::Animator* anim) {
        if (anim != nullptr) {
            anim->cullingMode = Engine::AnimatorCullingMode::AlwaysAnimate;
        }
    };
    keepAnimating(animator());
    Engine::EveryValueChanged(*this, [this] {
        return animator_.Id();
    }).Subscribe([this, keepAnimating](const Engine::ObjectId&) {
          // The culling mode belongs to the animator object, so a replacement, noticed by its
          // changed id, has to be given it again.
          keepAnimating(animator());
      }).AddTo(*this);
}

void ShootingBoyController::OnAnimationEvent(const std::string& eventName) {
    BoyController::OnAnimationEvent(eventName);
    if (eventName == "OnPick") {
        onPick.OnNext();
    } else if (eventName == "OnRelease") {
        onRelease.OnNext();
    }
}

} // namespace Velmora::Game
