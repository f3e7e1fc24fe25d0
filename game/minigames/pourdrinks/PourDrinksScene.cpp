/*
 * Runs one pouring level from the bottle row to the verdict. Init builds the row from the stage
 * data, a click on a bottle leads to PlayPour, which swaps the row for the glass, and the back
 * button undoes that swap. Meanwhile a per-frame check set up in Awake reads the fluid handler and
 * calls End at the first verdict. From then on ended_ blocks further picks, presses and verdicts
 * while the ending routine plays.
 */
#include "PourDrinksScene.h"

#include "engine/core/World.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/rx/FrameSources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/WorldLabel.h"
#include "game/persistence/SaveData.h"
#include "game/services/HapticManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/toolkit/LocalizeTextMaster.h"

namespace Velmora::Game::PourDrinks {

using Engine::Routine;

namespace {

// Tints one object through its property block, not its material, so objects sharing that material
// keep their own colour. The block is read first to preserve its other properties.
void SetEmission(Engine::GameObject& object, const Engine::Color& color) {
    if (auto* renderer = object.GetComponentInChildren<Engine::Renderer>()) {
        Engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        block.SetColor("_EmissionColor", color);
        renderer->SetPropertyBlock(block);
    }
}

// The drink's name on a bottle's tag (a WorldLabel "Label" below it), shrunk from `size` so it
// keeps within `maxWidth` (0: no limit); nothing when the bottle has no tag.
void LabelBottle(Engine::Transform& bottle, const std::string& text, float size, float maxWidth) {
    Engine::Transform* tag = bottle.FindDeep("Label");
    auto* label = tag != nullptr ? tag->gameObject().GetComponent<Engine::WorldLabel>() : nullptr;
    if (label == nullptr) {
        return;
    }
    label->fontSize = size > 0.0f ? size : label->fontSize;
    label->SetText(text);
    const float width = label->Size().x;
    if (maxWidth > 0.0f && width > maxWidth) {
        // Text width grows with font size, so scaling by the ratio makes it fit: a name 0.5 wide
        // with a limit of 0.4 gets 0.8 of its size.
        label->fontSize *= maxWidth / width;
    }
}

// Gives 0 for a bottle without a tag, which LabelBottle reads as "leave the size alone".
float TagSize(Engine::Transform& bottle) {
    Engine::Transform* tag = bottle.FindDeep("Label");
    auto* label = tag != nullptr ? tag->gameObject().GetComponent<Engine::WorldLabel>() : nullptr;
    return label != nullptr ? label->fontSize : 0.0f;
}

} // namespace

void PourDrinksScene::Awake() {
    if (inputDetector) {
        auto& trigger = inputDetector->gameObject().AddComponent<Engine::PointerTrigger>();
        trigger.OnPointerDownAsObservable()
            .Subscribe([this](const Engine::PointerEventData&) { OnPress(); })
            .AddTo(*this);
        trigger.OnPointerUpAsObservable()
            .Subscribe([this](const Engine::PointerEventData&) { OnRelease(); })
            .AddTo(*this);
    }
    if (backButton && backButton->button) {
        backButton->OnClickAsObservable().Subscribe([this] { OnBackButtonClick(); }).AddTo(*this);
    }
    // The endings: the first that fires ends the level.
    Engine::EveryUpdate()
        .Subscribe([this] {
            // Awake subscribes before Init has chosen a stage, so frames without stage_ are
            // skipped.
            if (ended_ || !fluidHandler || !stage_) {
                return;
            }
            const bool full = fluidHandler->IsFull();
            const bool overflow = fluidHandler->IsOverflow();
            // The handler's flags stay set, so only the change from false to true is acted on.
            const bool fullNow = full && !prevFull_;
            const bool overflowNow = overflow && !prevOverflow_;
            prevFull_ = full;
            prevOverflow_ = overflow;
            // Tested before the lid, so when both flags rise in the same frame the spill decides
            // and the level fails, even when modify is 1.
            if (overflowNow) {
                End(false);
                return;
            }
            if (fullNow && modify == 1) {
                End(isCorrectDrink);
                return;
            }
            const bool pouring = selectedBottle && selectedBottle->IsPouring();
            // A verdict waits until there is liquid, its height is steady and the bottle has
            // stopped pouring. When modify is not 1, liquid short of the line by more than
            // clearDiff gives neither result, so the player can go on pouring.
            if (fluidHandler->WaterLevel() > 0.0f && !fluidHandler->IsMoveWaterLevel() && !pouring) {
                if (CheckGameClear()) {
                    End(true);
                } else if (CheckGameOver()) {
                    End(false);
                }
            }
        })
        .AddTo(*this);
}

void PourDrinksScene::Init(int stage) {
    isFirstPlay = stage == 1 && SaveData::StartLevel() < SaveData::Level();
    modify = RemoteConfigManager::pour_drinks_modify();
    // Points into stageMaster's own vector, so the table must not be replaced or resized while the
    // level runs. Get throws for a stage outside the table.
    stage_ = &stageMaster.Get(stage);
    if (Engine::Prefabs::Has(stage_->background)) {
        Engine::Instantiate(Engine::Prefabs::Get(stage_->background));
    }
    if (bottleIcon) {
        bottleIcon->color = stage_->drinks[static_cast<std::size_t>(stage_->correctDrink)].bottleIconColor;
    }
    if (bottleLabel) {
        bottleLabel->SetText(
            LocalizeTextMaster::Get(stage_->drinks[static_cast<std::size_t>(stage_->correctDrink)].label));
    }
    if (isFirstPlay) {
        // Kept in tapHint_ so that a pick within the first 1.3 seconds can cancel the hint before
        // it appears over the glass view.
        tapHint_ = Engine::Tweens::DelayedCall(TapHintSeconds, [this] {
                       SetShown(tutorialUITap.Get(), true);
                   }).SetLink(gameObject());
    }
    const auto n = static_cast<float>(stage_->drinks.size());
    for (std::size_t i = 0; i < stage_->drinks.size(); ++i) {
        Engine::GameObject& bottle =
            Engine::Instantiate(Engine::Prefabs::Get(bottleTemplate), bottleParent.Get());
        // Centres the row on its parent: with a spacing of 0.3, three bottles stand at -0.3, 0 and
        // 0.3, and four at -0.45, -0.15, 0.15 and 0.45.
        bottle.transform().SetLocalPosition(
            {bottleSpace * (static_cast<float>(i) - (n - 1.0f) / 2.0f), 0, 0});
        SetEmission(bottle, stage_->drinks[i].bottleColor);
        LabelBottle(bottle.transform(), LocalizeTextMaster::Get(stage_->drinks[i].label), 0.0f,
                    bottleLabelWidth);
        auto* trigger = bottle.GetComponent<Engine::PointerTrigger>();
        if (trigger == nullptr) {
            trigger = &bottle.AddComponent<Engine::PointerTrigger>();
        }
        // Captured by value, because the click arrives long after the loop variable is gone.
        const int index = static_cast<int>(i);
        trigger->OnPointerClickAsObservable()
            .Subscribe([this, index](const Engine::PointerEventData&) { OnBottleClicked(index); })
            .AddTo(*this);
        bottles.emplace_back(bottle);
    }
    OnClearRewardAsObservable()
        .Subscribe([this](bool rewarded) {
            if (rewarded) {
                // Passes 0.2 seconds where GameClear passes 1.7, since no ending is played first
                // on this path.
                ShowGameClearUI(SkipResultDelaySeconds);
            }
        })
        .AddTo(*this);
}

void PourDrinksScene::OnBottleClicked(int index) {
    if (ended_) {
        return;
    }
    HapticManager::ImpactMedium();
    // Stored at the pick because the verdict comes much later, when only the fluid is looked at.
    // Going back and picking another bottle overwrites it.
    isCorrectDrink = index == stage_->correctDrink;
    if (tapHint_) {
        tapHint_->Kill();
        tapHint_.reset();
    }
    // The line stands at the stage's amount whichever bottle was picked; only the colours and the
    // name follow the pick.
    PlayPour(stage_->correctAmount, stage_->drinks[static_cast<std::size_t>(index)]);
}

void PourDrinksScene::HideInGameUI() {
    GameSceneBase::HideInGameUI();
    SetShown(tutorialUIHold.Get(), false);
    SetShown(tutorialUITap.Get(), false);
    if (backButton) {
        backButton->gameObject().SetActive(false);
    }
}

// Accepts null, so callers can pass optional scene objects without a check of their own.
void PourDrinksScene::SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void PourDrinksScene::SwitchCamera(int number) {
    if (cameraMgr) {
        cameraMgr->Switch(number);
    }
}

void PourDrinksScene::PlayPour(float waterLevel, const DrinkData& drink) {
    // Stored as a copy, so PouredDrink() does not depend on how long the caller's drink lives.
    pouredDrink_ = drink;
    if (bottleIcon) {
        // The icon's parent is switched off, not the icon, so everything in the balloon disappears
        // together.
        SetShown(bottleIcon->transform().Parent() ? &bottleIcon->transform().Parent()->gameObject() : nullptr,
                 false);
    }
    SetShown(bottleParent ? &bottleParent->gameObject() : nullptr, false);
    SetShown(inputDetector ? &inputDetector->gameObject() : nullptr, true);
    if (backButton) {
        backButton->Show();
    }
    if (glass) {
        glass->gameObject().SetActive(true);
        glass->Init(waterLevel, drink.glassLineColor);
    }
    if (selectedBottle) {
        selectedBottle->gameObject().SetActive(true);
        selectedBottle->Init(drink.fluidColor);
        SetEmission(selectedBottle->gameObject(), drink.bottleColor);
        // The pouring bottle is one object for every pick: its tag names the drink picked.
        Engine::Transform& held = selectedBottle->transform();
        // Read once, before the first shrink. Measuring on every pick would let a long name's
        // reduced size carry over to the next, shorter name.
        if (selectedLabelSize_ <= 0.0f) {
            selectedLabelSize_ = TagSize(held);
        }
        LabelBottle(held, LocalizeTextMaster::Get(drink.label), selectedLabelSize_, bottleLabelWidth);
    }
    SetShown(tutorialUITap.Get(), false);
    if (isFirstPlay) {
        Engine::Tweens::DelayedCall(HoldHintSeconds, [this] {
            // The level may end within the half second, and the hint must not come back after
            // HideInGameUI has hidden it.
            if (!ended_) {
                SetShown(tutorialUIHold.Get(), true);
            }
        }).SetLink(gameObject());
    }
    SwitchCamera(2);
}

// Reverses PlayPour: the balloon and row return, and the input area, bottle and glass are hidden.
// The row's bottles were only hidden, so they need no rebuilding.
void PourDrinksScene::OnBackButtonClick() {
    if (ended_) {
        return;
    }
    if (bottleIcon && bottleIcon->transform().Parent()) {
        bottleIcon->transform().Parent()->gameObject().SetActive(true);
    }
    SetShown(bottleParent ? &bottleParent->gameObject() : nullptr, true);
    SetShown(inputDetector ? &inputDetector->gameObject() : nullptr, false);
    if (backButton) {
        backButton->Hide();
    }
    if (selectedBottle) {
        // Stop a pour still running, so the empty glass stays empty.
        selectedBottle->MoveOut();
        selectedBottle->KillAll();
        selectedBottle->gameObject().SetActive(false);
    }
    SetShown(glass ? &glass->gameObject() : nullptr, false);
    SetShown(tutorialUIHold.Get(), false);
    SwitchCamera(1);
}

void PourDrinksScene::OnPress() {
    // Presses after the verdict are ignored, so the bottle cannot tip again while the ending moves
    // it away.
    if (selectedBottle && !ended_) {
        selectedBottle->Tilt();
    }
}

void PourDrinksScene::OnRelease() {
    if (selectedBottle && !ended_) {
        selectedBottle->Revert();
    }
}

// With modify at 1 only the pick counts. Otherwise the height must also lie within clearDiff on
// either side of the line: a target of 0.6 and 0.05 accept roughly 0.55 to 0.65.
bool PourDrinksScene::CheckGameClear() const {
    if (modify == 1) {
        return isCorrectDrink;
    }
    return isCorrectDrink && fluidHandler && !fluidHandler->IsOverflow() && glass &&
           glass->CheckGameClear(fluidHandler->WaterLevel(), clearDiff);
}

// Unless modify is 1, the drink plays no part here: too much liquid fails for a right or a wrong
// pick. The caller asks CheckGameClear first.
bool PourDrinksScene::CheckGameOver() const {
    if (modify == 1) {
        return !isCorrectDrink;
    }
    return fluidHandler && glass && glass->CheckGameOver(fluidHandler->WaterLevel(), clearDiff);
}

void PourDrinksScene::End(bool cleared) {
    // Set before the routine starts, so the per-frame check cannot start a second ending during
    // its waits.
    ended_ = true;
    Engine::StartRoutine(*this, cleared ? GameClear() : GameOver());
}

// Leaves the view on the glass for one second while the bottle goes, then returns to the bar so
// the girl's reaction is in view.
Routine PourDrinksScene::GameClear() {
    HideInGameUI();
    if (selectedBottle) {
        selectedBottle->MoveOut();
    }
    co_await Engine::WaitForSeconds(EndingSeconds);
    SwitchCamera(1);
    ShowGameClearUI(ResultDelaySeconds);
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Smile);
        girlCtrl->SetHeartEffect(true, false);
    }
}

// Follows the same order as GameClear, but calls for the result screen without a delay argument.
Routine PourDrinksScene::GameOver() {
    HideInGameUI();
    if (selectedBottle) {
        selectedBottle->MoveOut();
    }
    co_await Engine::WaitForSeconds(EndingSeconds);
    SwitchCamera(1);
    ShowGameOverUI();
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Upset);
        girlCtrl->SetAngryEffect(true);
    }
}

} // namespace Velmora::Game::PourDrinks
