#pragma once
// The buttons every mini-game shows during play, and the result screen's level label.
//
//   SkipButton   a burst of clicks asks for one "game_clear_reward" video (one frame after the
//                last click); the result goes out on OnRewardedAdFinishAsObservable, and a
//                rewarded video hides the button (a failed one leaves it for another try).
//   RoomButton   a medium haptic, then "Room"; the level is left without progress.
//   ClearLevelUI "COMMON_LEVEL" with SaveData::Level, on the label of its own object.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "engine/ui/Button.h"

namespace Velmora::Game {

class SkipButton : public Engine::Component {
public:
    Engine::Ref<Engine::Button> button; // content
    Engine::Subject<bool> onRewardedAdFinish;

    void Awake() override;
    [[nodiscard]] Engine::Observable<Engine::Unit> OnClickAsObservable() const;
    [[nodiscard]] Engine::Observable<bool> OnRewardedAdFinishAsObservable() const {
        return onRewardedAdFinish.AsObservable();
    }
};

class RoomButton : public Engine::Component {
public:
    Engine::Ref<Engine::Button> roomButton; // content
    void Awake() override;
};

class ClearLevelUI : public Engine::Component {
public:
    void Awake() override;
};

} // namespace Velmora::Game
