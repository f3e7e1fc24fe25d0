// Pick the flower: tap to start, read what she asks for in her balloon, look over the planter
// and drag the flower that fits best (its kind and its colour) into the pot; to fail, the one
// that fits least. The drag is a held finger moved a little each frame, like a person's.

#include "app/autoplay/ScenePlayer.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "game/minigames/pickflower/FlowerController.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::App::Autoplay {
namespace {

using Engine::Vector2;

// Pixels the held finger covers in one Update, so the drag's pace follows the frame rate. It is
// also the range within which the last step goes straight to the pot.
constexpr float StepPixels = 14.0f;

// Words she may use for a flower, and the part of a flower's name they point at.
struct Word {
    const char* word;
    const char* name;
};
// Both columns are matched as substrings. The words must stay lower case because the request is
// lowered first, while the name parts must keep the exact case of the object names.
constexpr Word Words[] = {{"tulip", "Tulip"},     {"daisy", "Daisy"},    {"sunflower", "Sunflower"},
                          {"bellflower", "Bell"}, {"star", "Lily"},      {"rose", "Rose_"},
                          {"pink", "_Pink"},      {"yellow", "_Yellow"}, {"white", "_White"},
                          {"purple", "_Purple"},  {"red", "_Red"},       {"blue", "_Blue"},
                          {"orange", "_Orange"}};

// The cast to unsigned char matters: tolower is undefined for negative char values, which bytes of
// non-ASCII text can be.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// What the balloon says, in English (the bot reads the table's line that is on screen).
std::string Request() {
    // Finds the table row by comparing its whole text with the label, then takes that row's
    // English line, since Words holds only English. With no balloon or label the result is empty,
    // every flower scores 0 and Pick keeps the first one it meets.
    Engine::GameObject* balloon = Find("FlowerBalloon");
    const Engine::Label* label =
        balloon != nullptr ? balloon->GetComponentInChildren<Engine::Label>() : nullptr;
    if (label == nullptr) {
        return {};
    }
    for (const LocalizeTextData& row : LocalizeTextMaster::Instance().data) {
        if (row.key.rfind("PICK_FLOWER_", 0) == 0 && LocalizeTextMaster::Get(row.key) == label->Text()) {
            return Lower(LocalizeTextMaster::Get(row.key, Engine::SystemLanguage::English));
        }
    }
    // Text that equals no row is used as it stands.
    return Lower(label->Text());
}

// One point per row of Words found in both strings: for "a pink tulip", a name containing "Tulip"
// and "_Pink" scores 2, one with "Tulip" and "_Red" scores 1.
int Fit(const std::string& request, const std::string& flowerName) {
    int score = 0;
    for (const Word& w : Words) {
        if (request.find(w.word) != std::string::npos && flowerName.find(w.name) != std::string::npos) {
            ++score;
        }
    }
    return score;
}

std::optional<Vector2> OnScreen(const Engine::GameObject& object) {
    Engine::Camera* camera = Engine::Camera::Main();
    const auto* collider = object.GetComponent<Engine::Collider>();
    if (camera == nullptr || collider == nullptr) {
        return std::nullopt;
    }
    const Engine::Vector3 p = camera->WorldToScreenPoint(collider->Bounds().center);
    return Vector2{p.x, p.y};
}

class PickFlowerPlayer : public ScenePlayer {
public:
    void Update(Finger& finger, Intent intent) override {
        if (Engine::GameObject* start = Find("TapToStart")) {
            if (!finger.Busy() && !finger.Held()) {
                finger.TapObject(*start);
            }
            return;
        }
        Engine::GameObject* pot = Find("Pot");
        if (pot == nullptr || done_) {
            return;
        }
        // Until a flower turns up, Pick runs again on each Update and the countdown restarts.
        if (!flower_) {
            Pick(intent);
            settle_ = 20; // let the view settle on the planter first
            return;
        }
        if (settle_ > 0) {
            --settle_;
            return;
        }
        // Projected afresh each Update, so the drag still ends on the pot if the pot or the view
        // moves.
        const std::optional<Vector2> target = OnScreen(*pot);
        if (!target) {
            return;
        }
        if (!finger.Held()) {
            if (finger.Busy()) {
                return;
            }
            // Looked up only for the press; if it is not found, the next Update tries again. The
            // drag itself starts one Update after the press.
            const Engine::GameObject* flower = FindFlower(*flower_);
            const std::optional<Vector2> from = flower != nullptr ? OnScreen(*flower) : std::nullopt;
            if (from) {
                finger.Press(*from);
            }
            return;
        }
        const Vector2 at = finger.Position();
        const Vector2 to = *target - at;
        const float length = std::sqrt(to.x * to.x + to.y * to.y);
        // Checked before the division below, so length is never zero there. From 100 pixels away,
        // seven steps of 14 leave 2, and the eighth Update lands on the pot and lifts.
        if (length <= StepPixels) {
            finger.MoveTo(*target);
            finger.Release();
            done_ = true;
            return;
        }
        finger.MoveTo(at + to * (StepPixels / length));
    }

private:
    void Pick(Intent intent) {
        const std::string request = Request();
        std::optional<int> bestScore;
        for (auto* flower : Engine::World::FindObjectsOfType<Game::PickFlower::FlowerController>()) {
            const std::string& name = flower->gameObject().name;
            const int score = Fit(request, name);
            // Strict comparisons keep the earliest flower on a tie: with scores 1, 2, 2, clearing
            // takes the second and failing the first.
            const bool better =
                !bestScore || (intent == Intent::Clear ? score > *bestScore : score < *bestScore);
            if (better) {
                bestScore = score;
                // Kept by name rather than by pointer, so nothing dangles if the object goes away
                // before the press.
                flower_ = name;
            }
        }
    }

    static Engine::GameObject* FindFlower(const std::string& name) {
        for (auto* flower : Engine::World::FindObjectsOfType<Game::PickFlower::FlowerController>()) {
            if (flower->gameObject().name == name && !flower->Planted()) {
                return &flower->gameObject();
            }
        }
        return nullptr;
    }

    std::optional<std::string> flower_;
    int settle_ = 0;
    bool done_ = false;
};

} // namespace

std::unique_ptr<ScenePlayer> MakePickFlowerPlayer() {
    return std::make_unique<PickFlowerPlayer>();
}

} // namespace Velmora::App::Autoplay
