#pragma once
// The find bonus level: the girl is somewhere in a strolling crowd and the player taps her. Her
// pictures (her current skin's icon) show whom to look for. There is no way to fail. The level
// opens with the bonus choice (the rewarded video gives the VIP version: a bouquet and money
// for her, the longer celebration and a VIP result); on stage 1 only when bonus_in_find asks.
//
//   auto& find = root.AddComponent<Find::FindScene>();
//   find.stageMasters = {...three tables...}; find.cameraManager = manager; ...
//   // the flow then calls find.Init(stage)
//
// The remote switches are read when the scene is built (findTest, bonusInFind), so tests can
// set them before Init: find_test picks the stage table (clamped to 0..2) and the task text
// (0: purposeUI, 1: purposeUI2 once the choice is closed, 2: neither).

#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/flow/GameSceneBase.h"
#include "game/flow/StageMaster.h"
#include "game/minigames/find/FindGirlController.h"
#include "game/minigames/find/NpcController.h"
#include "game/toolkit/VirtualCameraManager.h"

#include <array>
#include <vector>

namespace Velmora::Game::Find {

class FindScene : public GameSceneBase {
public:
    static constexpr float ResultWaitSeconds = 1.7f;

    // Content.
    std::array<StageMaster, 3> stageMasters;
    Engine::Ref<VirtualCameraManager> cameraManager; // 1: the crowd, 2 and 3: close-ups of her
    std::vector<Engine::Ref<Engine::Image>> girlImages;
    Engine::Ref<Engine::GameObject> bonusRoot;
    Engine::Ref<Engine::GameObject> bonusBase; // the offer's backdrop, hidden with bonusRoot
    Engine::Ref<Engine::Button> bonusRewardButton;
    Engine::Ref<Engine::Graphic> bonusNoThanksButton;
    Engine::Ref<Engine::GameObject> bonusBouquet;
    Engine::Ref<Engine::GameObject> bonusMoney;
    Engine::Ref<Engine::GameObject> purposeUI2;

    // Remote switches, read at Awake.
    int findTest = 0;
    int bonusInFind = 0;

    // Run time.
    Engine::Ref<FindGirlController> girlCtrl;
    std::vector<Engine::Ref<NpcController>> npcs;
    bool _isVip = true;

    void Awake() override;
    void Init(int stage) override;
    void HideInGameUI() override;

    void OnCloseBonusReward(bool result);
    void StartGameWithBonusState(bool isVip);

    [[nodiscard]] static int StageTableIndex(int findTest);
    [[nodiscard]] bool Searching() const { return searching_; }
    [[nodiscard]] bool Found() const { return found_; }

private:
    Engine::Routine GameClear();
    Engine::Routine RotateBouquet();
    Engine::Routine MoveBouquet();
    void StartClear();
    void AimCloseUps();

    bool searching_ = false;
    bool found_ = false;
};

} // namespace Velmora::Game::Find
