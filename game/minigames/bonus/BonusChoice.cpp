/*
 * Connects the two controls of the choice panel to the scene's callbacks. The reward path goes
 * through a video that can outlast the scene, so its callback is guarded; the decline path calls
 * back directly.
 */
#include "BonusChoice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerTrigger.h"
#include "game/services/AdManager.h"

#include <memory>

namespace Velmora::Bonus::Scripts {

void BonusChoice::Bind(Engine::Component& owner, Engine::Button* rewardButton, Engine::Graphic* noThanks,
                       std::function<void(bool rewarded)> onCloseReward, std::function<void()> onNoThanks) {
    if (rewardButton != nullptr) {
        // Every click starts a request of its own, and all of them share this one function.
        auto onClose = std::make_shared<std::function<void(bool)>>(std::move(onCloseReward));
        // The scene's callback usually captures the owner, so the result is passed on only while
        // the owner's object still exists.
        const Engine::Ref<Engine::GameObject> alive(owner.gameObject());
        rewardButton->OnClickAsObservable()
            .Subscribe([onClose, alive] {
                AdManager::ShowRewardedAd_BonusLevelReward([onClose, alive](bool rewarded) {
                    if (alive && *onClose) {
                        (*onClose)(rewarded);
                    }
                });
            })
            .AddTo(owner);
    }
    if (noThanks != nullptr) {
        Engine::GameObject& label = noThanks->gameObject();
        auto* trigger = label.GetComponent<Engine::PointerTrigger>();
        // A plain text receives no clicks by itself, so a trigger is added unless content brought
        // one.
        if (trigger == nullptr) {
            trigger = &label.AddComponent<Engine::PointerTrigger>();
        }
        trigger->OnPointerClickAsObservable()
            .Take(1)
            .Subscribe([decline = std::move(onNoThanks)](const Engine::PointerEventData&) {
                if (decline) {
                    decline();
                }
            })
            .AddTo(owner);
    }
}

} // namespace Velmora::Bonus::Scripts
