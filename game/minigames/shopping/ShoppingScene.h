#pragma once
// Shopping: after a short cutscene the girl steps out of the fitting room in a new outfit and the
// player picks what to tell her. The right compliment clears the level, any other fails it.
// After a clear in an outfit not owned yet, the scene offers it as a girl skin: a rewarded video
// ("shopping") unlocks it and dresses her in it at once.
//
//   auto& shop = root.AddComponent<Shopping::ShoppingScene>();
//   shop.stageMaster = Shopping::StageMaster::Load(); shop.director = cutscene; shop.curtain = ...;
//   // the flow then calls shop.Init(stage)
//
// Camera 2 faces the fitting room. The curtain's local x scale is 1 closed, 0 open.

#include "engine/anim/TimelinePlayer.h"
#include "engine/async/Routines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/flow/GameSceneBase.h"
#include "game/minigames/shopping/StageMaster.h"
#include "game/toolkit/CharacterControllers.h"
#include "game/toolkit/MessageButton.h"
#include "game/toolkit/VirtualCameraManager.h"

#include <optional>
#include <string>
#include <vector>

namespace Velmora::Game::Shopping {

class ShoppingScene : public GameSceneBase {
public:
    // Content.
    StageMaster stageMaster;
    Engine::Ref<VirtualCameraManager> cameraMgr;
    Engine::Ref<Engine::TimelinePlayer> director;
    Engine::Ref<GirlController> girlCtrl;
    Engine::Ref<Engine::Image> grayOut;
    Engine::Ref<Engine::Transform> curtain;
    std::vector<Engine::Ref<MessageButton>> selectButtons;
    Engine::Ref<Engine::GameObject> clothesClaimUI;
    Engine::Ref<Engine::Graphic> clothesClaimedUI;
    Engine::Ref<Engine::Button> clothesClaimButton;
    Engine::Ref<Engine::Graphic> noThanksLabel;

    // Run time.
    std::string skinName;
    int correctIndex = 0;
    Engine::RoutineHandle gameStartRoutine;

    void Awake() override;
    void Init(int stage) override;
    [[nodiscard]] Engine::Observable<bool> OnGameFinishAsObservable() override;

    // The outfit for this play: the stage's own while not owned, else another shopping outfit not
    // owned yet, else an owned girl skin other than the one she wears; none when there is none.
    [[nodiscard]] std::optional<std::string> GetTargetSkinName(const StageData& stageData) const;
    void OnSelectButtonClick(int index);
    void OnGameSkip();
    void OnResultFinish(bool cleared);
    void OnClothesClaimButtonClick();

    // The reply buttons are up and no reply was taken yet.
    [[nodiscard]] bool AwaitingChoice() const { return awaiting_; }

private:
    Engine::Routine GameStart();
    Engine::Routine GameClear();
    Engine::Routine GameOver();
    void Dress();
    void Finish(bool cleared);

    Engine::Subject<bool> onGameFinish_;
    bool awaiting_ = false;
    bool decided_ = false;
    bool finished_ = false;
    bool claimed_ = false;
};

} // namespace Velmora::Game::Shopping
