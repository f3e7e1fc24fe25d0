// The vending machine: read her wish off the speech balloon, tap to start, then press the
// button whose drink name matches it (or, to fail, one whose name does not).

#include "app/autoplay/ScenePlayer.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"

#include <cmath>
#include <string>

namespace Velmora::App::Autoplay {
namespace {

// The text of the label at `path` under `object`, or empty.
std::string TextOf(const Engine::GameObject& object, const char* path) {
    const Engine::Transform* child = object.transform().Find(path);
    const auto* label = child != nullptr ? child->gameObject().GetComponent<Engine::Label>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

class VendorPlayer : public ScenePlayer {
public:
    void Update(Finger& finger, Intent intent) override {
        if (finger.Busy()) {
            return;
        }
        if (Engine::GameObject* start = Find("TapToStart")) {
            // Wait until the balloon has popped up all the way, as a person would read it first.
            if (Engine::GameObject* balloon = Find("Balloon")) {
                wish_ = TextOf(*balloon, "Wish/Label");
                if (std::fabs(balloon->transform().LocalScale().y) < 0.99f) {
                    return;
                }
            }
            finger.TapObject(*start);
            return;
        }
        if (pressed_ || Find("PurchaseDrinkUI") == nullptr) {
            return;
        }
        for (int i = 0; i < 4; ++i) {
            const std::string slot = "DrinkButton" + std::to_string(i);
            Engine::GameObject* button = Find(slot);
            if (button == nullptr) {
                continue;
            }
            const bool wanted = !wish_.empty() && TextOf(*button, "Name/Label") == wish_;
            if (wanted == (intent == Intent::Clear)) {
                finger.TapObject(*button);
                pressed_ = true;
                return;
            }
        }
    }

private:
    std::string wish_;
    bool pressed_ = false;
};

} // namespace

std::unique_ptr<ScenePlayer> MakeVendorPlayer() {
    return std::make_unique<VendorPlayer>();
}

} // namespace Velmora::App::Autoplay
