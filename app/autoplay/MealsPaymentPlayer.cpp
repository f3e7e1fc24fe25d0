// Meal payment: read the code from the instruction, wait for the terminal to come close (the card
// has gone through the reader), then type it key by key while watching the terminal's display:
// a digit that did not show up is pressed again, a wrong entry is cancelled, and Enter goes once
// the display shows the whole code. To fail, it types the code with its first digit changed.

#include "app/autoplay/ScenePlayer.h"
#include "engine/ui/Label.h"
#include "engine/ui/WorldLabel.h"

#include <optional>
#include <string>

namespace Velmora::App::Autoplay {
namespace {

// Frames to let the camera settle and a pressed key show before the next decision.
constexpr int LookFrames = 8;

// The first run of four digits 1..9 in the instruction.
std::optional<std::string> CodeIn(const std::string& text) {
    std::string run;
    for (const char c : text) {
        if (c >= '1' && c <= '9') {
            run += c;
            if (run.size() == 4) {
                return run;
            }
        } else {
            run.clear();
        }
    }
    return std::nullopt;
}

class MealsPaymentPlayer : public ScenePlayer {
public:
    void Update(Finger& finger, Intent intent) override {
        if (done_ || finger.Busy()) {
            return;
        }
        if (!target_) {
            Engine::GameObject* text = Find("SecretText");
            auto* label = text != nullptr ? text->GetComponent<Engine::Label>() : nullptr;
            if (label == nullptr) {
                return;
            }
            const std::optional<std::string> code = CodeIn(label->Text());
            if (!code) {
                return;
            }
            target_ = *code;
            if (intent == Intent::Fail) {
                (*target_)[0] = (*target_)[0] == '9' ? '1' : static_cast<char>((*target_)[0] + 1);
            }
        }
        // The hint goes as the card swipes and the keypad is armed.
        if (Find("CardSwipeHint") != nullptr) {
            wait_ = LookFrames;
            return;
        }
        if (wait_ > 0) {
            --wait_;
            return;
        }
        Engine::GameObject* displayObject = Find("KeypadDisplay");
        auto* display =
            displayObject != nullptr ? displayObject->GetComponent<Engine::WorldLabel>() : nullptr;
        if (display == nullptr) {
            return;
        }
        const std::string shown = display->Text();
        if (shown == "CONFIRMED" || shown == "incorrect") {
            done_ = true;
            return;
        }
        std::string key;
        if (shown == *target_) {
            key = "KeyEnter";
        } else if (target_->rfind(shown, 0) == 0) {
            key = std::string("Key") + (*target_)[shown.size()];
        } else {
            key = "KeyCancel";
        }
        if (Engine::GameObject* button = Find(key)) {
            finger.TapObject(*button);
            wait_ = LookFrames;
        }
    }

private:
    std::optional<std::string> target_;
    int wait_ = 0;
    bool done_ = false;
};

} // namespace

std::unique_ptr<ScenePlayer> MakeMealsPaymentPlayer() {
    return std::make_unique<MealsPaymentPlayer>();
}

} // namespace Velmora::App::Autoplay
