/*
 * Runs one find level from the bonus offer to the result. Init builds the stage and collects its
 * girl and strollers; closing the offer, or skipping it on stage 1, leads to
 * StartGameWithBonusState, which makes the girl tappable. A tap on her, or a granted clear reward,
 * goes through StartClear to the GameClear routine. searching_ and found_ let each of those steps
 * happen once, and _isVip, settled before the search, chooses the longer celebration with the
 * bouquet.
 */
#include "FindScene.h"

#include "engine/audio/Audio.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/rx/FrameSources.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/minigames/bonus/BonusChoice.h"
#include "game/result/ResultUIController.h"
#include "game/room/SkinMaster.h"
#include "game/services/HapticManager.h"
#include "game/services/RemoteConfigManager.h"

#include <algorithm>

namespace Velmora::Game::Find {
namespace {

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

int FindScene::StageTableIndex(int value) {
    // Keeps the array index valid whatever the remote switch holds: 5 becomes 2 and -1 becomes 0.
    return std::clamp(value, 0, 2);
}

void FindScene::Awake() {
    findTest = RemoteConfigManager::find_test();
    bonusInFind = RemoteConfigManager::bonus_in_find();
    Bonus::Scripts::BonusChoice::Bind(
        *this, bonusRewardButton.Get(), bonusNoThanksButton.Get(),
        [this](bool rewarded) { OnCloseBonusReward(rewarded); },
        [this] {
            // Cleared before starting because GameClear reads _isVip much later to choose the
            // celebration.
            _isVip = false;
            StartGameWithBonusState(false);
        });
    OnClearRewardAsObservable()
        .Subscribe([this](bool rewarded) {
            if (rewarded) {
                // The reward ends the level as a tap on her would; found_ in StartClear keeps the
                // two from both counting.
                StartClear();
            }
        })
        .AddTo(*this);
}

void FindScene::Init(int stage) {
    // With no current skin, an empty icon or an icon that has no sprite, the pictures keep what
    // the content gave them.
    if (const SkinData* skin = SkinMasterPack::Get().GetCurrentGirlSkin();
        skin != nullptr && !skin->icon.empty() && Engine::Sprites::Has(skin->icon)) {
        for (const Engine::Ref<Engine::Image>& image : girlImages) {
            if (image) {
                image->sprite = Engine::Sprites::Get(skin->icon);
            }
        }
    }
    Engine::GameObject& instance =
        Engine::Instantiate(stageMasters[static_cast<std::size_t>(StageTableIndex(findTest))].Get(stage));
    if (auto* girl = instance.GetComponentInChildren<FindGirlController>()) {
        // girlCtrl may stay empty if the stage holds no girl, which is why its later uses are
        // guarded.
        girlCtrl = *girl;
    }
    for (NpcController* npc : instance.GetComponentsInChildren<NpcController>()) {
        npcs.emplace_back(*npc);
    }
    // The VIP gifts are held up in front of her, wherever the stage put her.
    if (girlCtrl) {
        for (const auto& gift : {bonusBouquet, bonusMoney}) {
            if (gift) {
                gift->transform().SetParent(&girlCtrl->transform(), false);
            }
        }
    }
    // The offer is skipped here, so the search starts inside Init. This must follow the collecting
    // of the girl above, since StartGameWithBonusState puts the tap trigger on girlCtrl.
    if (stage == 1 && bonusInFind == 0) {
        SetShown(bonusMoney, false);
        SetShown(bonusRoot, false);
        SetShown(bonusBase, false);
        _isVip = false;
        StartGameWithBonusState(false);
    }
    SetShown(purposeUI, findTest == 0);
    // While the offer is still open the text stays hidden, and StartGameWithBonusState shows it
    // later. If the stage 1 shortcut has just hidden bonusRoot, it shows at once.
    SetShown(purposeUI2, findTest == 1 && bonusRoot && !bonusRoot->ActiveSelf());
    if (auto* layout = gameObject().GetComponentInChildren<Engine::HorizontalLayoutGroup>()) {
        if (auto* rect = layout->gameObject().GetComponent<Engine::RectTransform>()) {
            // Done after the visibility changes above, so the row is laid out for the objects now
            // shown.
            Engine::Ui::RebuildLayout(*rect);
        }
    }
}

void FindScene::HideInGameUI() {
    GameSceneBase::HideInGameUI();
    SetShown(bonusRoot, false);
    SetShown(bonusBase, false);
    SetShown(purposeUI2, false);
}

// A video that was not rewarded changes nothing: the offer stays open and the player can still
// choose.
void FindScene::OnCloseBonusReward(bool result) {
    if (result) {
        StartGameWithBonusState(_isVip);
    }
}

// Closes the offer, shows or hides the gifts and starts listening for taps. It is reached from the
// reward, from the refusal and from Init.
void FindScene::StartGameWithBonusState(bool isVip) {
    if (searching_ || found_) {
        return; // one search per level
    }
    searching_ = true;
    SetShown(bonusRoot, false);
    SetShown(bonusBase, false);
    SetShown(bonusBouquet, isVip);
    SetShown(bonusMoney, isVip);
    SetShown(purposeUI2, findTest == 1);
    if (!girlCtrl) {
        return;
    }
    Engine::GameObject& girl = girlCtrl->gameObject();
    auto* trigger = girl.GetComponent<Engine::PointerTrigger>();
    // A trigger already on her is reused, so she never gets a second one from here.
    if (trigger == nullptr) {
        trigger = &girl.AddComponent<Engine::PointerTrigger>();
    }
    trigger->OnPointerClickAsObservable()
        .Take(1)
        .Subscribe([this](const Engine::PointerEventData&) { StartClear(); })
        .AddTo(*this);
    // A tap anywhere else is a miss; one on her sounds "found" in the same frame, and a button
    // its tap, and either takes the miss's place.
    Engine::EveryUpdate()
        .Subscribe([this] {
            // Once she is found, taps during the celebration no longer count as misses.
            if (!found_ && Engine::Input::GetPointerUp()) {
                Engine::Audio::PlayIfQuiet("miss");
            }
        })
        .AddTo(*this);
}

void FindScene::StartClear() {
    if (found_) {
        return;
    }
    // Set before the routine starts, so a second tap or reward cannot start another celebration.
    found_ = true;
    Engine::Audio::Play("found");
    Engine::StartRoutine(*this, GameClear());
}

// Places close-up cameras 2 and 3 relative to wherever the stage put the girl. The result
// overwrites the authored offset, so a second run would take a world position for an offset;
// found_ in StartClear prevents that.
void FindScene::AimCloseUps() {
    if (!cameraManager || !girlCtrl) {
        return;
    }
    const Engine::Transform& girl = girlCtrl->transform();
    for (int number : {2, 3}) {
        Engine::VirtualCamera* camera = cameraManager->GetVirtualCamera(number);
        if (camera == nullptr) {
            continue;
        }
        Engine::Transform& t = camera->transform();
        // The authored placement is an offset in her frame and a turn after facing her.
        const Engine::Vector3 offset = t.Position();
        // Read before SetRotation below, which replaces it.
        const Engine::Quaternion turn = t.LocalRotation();
        // For a girl at (1, 0, 2) with no rotation, an offset of (0, 1.5, 3) puts the camera at
        // (1, 1.5, 5).
        t.SetPosition(girl.Position() + girl.Rotation() * offset);
        // Looking against her forward direction points the camera at her face; the authored turn
        // is then applied on top, in the camera's own frame.
        t.SetRotation(Engine::Math::LookRotation(-girl.Forward()));
        t.SetLocalRotation(t.LocalRotation() * turn);
    }
}

// Plays the celebration and then opens the result. The VIP branch waits 4.6 seconds in all (1 +
// 0.6 + 1 + 1 + 1), the plain one 1 second.
Engine::Routine FindScene::GameClear() {
    HideInGameUI();
    if (girlCtrl) {
        girlCtrl->StopLookAround();
    }
    for (const Engine::Ref<NpcController>& npc : npcs) {
        if (npc) {
            npc->Stop();
        }
    }
    HapticManager::ImpactMedium();
    AimCloseUps();
    if (_isVip) {
        if (resultUIController) {
            // Must come before ShowGameClearUI below, so the result is marked as VIP by the time
            // it is asked to show.
            resultUIController->SetIsVip();
        }
        if (cameraManager) {
            cameraManager->Switch(3);
        }
        co_await Engine::WaitForSeconds(1.0f);
        // Started without being awaited: the bouquet turns while this routine goes on to the kiss
        // 0.6 seconds later. MoveBouquet overlaps the camera change in the same way.
        Engine::StartRoutine(*this, RotateBouquet());
        co_await Engine::WaitForSeconds(0.6f);
        if (girlCtrl) {
            girlCtrl->SetHeartEffect(true, true);
            girlCtrl->SetFace(FaceType::Kiss);
            girlCtrl->PlayAnimation("Kiss", 0.5f);
        }
        co_await Engine::WaitForSeconds(1.0f);
        Engine::StartRoutine(*this, MoveBouquet());
        co_await Engine::WaitForSeconds(1.0f);
        if (cameraManager) {
            cameraManager->Switch(2);
        }
        co_await Engine::WaitForSeconds(1.0f);
    } else {
        if (cameraManager) {
            cameraManager->Switch(2);
        }
        co_await Engine::WaitForSeconds(1.0f);
    }
    ShowGameClearUI(ResultWaitSeconds);
    if (girlCtrl) {
        girlCtrl->SetFace(FaceType::Smile);
        girlCtrl->SetHeartEffect(true, _isVip);
    }
}

Engine::Routine FindScene::RotateBouquet() {
    // This is the x component of a quaternion, not degrees. For a pure pitch it is the sine of
    // half the angle, so 0.126 stops the turn at about 14.5 degrees.
    while (bonusBouquet && bonusBouquet->transform().LocalRotation().x > 0.126f) {
        co_await Engine::WaitNextFrame();
        // The bouquet may have been destroyed during the wait, so it is checked again before its
        // transform is touched.
        if (!bonusBouquet) {
            co_return;
        }
        Engine::Transform& t = bonusBouquet->transform();
        t.SetLocalRotation(t.LocalRotation() * Engine::Math::Euler(-1.0f, 0.0f, 0.0f));
    }
}

Engine::Routine FindScene::MoveBouquet() {
    while (bonusBouquet && bonusBouquet->transform().Position().y > 0.0f) {
        Engine::Transform& t = bonusBouquet->transform();
        // Sinks at 0.5 units per second while drifting 0.15 along negative world z, so a start at
        // height 1 takes about 2 seconds to reach 0.
        t.SetPosition(t.Position() +
                      Engine::Vector3{0.0f, -1.0f, -0.3f} * (Engine::Time::DeltaTime() * 0.5f));
        co_await Engine::WaitNextFrame();
    }
}

} // namespace Velmora::Game::Find
