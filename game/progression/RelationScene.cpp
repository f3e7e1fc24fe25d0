/*
 * Presents one step up in the relationship as a single timed routine. Run sets the gauge to the
 * old stage, places the drama and hides the touch area, then waits through the gauge animation and
 * the drama before letting the player leave through GoNextScene. The save is only read here and
 * already holds the new stage, so the old one is worked out as one less.
 */
#include "RelationScene.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/ui/PointerTrigger.h"
#include "game/flow/GameManager.h"
#include "game/persistence/SaveData.h"
#include "game/progression/FakeRewardUtil.h"
#include "game/progression/RelationMaster.h"
#include "game/room/SkinMaster.h"
#include "game/toolkit/AnimationEventTrigger.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <algorithm>
#include <string>

namespace Velmora::Relation {
namespace {

std::string StageName(int stage) {
    return LocalizeTextMaster::Get("RELATION_" + std::to_string(stage));
}

// Leaves the content's image in place when there is no current skin or its icon has no sprite.
void ShowIcon(const Engine::Ref<Engine::Image>& image, const SkinData* skin) {
    if (image && skin != nullptr && Engine::Sprites::Has(skin->icon)) {
        image->sprite = Engine::Sprites::Get(skin->icon);
    }
}

template <class T> T& Ensure(Engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) {
        return *existing;
    }
    return object.AddComponent<T>();
}

} // namespace

void RelationScene::Start() {
    Engine::Audio::PlayMusic("drama");
    Engine::StartRoutine(*this, Run());
}

Engine::Routine RelationScene::Run() {
    // A save still at stage 1 shows the step to 2: the scene only ever shows a step up.
    const int stage = std::max(SaveData::Relation(), 2);
    // With a saved stage of 3 the gauge starts at 2, the names show stages 2 and 3, and the
    // animation event below turns the 2 into a 3.
    if (relationLevelLabel) {
        relationLevelLabel->SetText(std::to_string(stage - 1));
    }
    if (prevRelationLabel) {
        prevRelationLabel->SetText(StageName(stage - 1));
    }
    if (nextRelationLabel) {
        nextRelationLabel->SetText(StageName(stage));
    }
    const SkinMaster& skins = SkinMasterPack::Get();
    ShowIcon(boyIcon, skins.GetCurrentBoySkin());
    ShowIcon(girlIcon, skins.GetCurrentGirlSkin());

    if (gaugeAnimator) {
        if (auto* relay = gaugeAnimator->GetComponent<AnimationEventTrigger>()) {
            // The listener holds its own label reference and a copy of the stage, so it does not
            // depend on Run's locals. A repeated event merely writes the same number again.
            Engine::Ref<Engine::Label> label = relationLevelLabel;
            relay->AddEventListener([label, stage](const std::string&) {
                if (label) {
                    label->SetText(std::to_string(stage));
                }
            });
        }
    }

    const RelationData row = RelationMaster::Get(stage); // copied: held across the waits below
    Engine::GameObject& placed = Engine::Instantiate(Engine::Prefabs::Get(row.dramaTemplate));
    // Null when the prefab carries no such component; the drama step further down is then skipped
    // and the touch area still appears.
    drama_ = placed.GetComponentInChildren<RelationDramaController>(true);

    if (touchArea) {
        Engine::Ref<RelationScene> self = *this;
        Ensure<Engine::PointerTrigger>(touchArea->gameObject())
            .OnPointerClickAsObservable()
            .Subscribe([self](const Engine::PointerEventData&) {
                if (self) {
                    Engine::Audio::Play("tap"); // a tap area, not a button: its own tap
                    self->GoNextScene();
                }
            })
            .AddTo(*this);
        // Hidden until the end of Run, so a tap cannot leave the scene before the drama has
        // played.
        touchArea->gameObject().SetActive(false);
    }

    co_await Engine::WaitForSeconds(1.5f);
    if (gaugeAnimator) {
        gaugeAnimator->Play("LevelUp");
    }
    Engine::Audio::Play("stage_up");
    co_await Engine::WaitForSeconds(2.2f);

    if (drama_) {
        // Run on the drama itself, so a drama that goes away takes its routine with it.
        const Engine::RoutineHandle play = Engine::StartRoutine(*drama_, drama_->Play(row.name));
        auto playing = [play] {
            return play.IsRunning();
        };
        // The handle stops reporting a running routine both after the last step and when the drama
        // is destroyed halfway, so in either case the touch area still comes up.
        co_await Engine::WaitWhile(playing);
    }

    co_await Engine::WaitForSeconds(1.5f);
    if (touchArea) {
        touchArea->gameObject().SetActive(true);
    }
}

void RelationScene::GoNextScene() {
    // The relation scene is not considered here: the gauge has not changed, so
    // IsRelationSceneEnable would still say yes and lead straight back.
    if (Scenes::FakeReward::FakeRewardUtil::IsFakeRewardSceneEnable()) {
        Game::GameManager::StartFakeReward();
    } else {
        Game::GameManager::StartLevel();
    }
}

} // namespace Velmora::Relation
