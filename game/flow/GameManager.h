#pragma once
// The flow controller: which scene follows which, and the bookkeeping of the endless level
// sequence. Static; it lives for the whole process.
//
//   GameManager::Initialize();   // start-up hook: from now on every scene load is observed
//   GameManager::StartLevel();   // the room's tap: load the current level's scene
//
// When a loaded scene holds a mini-game (a component implementing IGameScene) the flow opens
// the rating dialog when due, calls Init(stage), listens to the scene's clear, game-over and
// finish streams (until the next mini-game scene loads) and reports a first start. One frame
// after the clear it records the level (AchieveLevel); when the player leaves the result or
// game-over screen it picks the next scene: "Gift" (cleared with a full gift gauge), else
// "Relation", "FakeReward" or the next level after a clear, or the same level after a game over.

#include "game/flow/LevelMaster.h"

#include <string>
#include <vector>

namespace Velmora::Game {

class GameManager {
public:
    // Scenes whose levels count as bonus levels ("Find" only from stage 2).
    static inline const std::vector<std::string> bonusLevel{"Find", "Taxi", "TaxiToPark"};

    // Start-up hook: vertical sync off, 60 fps target, ObserveGameEvent on every scene load.
    // Calling it again replaces the earlier subscription.
    static void Initialize();
    // Runs on every scene load; does nothing unless the scene holds a mini-game.
    static void ObserveGameEvent();

    // stage = the current level's stage, then LoadLevel. A saved level beyond the chosen table
    // (a shorter table shipped, another table chosen) starts again at level 1.
    static void StartLevel();
    // Loads the current level's scene.
    static void LoadLevel();
    // The current level (SaveData::Level) of the chosen table; nullptr beyond the table.
    [[nodiscard]] static const LevelData* GetCurrentLevelData();

    // A cleared level: report the first completion, advance (and wrap) the level, raise the
    // relationship gauge.
    static void AchieveLevel();
    static void SelectInterstitialState(bool cleared);
    static void StartNextSceneOnFinishGame(bool cleared);
    static void StartGift();
    static void StartRelation();
    static void StartFakeReward();

    [[nodiscard]] static bool IsBonusLevelNext();
    // Not reviewed yet and the current level's position in its date (1-based) is the tuned one.
    [[nodiscard]] static bool IsRatingDialogLevel();

    // The stage handed to the next mini-game scene (1 until a level is started).
    [[nodiscard]] static int Stage();

    // Drops the subscriptions and the stage (run by FrameLoop::ResetAll).
    static void Reset();
};

} // namespace Velmora::Game
