/*
 * Dresses a character in two stages, because the model arrives later than the template. Awake
 * hides the props and subscribes to the model's arrival; Init stores the animation controller and
 * layer, mounts the skin and activates it. OnSkinLoaded then applies the stored values to the real
 * model, so they must be set by that time.
 */
#include "SkinController.h"

#include "engine/core/Transform.h"
#include "game/toolkit/SceneObjectExtensions.h"

namespace Velmora::Game::Pin {

void SkinController::Awake() {
    if (rope) {
        rope->gameObject().SetActive(false);
    }
    if (_gun) {
        _gun->SetActive(false);
    }
    if (modelCtrl) {
        modelCtrl->OnSkinLoadedAsObservable().Subscribe([this] { OnSkinLoaded(); }).AddTo(*this);
    }
}

void SkinController::Init(Engine::Transform* parent,
                          std::shared_ptr<const Engine::AnimatorController> controller, int skinLayer) {
    animCtrl = std::move(controller);
    layer = skinLayer;
    transform().SetParent(parent, false);
    transform().SetLocalPosition(Engine::Math::Zero);
    transform().SetLocalRotation(Engine::Math::Euler(0, 0, 0));
    gameObject().SetActive(true);
}

void SkinController::SetGunActive(bool active) {
    if (_gun) {
        _gun->SetActive(active);
    }
}

void SkinController::OnSkinLoaded() {
    Engine::GameObject* model = modelCtrl ? modelCtrl->model() : nullptr;
    if (model == nullptr) {
        return;
    }
    Engine::Animator* found = model->GetComponentInChildren<Engine::Animator>(true);
    animator = found;
    if (found != nullptr && animCtrl) {
        found->SetController(animCtrl);
    }
    if (layer != -1) {
        SceneObjectExtensions::SetLayer(gameObject(), layer);
    }
    // A model without a "Spine" bone leaves the rope where the template put it.
    if (rope) {
        if (Engine::Transform* spine = model->transform().FindDeep("Spine")) {
            rope->transform().SetParent(spine, true);
        }
    }
    // Comes last, and may loosen the limbs at once if the character fell while the model was still
    // loading.
    if (ragdoll) {
        ragdoll->Collect(model->transform(), found);
    }
}

} // namespace Velmora::Game::Pin
