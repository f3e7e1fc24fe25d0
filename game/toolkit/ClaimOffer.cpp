/*
 * Moves a scene from its result screen to a claim offer and on to the confirmation. WireGoOn gives
 * both ways out the same continuation, Open swaps the result for the offer, and Claimed swaps the
 * offer for the confirmation. The functions keep no state of their own: they act on the scene and
 * objects passed in, and skip an empty girl or label.
 */
#include "ClaimOffer.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/flow/GameSceneBase.h"
#include "game/services/RemoteConfigManager.h"
#include "game/toolkit/CharacterControllers.h"
#include "game/toolkit/UiObjects.h"

namespace Velmora::Game::ClaimOffer {
namespace {

using UiObjects::ButtonOn;
using UiObjects::Show;

} // namespace

void WireGoOn(const Engine::Ref<Engine::Graphic>& noThanks, const Engine::Ref<Engine::Graphic>& claimed,
              Engine::Object& owner, const std::function<void()>& goOn) {
    for (const Engine::Ref<Engine::Graphic>& graphic : {noThanks, claimed}) {
        if (graphic) {
            ButtonOn(graphic->gameObject()).OnClickAsObservable().Subscribe(goOn).AddTo(owner);
        }
    }
}

void Open(GameSceneBase& scene, const Engine::Ref<GirlController>& girl, Engine::GameObject* claimUI,
          const Engine::Ref<Engine::Graphic>& noThanks) {
    if (girl) {
        girl->SetFace(FaceType::Base);
        girl->SetHeartEffect(false, false);
    }
    scene.HideConfetti();
    scene.HideResultUI();
    Show(claimUI, true);
    if (noThanks) {
        noThanks->gameObject().SetActive(false);
        // The delayed call outlives this function, so it captures its own copy of the Ref instead
        // of the caller's parameter. The test inside the lambda covers a label that has gone by
        // the time the delay ends.
        Engine::Ref<Engine::Graphic> label = noThanks;
        Engine::Tweens::DelayedCall(static_cast<float>(RemoteConfigManager::nothanks_interval_master()),
                                    [label] {
                                        if (label) {
                                            label->gameObject().SetActive(true);
                                        }
                                    })
            .SetLink(scene.gameObject());
    }
}

void Claimed(GameSceneBase& scene, const Engine::Ref<GirlController>& girl, Engine::GameObject* claimUI,
             Engine::Graphic* claimed) {
    if (girl) {
        girl->SetFace(FaceType::Smile);
        girl->SetHeartEffect(true, false);
    }
    scene.ShowConfetti();
    Show(claimUI, false);
    if (claimed != nullptr) {
        claimed->gameObject().SetActive(true);
    }
}

} // namespace Velmora::Game::ClaimOffer
