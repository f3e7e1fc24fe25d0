/*
 * Loads the saved skins of the boy and the girl, and switches the girl's face and effect objects.
 * Both Start methods go through one loader, which keeps the last requested skin in the
 * controller's own shownSkin_. Face changes act on a FaceController that is looked up again after
 * each skin load, so SetFace does nothing until a model that carries one has loaded.
 */
#include "CharacterControllers.h"

#include "engine/rx/FrameSources.h"
#include "game/persistence/SaveData.h"
#include "game/toolkit/ParticleEnhancer.h"

namespace Velmora {

namespace {

// Loads the saved skin now and, when the controller follows the shop, again whenever the saved
// value changes (polled once per frame for the controller's life).
void LoadSavedSkin(ModelController& controller, std::string& shownSkin, bool follow,
                   std::string (*savedSkin)()) {
    shownSkin = savedSkin();
    controller.SetSkin(shownSkin);
    if (!follow) {
        return;
    }
    Engine::EveryValueChanged(controller, [savedSkin] { return savedSkin(); })
        .Subscribe([&controller, &shownSkin](const std::string& skin) {
            // A value equal to the skin already requested is dropped, so the same model is not
            // loaded twice, for instance if the poll first reports the starting value.
            if (skin == shownSkin) {
                return;
            }
            shownSkin = skin;
            controller.SetSkin(skin);
        })
        .AddTo(controller);
}

} // namespace

void FaceController::Set(FaceType face) {
    const auto shown = static_cast<std::size_t>(face);
    for (std::size_t i = 0; i < models.size(); ++i) {
        if (Engine::GameObject* model = models[i].Get()) {
            // Smile (2) turns on models[2] and turns off 0, 1 and 3. An empty entry is skipped but
            // still takes up its index.
            model->SetActive(i == shown);
        }
    }
}

void BoyController::Start() {
    LoadSavedSkin(*this, shownSkin_, updateSkinAutomatically, [] { return SaveData::BoySkin(); });
}

void GirlController::Start() {
    // Subscribed before the load is requested, so that a skin that finishes loading at once still
    // sets faceCtrl.
    OnSkinLoadedAsObservable()
        .Subscribe([this] {
            Engine::GameObject* root = model();
            faceCtrl = root != nullptr ? root->GetComponent<FaceController>() : nullptr;
        })
        .AddTo(*this);
    LoadSavedSkin(*this, shownSkin_, updateSkinAutomatically, [] { return SaveData::GirlSkin(); });
}

void GirlController::SetFace(FaceType face) {
    if (FaceController* controller = faceCtrl.Get()) {
        controller->Set(face);
    }
}

void GirlController::SetHeartEffect(bool active, bool isEnhancing) {
    Engine::GameObject* effect = heartEffect.Get();
    if (effect == nullptr) {
        return;
    }
    effect->SetActive(active);
    if (!isEnhancing) {
        return;
    }
    auto* enhancer = effect->GetComponent<Game::ParticleEnhancer>();
    if (enhancer == nullptr) {
        enhancer = effect->GetComponentInChildren<Game::ParticleEnhancer>(true);
    }
    if (enhancer != nullptr) {
        enhancer->EnhanceParticle(2.0f);
    }
}

void GirlController::SetAngryEffect(bool active) {
    if (Engine::GameObject* effect = angryEffect.Get()) {
        effect->SetActive(active);
    }
}

} // namespace Velmora
