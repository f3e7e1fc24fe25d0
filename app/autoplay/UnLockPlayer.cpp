// Unlock the phone: read the passcode off the sticky note (the digit labels still shown, left to
// right), wait for the phone, then type it key by key, watching the dots fill. The phone cannot
// be lost: to "fail" it types a wrong code twice first (each shakes the lock screen and empties
// the dots) and then the right one, as a player who fumbles would.

#include "app/autoplay/ScenePlayer.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"

#include <string>

namespace Velmora::App::Autoplay {
namespace {

constexpr int LookFrames = 6;

class UnLockPlayer : public ScenePlayer {
public:
    void Update(Finger& finger, Intent intent) override {
        if (finger.Busy()) {
            return;
        }
        if (code_.empty()) {
            code_ = ReadNote();
            wrongLeft_ = intent == Intent::Fail ? 2 : 0;
            return;
        }
        if (Find("Phone") == nullptr || code_.empty()) {
            wait_ = LookFrames;
            return;
        }
        if (wait_ > 0) {
            --wait_;
            return;
        }
        const std::size_t filled = FilledDots();
        if (filled == 0 && typed_ > 0 && typed_ < code_.size()) {
            // The dots emptied under us (a wrong entry was cleared): start again.
            typed_ = 0;
        }
        if (filled == 0 && typed_ >= code_.size()) {
            typed_ = 0; // the last entry was wrong and has been cleared
            if (wrongLeft_ > 0) {
                --wrongLeft_;
            }
        }
        if (typed_ != filled) {
            return; // let the screen catch up
        }
        if (typed_ >= code_.size()) {
            return;
        }
        char digit = code_[typed_];
        if (wrongLeft_ > 0 && typed_ + 1 == code_.size()) {
            digit = digit == '9' ? '0' : static_cast<char>(digit + 1);
        }
        if (Engine::GameObject* key = Find(std::string("PhoneKey") + digit)) {
            finger.TapObject(*key);
            ++typed_;
            wait_ = LookFrames;
        }
    }

private:
    static std::string ReadNote() {
        Engine::GameObject* row = Find("PasscodeRow");
        if (row == nullptr) {
            return "";
        }
        std::string code;
        for (Engine::Transform* child : row->transform().Children()) {
            if (!child->gameObject().ActiveInHierarchy()) {
                continue;
            }
            if (auto* label = child->gameObject().GetComponent<Engine::Label>()) {
                code += label->Text();
            }
        }
        return code;
    }

    [[nodiscard]] std::size_t FilledDots() const {
        std::size_t filled = 0;
        for (std::size_t k = 0; k < code_.size(); ++k) {
            Engine::GameObject* dot = Find("Dot" + std::to_string(k));
            Engine::Transform* on = dot != nullptr ? dot->transform().Find("On") : nullptr;
            if (on != nullptr && on->gameObject().ActiveInHierarchy()) {
                ++filled;
            }
        }
        return filled;
    }

    std::string code_;
    std::size_t typed_ = 0;
    int wrongLeft_ = 0;
    int wait_ = 0;
};

} // namespace

std::unique_ptr<ScenePlayer> MakeUnLockPlayer() {
    return std::make_unique<UnLockPlayer>();
}

} // namespace Velmora::App::Autoplay
