#pragma once
// The pin puzzle: a stage seen from the side, divided by pins. The player pulls pins (tap, or a
// swipe in the pull direction); the characters then act on their own, and every frame the
// scene resolves one encounter from the battle queue by the battle rules. The bodyguard
// reaching the VIP clears the level; the death of either fails it.
//
//   auto& pin = root.AddComponent<Pin::PinScene>();
//   pin.stageMaster = Pin::StageMaster::Load();  pin.heartEffect = hearts;  ... (bonus offer)
//   // the flow then calls pin.Init(stage)
//
// Bonus variant: with the remote switch bonus_in_pin at 1 and a stage that has one, the offer
// opens over the stage: a video ("bonus_level_reward") plays the bonus variant (money to
// collect, a VIP clear), "No, thanks" the normal one. While it is open the bonus variant shows.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/flow/GameSceneBase.h"
#include "game/minigames/pin/BattleQueue.h"
#include "game/minigames/pin/Stage.h"
#include "game/minigames/pin/StageMaster.h"

#include <cstdint>

namespace Velmora::Game::Pin {

class PinScene : public GameSceneBase {
public:
    enum class State : std::int32_t { None = 0, Game = 1, Fail = 2, Success = 3 };

    static constexpr float HitDelaySeconds = 0.25f;
    static constexpr float ClearDelaySeconds = 1.7f;
    static constexpr float SkipClearDelaySeconds = 0.2f;
    static constexpr float HeartHeight = 1.7f;

    // Content.
    StageMaster stageMaster;
    Engine::Ref<Engine::GameObject> heartEffect;
    Engine::Ref<Engine::Button> bonusRewardButton;
    Engine::Ref<Engine::Label> bonusNoThanksButton;
    Engine::Ref<Engine::GameObject> bonusRoot;
    Engine::Ref<Engine::GameObject> bonusBase;

    // Run time.
    State state = State::None;
    Engine::Ref<Stage> stage;
    Engine::Ref<Bodyguard> bodyguard;
    Engine::Ref<VIP> vip;
    bool isBonus = true;

    void Init(int stageNumber) override;
    void Update() override;

    void OnPinClick(Pin& pin);
    void ChangeState(State next);
    void SetCameraPosition(Engine::Vector3 min, Engine::Vector3 max);
    void OnCloseBonusReward(bool result);
    void StartGameWithBonusState(bool bonus);
    void ShowHeartEffect();

    // One frame of encounter resolution (UpdateGame).
    void UpdateGame();

private:
    enum class Outcome { Discarded, Acted, Success };
    Outcome Resolve(IPinObject& attacker, IPinObject& target);
    bool declined_ = false;
};

} // namespace Velmora::Game::Pin
