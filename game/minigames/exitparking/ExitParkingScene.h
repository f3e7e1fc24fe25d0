#pragma once
// Exit parking: a sliding-block puzzle in a crowded lot. The player slides the other cars out of
// the way until the date car can drive out through the exit. There is no way to fail: the level
// ends when the date car reaches the exit, or through the rewarded skip.
//
//   auto& parking = root.AddComponent<ExitParking::ExitParkingScene>();
//   parking.stageMaster = ExitParking::StageMaster::Load();   // the lots, as prefabs by name
//   parking.cameraManager = cams; parking._detector = probe; parking.envs = {town, riverside}; ...
//   // the flow then calls parking.Init(stage)
//
// Opening: overAll blocks input for 2.5 s while camera 2 comes in (0.2 s); stage 1 shows the drag
// hint, stage 2 the avoid hint until a probe has touched a side wall, then the drag hint. The date
// car's goal: camera 3 and the result screen after 1.7 s; a rewarded skip: after 0.2 s.

#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/flow/GameSceneBase.h"
#include "game/minigames/exitparking/CarAreaDetector.h"
#include "game/minigames/exitparking/DateCar.h"
#include "game/minigames/exitparking/StageMaster.h"
#include "game/toolkit/VirtualCameraManager.h"

#include <array>

namespace Velmora::Game::ExitParking {

class ExitParkingScene : public GameSceneBase {
public:
    // Content.
    StageMaster stageMaster;                         // stage n plays the lot prefab of row (n - 1) mod Max()
    Engine::Ref<VirtualCameraManager> cameraManager; // 2 the play view, 3 the view at clear
    Engine::Ref<Engine::GameObject> swipeUI;         // may be empty
    Engine::Ref<Engine::GameObject> avoidUI;
    Engine::Ref<CarAreaDetector> _detector;
    Engine::Ref<Engine::GameObject> overAll; // may be empty
    std::array<Engine::Ref<Engine::GameObject>, 2> envs;

    // Run time: the lot's date car, found in the instantiated lot.
    Engine::Ref<DateCar> _dateCar;

    void Init(int stage) override;
    void HideInGameUI() override;

    [[nodiscard]] Engine::GameObject* LotObject() const { return lot_.Get(); }

private:
    Engine::Routine GameStart();
    Engine::Routine FirstTutorialGaneStart();
    Engine::Routine SecondTutorialGameStart();
    void GameClear();
    void ClearOnce(float waitTime);

    Engine::Ref<Engine::GameObject> lot_;
    bool cleared_ = false;
};

} // namespace Velmora::Game::ExitParking
