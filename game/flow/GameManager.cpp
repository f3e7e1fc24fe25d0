/*
 * Drives the level loop: a scene load is searched for a mini-game, its clear, game-over and finish
 * streams are wired up, and the finish picks the next scene, whose load starts the cycle again.
 * The saved level number links the steps. It selects scene and stage, and AchieveLevel moves it on
 * one frame after a clear, so StartLevel opens the next level after a win and the same one after a
 * loss. The stage waits in process-wide state between StartLevel and the Init call that follows
 * the load.
 */
#include "GameManager.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/rx/Rx.h"
#include "engine/time/FrameLoop.h"
#include "game/flow/IGameScene.h"
#include "game/flow/LevelMasterPack.h"
#include "game/flow/SceneManager.h"
#include "game/persistence/SaveData.h"
#include "game/progression/FakeRewardUtil.h"
#include "game/progression/RelationUtil.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RatingDialogController.h"
#include "game/services/RemoteConfigManager.h"
#include "game/toolkit/SceneObjectExtensions.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Velmora::Game {
namespace {

struct State {
    int stage = 1;
    Engine::Subscription sceneLoaded;
    // Subscriptions to the current mini-game; cleared when the next one loads.
    Engine::CompositeDisposable disposables;
};

State& S() {
    static State state;
    // The initialiser of a function-local static runs once, so the reset hook is registered on the
    // first use of the state and not again, however often S() is called.
    static const bool registered = [] {
        Engine::FrameLoop::RegisterReset([] { GameManager::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}

} // namespace

void GameManager::Initialize() {
    State& state = S();
    Engine::Application::SetVSyncCount(0);
    Engine::Application::SetTargetFrameRate(60);
    state.sceneLoaded.Dispose();
    state.sceneLoaded = SceneManager::OnSceneLoadedAsObservable().Subscribe([] { ObserveGameEvent(); });
}

void GameManager::ObserveGameEvent() {
    IGameScene* scene = SceneObjectExtensions::FindObjectOfInterface<IGameScene>();
    if (scene == nullptr) {
        return;
    }
    // Asked while SaveData::Level still names the level being opened; AchieveLevel moves it on
    // later.
    if (IsRatingDialogLevel()) {
        RatingDialogController::Show();
    }
    State& state = S();
    scene->Init(state.stage);

    state.disposables.Clear();
    auto cleared = std::make_shared<bool>(false);
    // A value only raises the flag; the record is made when the stream completes, so a clear that
    // repeats still counts once. A game over ends the stream through TakeUntil: if it comes first,
    // the flag is still false and nothing is recorded. The flag is shared because both callbacks
    // outlive this function.
    scene->OnGameClearAsObservable()
        .TakeUntil(scene->OnGameOverAsObservable())
        .Subscribe([cleared] { *cleared = true; },
                   [cleared] {
                       if (*cleared) {
                           // Subscribed directly, not into the set: a scene load in the clear's
                           // frame must not lose the record.
                           Engine::NextFrame().Subscribe([] { AchieveLevel(); });
                       }
                   })
        .AddTo(state.disposables);
    // First limits a play to one scene change, even if a scene's finish stream emits again.
    scene->OnGameFinishAsObservable()
        .First()
        .Subscribe([](bool wasCleared) { SelectInterstitialState(wasCleared); })
        .AddTo(state.disposables);

    // StartLevel holds the highest level already reported as started, so retries, and lower levels
    // met again after the wrap, stay silent. With 5 stored, level 5 reports nothing, while level 6
    // is stored and reported.
    if (SaveData::StartLevel() < SaveData::Level()) {
        SaveData::SetStartLevel(SaveData::Level());
        AnalyticsManager::LogStartLevel(std::to_string(SaveData::Level()));
    }
}

const LevelData* GameManager::GetCurrentLevelData() {
    return LevelMasterPack::Get().Get(SaveData::Level());
}

void GameManager::StartLevel() {
    const LevelData* level = GetCurrentLevelData();
    if (level == nullptr) {
        Engine::Log::Warning("Saved level " + std::to_string(SaveData::Level()) +
                             " lies beyond the level table; starting again at level 1");
        // A pack built by FromJson has at least one level in every table, so the second lookup
        // finds level 1; the dereference below relies on that.
        SaveData::SetLevel(1);
        level = GetCurrentLevelData();
    }
    // Set before the load, because ObserveGameEvent hands it to Init once the scene is there.
    S().stage = level->stage;
    LoadLevel();
}

void GameManager::LoadLevel() {
    if (const LevelData* level = GetCurrentLevelData()) {
        SceneManager::LoadScene(level->scene);
    }
}

void GameManager::AchieveLevel() {
    // Comes before the advance, since the comparison and the report both need the level just
    // cleared.
    if (SaveData::AchieveLevel() < SaveData::Level()) {
        SaveData::SetAchieveLevel(SaveData::Level());
        AnalyticsManager::LogAchieveLevel(std::to_string(SaveData::Level()));
    }
    // In a table of 30 levels, clearing 29 gives 30, and clearing 30 gives 31, which wraps to 1.
    int next = SaveData::Level() + 1;
    if (next > LevelMasterPack::Get().Max()) {
        next = 1;
    }
    SaveData::SetLevel(next);
    Relation::RelationUtil::IncreaseRelationGauge();
}

// A clear with a full gift gauge goes straight to the gift scene, with no ad from here. Otherwise
// the tuning value decides: at 1 a GameSceneBase scene has already offered the ad before its
// result screen, so the next scene starts at once; at other values the ad is offered now and the
// next scene waits for its callback.
void GameManager::SelectInterstitialState(bool cleared) {
    if (SaveData::GiftGauge() >= 1.0f && cleared) {
        StartGift();
        return;
    }
    if (RemoteConfigManager::interstitial_before_result() == 1) {
        StartNextSceneOnFinishGame(cleared);
        return;
    }
    AdManager::ShowInterstitial([cleared] { StartNextSceneOnFinishGame(cleared); });
}

void GameManager::StartNextSceneOnFinishGame(bool cleared) {
    if (cleared && Relation::RelationUtil::IsRelationSceneEnable()) {
        StartRelation();
    } else if (cleared && Scenes::FakeReward::FakeRewardUtil::IsFakeRewardSceneEnable()) {
        StartFakeReward();
    } else {
        StartLevel();
    }
}

void GameManager::StartGift() {
    SceneManager::LoadScene("Gift");
}

void GameManager::StartRelation() {
    SceneManager::LoadScene("Relation");
}

void GameManager::StartFakeReward() {
    SceneManager::LoadScene("FakeReward");
}

// Looks at SaveData::Level, which is the coming level only once AchieveLevel has advanced it;
// before that the answer concerns the level being played.
bool GameManager::IsBonusLevelNext() {
    const LevelData* level = GetCurrentLevelData();
    if (level == nullptr ||
        std::find(bonusLevel.begin(), bonusLevel.end(), level->scene) == bonusLevel.end()) {
        return false;
    }
    return !(level->scene == "Find" && level->stage == 1);
}

bool GameManager::IsRatingDialogLevel() {
    if (SaveData::HasReviewed()) {
        return false;
    }
    // The position restarts with each date, so the same tuned value can match again in a later
    // date until HasReviewed is true. A tuned 5 matches index 4.
    return LevelMasterPack::Get().GetLevelIndexInDate(SaveData::Level()) + 1 ==
           RemoteConfigManager::rating_dialog_level();
}

int GameManager::Stage() {
    return S().stage;
}

void GameManager::Reset() {
    State& state = S();
    state.sceneLoaded.Dispose();
    state.sceneLoaded = {};
    state.disposables.Clear();
    state.stage = 1;
}

} // namespace Velmora::Game
