#pragma once
// The autoplay bot's finger for a test: samples are injected for the next frame, and a tap's
// finger comes up one frame after it went down (call Tick between the player's update and the
// frame).
//
//   TestFinger finger;
//   player->Update(finger, intent); finger.Tick(); Step();

#include "app/autoplay/ScenePlayer.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenPoints.h"

namespace Velmora::Testing {

class TestFinger : public App::Autoplay::Finger {
public:
    [[nodiscard]] bool Busy() const override { return tapPhase_ != 0; }
    void Tap(Engine::Vector2 p) override {
        Engine::Input::InjectPointer(p, true);
        at_ = p;
        tapPhase_ = 1;
    }
    void TapObject(Engine::GameObject& object) override {
        if (const auto p = Engine::ScreenPoints::Resolve(object)) {
            Tap(*p);
        }
    }
    void Press(Engine::Vector2 p) override {
        Engine::Input::InjectPointer(p, true);
        at_ = p;
        held_ = true;
    }
    void MoveTo(Engine::Vector2 p) override {
        Engine::Input::InjectPointer(p, true);
        at_ = p;
    }
    void Release() override {
        Engine::Input::InjectPointer(at_, false);
        held_ = false;
    }
    [[nodiscard]] bool Held() const override { return held_; }
    [[nodiscard]] Engine::Vector2 Position() const override { return at_; }

    void Tick() {
        if (tapPhase_ == 2) {
            Engine::Input::InjectPointer(at_, false);
            tapPhase_ = 0;
        } else if (tapPhase_ == 1) {
            tapPhase_ = 2;
        }
    }

private:
    Engine::Vector2 at_{0, 0};
    bool held_ = false;
    int tapPhase_ = 0;
};

} // namespace Velmora::Testing
