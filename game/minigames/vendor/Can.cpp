/*
 * Plays a can's trip as one tween sequence and reports the verdict at its end. DropDown finds the
 * scene, turns the press away unless the buttons are active and no drink is taken, then chains the
 * fall, the curve and the move to the hand. Setting the scene's pressed flag locks out the other
 * cans and also releases the scene's GameStart routine, so cameras and can then run side by side
 * on separate timers.
 */
#include "Can.h"

#include "engine/async/Routines.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ShaderProperties.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/vendor/VendorScene.h"
#include "game/services/HapticManager.h"

#include <vector>

namespace Velmora::Game::Vendor {

using Engine::Tweens;
using Engine::Vector3;

const Engine::TexturePtr& Can::TextureOf(CanColor canColor) const {
    switch (canColor) {
    case CanColor::Red:
        return mainTexture_Red;
    case CanColor::Green:
        return mainTexture_Green;
    case CanColor::Orange:
        return mainTexture_Orange;
    case CanColor::Blue:
        break;
    }
    // Blue leaves the switch to end here, so a value outside the enum also gets the blue label.
    return mainTexture_Blue;
}

void Can::DropDown(CanColor canColor) {
    // The scene above the canvas is preferred to a search of the whole world, and the result is
    // kept in the field.
    if (!vendorScene) {
        if (Engine::GameObject* canvas = Engine::World::Find("Canvas")) {
            if (auto* scene = canvas->GetComponentInParent<VendorScene>()) {
                vendorScene = *scene;
            }
        }
        if (!vendorScene) {
            if (auto* scene = Engine::World::FindObjectOfType<VendorScene>()) {
                vendorScene = *scene;
            }
        }
    }
    // Only the first drink counts: a second button with a can of its own would otherwise play a
    // second verdict over the first.
    if (isActive || !vendorScene || !vendorScene->DrinkButtonIsActive() ||
        vendorScene->PressedDrinkButton()) {
        return;
    }
    isActive = true;

    Engine::Transform& t = transform();
    // The curve is relative to where the drop ends; the machine (the can's parent) stands still,
    // so its way-points are fixed now, in world space as the path tween wants them.
    const Vector3 dropped = t.LocalPosition() + DropBy;
    auto world = [&t](const Vector3& local) {
        Engine::Transform* parent = t.Parent();
        return parent != nullptr ? parent->TransformPoint(local) : local;
    };
    // From a local start at y 1.0 the drop ends at 0.6, which puts these points at y 0.9 and 1.3
    // before the change to world space.
    std::vector<Vector3> curve = {world(dropped + CurveThrough1), world(dropped + CurveThrough2)};

    Engine::Ref<VendorScene> scene = vendorScene;
    const bool blue = canColor == CanColor::Blue;
    // The steps last 1.0 + 1.0 + 0.7 + 0.2 + 1.0 = 3.9 s; the rotation is joined to the hand move
    // and adds nothing. Changing one of them shifts the verdict against the scene's camera times.
    auto sequence = Tweens::Sequence();
    sequence.AppendInterval(DropPauseSeconds)
        .AppendCallback([] { Engine::Audio::Play("drop"); })
        .Append(Tweens::LocalMove(t, DropBy, DropSeconds).SetRelative().SetEase(Engine::Ease::OutBounce))
        .Append(Tweens::Path(t, std::move(curve), CurveSeconds).SetEase(Engine::Ease::Linear))
        .AppendInterval(HandPauseSeconds)
        .Append(Tweens::LocalMove(t, HandPosition, HandSeconds).SetEase(Engine::Ease::Linear))
        .Join(Tweens::LocalRotate(t, HandEuler, HandSeconds).SetEase(Engine::Ease::Linear))
        .AppendCallback([scene, blue] {
            if (!scene) {
                return;
            }
            if (blue) {
                scene->OnGameClear();
            } else {
                scene->OnGameOver();
            }
        })
        .SetLink(gameObject());
    // Counted from the press, so with the 1.0 s pause it comes 0.3 s into the fall.
    Engine::Routines::DelayCallRealtime(*this, HapticSeconds, [] { HapticManager::ImpactMedium(); });

    if (meshRenderer) {
        meshRenderer->GetMaterial().SetTexture(Engine::ShaderProperty::MainTex, TextureOf(canColor));
    }
    vendorScene->SetPressedDrinkButton(true);
}

} // namespace Velmora::Game::Vendor
