// Pour drinks: read the drink's name off her balloon, tap the bottle labelled with it (or, to
// fail, another one), then hold to pour while watching the liquid rise in the glass, letting go
// a little before it reaches the line, since what is already falling still lands.

#include "app/autoplay/ScenePlayer.h"
#include "engine/core/Transform.h"
#include "engine/particles/fluid/FluidSolver.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/WorldLabel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Velmora::App::Autoplay {
namespace {

// How far below the line (world units) the finger comes up: the stream in the air.
constexpr float ReleaseEarly = 0.012f;

class PourDrinksPlayer : public ScenePlayer {
public:
    void Update(Finger& finger, Intent intent) override {
        if (finger.Busy()) {
            return;
        }
        if (Engine::GameObject* row = Find("BottleRow")) {
            if (Engine::GameObject* balloon = Find("Balloon")) {
                const Engine::Transform* wish = balloon->transform().Find("Wish");
                const auto* text =
                    wish != nullptr ? wish->gameObject().GetComponent<Engine::Label>() : nullptr;
                wish_ = text != nullptr ? text->Text() : std::string();
            }
            if (finger.Held()) {
                finger.Release();
                return;
            }
            for (int i = 0; i < row->transform().ChildCount(); ++i) {
                Engine::GameObject& bottle = row->transform().GetChild(i)->gameObject();
                const Engine::Transform* tag = bottle.transform().Find("Label");
                const auto* label =
                    tag != nullptr ? tag->gameObject().GetComponent<Engine::WorldLabel>() : nullptr;
                const bool wanted = label != nullptr && !wish_.empty() && label->Text() == wish_;
                if (wanted == (intent == Intent::Clear)) {
                    // On the bottle's body, as a finger would touch it.
                    if (Engine::Camera* camera = Engine::Camera::Main()) {
                        const Engine::Vector3 at =
                            camera->WorldToScreenPoint(bottle.transform().TransformPoint({0, 0.15f, 0}));
                        finger.Tap({at.x, at.y});
                    }
                    poured_ = false;
                    still_ = 0;
                    return;
                }
            }
            return;
        }
        Engine::GameObject* input = Find("PourInput");
        Engine::GameObject* line = Find("Line");
        Engine::GameObject* fluid = Find("Fluid");
        if (input == nullptr || line == nullptr || fluid == nullptr || poured_) {
            if (finger.Held()) {
                finger.Release();
            }
            return;
        }
        const auto* solver = fluid->GetComponent<Engine::FluidSolver>();
        const float target = intent == Intent::Clear ? line->transform().Position().y - ReleaseEarly
                                                     : line->transform().Position().y - 0.12f;
        // The liquid's surface in the glass: the highest particles, ignoring the falling stream
        // (a surface particle has company at its height).
        const float surface = Surface(*solver, line->transform().Position().x);
        if (!finger.Held()) {
            // Wait for the bottle to come to rest over the glass first, as a person would.
            if (Engine::GameObject* bottle = Find("SelectedBottle")) {
                const Engine::Vector3 at = bottle->transform().Position();
                still_ = Engine::Math::Distance(at, lastBottleAt_) < 1e-4f ? still_ + 1 : 0;
                lastBottleAt_ = at;
            }
            if (still_ < 10) {
                return;
            }
            finger.Press({static_cast<float>(Engine::Screen::Width()) * 0.5f,
                          static_cast<float>(Engine::Screen::Height()) * 0.6f});
            return;
        }
        if (surface >= target) {
            finger.Release();
            poured_ = true;
        }
    }

private:
    static float Surface(const Engine::FluidSolver& solver, float glassX) {
        std::vector<float> heights;
        for (const Engine::FluidParticle& p : solver.Particles()) {
            if (std::abs(p.position.x - glassX) < 0.12f && std::abs(p.velocity.y) < 0.5f) {
                heights.push_back(p.position.y);
            }
        }
        if (heights.size() < 8) {
            return -1e9f;
        }
        std::sort(heights.begin(), heights.end());
        return heights[heights.size() - 4];
    }

    std::string wish_;
    bool poured_ = false;
    int still_ = 0;
    Engine::Vector3 lastBottleAt_{0, 0, 0};
};

} // namespace

std::unique_ptr<ScenePlayer> MakePourDrinksPlayer() {
    return std::make_unique<PourDrinksPlayer>();
}

} // namespace Velmora::App::Autoplay
