#pragma once
// The kiss mini-game: the boy blows a kiss and the player steers it onto the girl's lips.
//
//   auto& kiss = root.AddComponent<Kiss::KissScene>();
//   kiss.stageMaster = Kiss::StageMaster::Load(); kiss.boyCtrl = boy; kiss.girlCtrl = girl; ...
//   // the flow then calls kiss.Init(stage)
//
// Play: a tap on tapToStartUI, the boy blows ("Talking" until its "OnRelease"), then camera 2 and
// the kiss flies; the first contact decides: the lips ("ShootTarget") clear the level, anything
// else fails it. Either way the girl freezes for a 2 s reaction (hearts or anger where the kiss
// landed), then camera 1 shows the couple's answer (a kiss, or a punch that knocks him down)
// and the result or game-over screen. The skip button halts the kiss in the air while its
// video runs; a rewarded video goes straight to the celebration.
//
// Prefab fields are names (Engine::Prefabs); an empty or unregistered name spawns nothing.

#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/flow/GameSceneBase.h"
#include "game/minigames/kiss/StageMaster.h"
#include "game/toolkit/CharacterControllers.h"
#include "game/toolkit/Shooting.h"
#include "game/toolkit/VirtualCameraManager.h"

#include <string>

namespace Velmora::Game::Kiss {

class KissScene : public GameSceneBase {
public:
    // Content.
    StageMaster stageMaster;
    Engine::Ref<VirtualCameraManager> cameraManager; // 1: the couple, 2: while the kiss flies
    Engine::Ref<ShootingBoyController> boyCtrl;
    Engine::Ref<GirlController> girlCtrl;
    std::string girlLip; // prefab: trigger tagged "ShootTarget", placed in world space at her lips
    Engine::Ref<BulletController> bulletCtrl;  // the kiss, inactive until launched
    Engine::Ref<Engine::Graphic> tapToStartUI; // full screen; a click on it starts
    Engine::Ref<Engine::GameObject> swipeUI;
    Engine::Ref<Engine::Image> lipIcon;
    // A card shown with the tap to start the first time a stage's obstacle layout comes up, its
    // text the layout's hint (ObstacleHintKey); remembered in the save once the player starts.
    Engine::Ref<Engine::GameObject> obstacleHintUI;
    Engine::Ref<Engine::Label> obstacleHintText;
    std::string heartEffect; // prefab spawned where the kiss lands on the lips
    std::string angryEffect; // prefab spawned where it lands anywhere else

    // Run time.
    Engine::Ref<Engine::GameObject> obstacles;
    bool isFirstPlay = false;
    bool isBigMoveGirl = false;
    bool isRewardTap = false;

    void Awake() override;
    void Init(int stage) override;
    void HideInGameUI() override;

    void OnResult(bool result);
    void GameClearWithRewardSkip();
    void PlayLipMotion();
    void ShowEmoEffect(const std::string& prefab);

    // "KISS_HINT_PIGEON" for the layout "KissObstacles_Pigeon": the text after the last '_'.
    [[nodiscard]] static std::string ObstacleHintKey(const std::string& layout);

    // The lip target once attached to the girl's head (null before).
    [[nodiscard]] Engine::GameObject* LipTarget() const { return lip_.Get(); }

private:
    Engine::Routine GameStart();
    Engine::Routine GameClear(bool skip);
    Engine::Routine GameOver();
    // The 2 s reaction to a landed kiss: lip punch, the effect, her pose frozen, a haptic.
    Engine::Routine React(std::string effect);
    // The view back on the couple, obstacles gone, the boy shown again.
    void BackToTheCouple();
    void HideLipIcon();
    Engine::Routine AttachLip();

    Engine::Ref<Engine::GameObject> lip_;
    std::string hintLayout_; // the layout whose hint shows on this attempt, or empty
    bool tapped_ = false;
    bool decided_ = false; // the first contact (or a rewarded skip) has been taken
    Engine::RoutineHandle start_;
};

} // namespace Velmora::Game::Kiss
