// Pour drinks: read the drink's name off her balloon, tap the bottle labelled with it (or, to
// fail, another one), then hold to pour while watching the liquid rise in the glass against the
// line drawn on it, letting go a little before the line, since what is already falling still
// lands. Once the liquid has settled, a glass left short gets another, shorter pour.

#include "app/autoplay/ScenePlayer.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperties.h"
#include "engine/ui/Label.h"
#include "engine/ui/WorldLabel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace Velmora::App::Autoplay {
namespace {

// How far below the line (world units) the finger comes up: the stream in the air.
constexpr float ReleaseEarly = 0.012f;
// A top-up pour lets go sooner: its stream is as long but the glass needs less.
constexpr float TopUpEarly = 0.016f;
// Short of the line by more than this once settled, the glass gets another pour.
constexpr float ShortBy = 0.008f;
// To lose, the glass is filled this far past the line.
constexpr float FailPast = 0.09f;
// Frames the surface must hold still (within StillBy) to count as settled.
constexpr int SettleFrames = 40;
constexpr float StillBy = 0.0008f;

const Engine::MeshRenderer* RendererOf(const char* name) {
    Engine::GameObject* object = Find(name);
    return object != nullptr ? object->GetComponent<Engine::MeshRenderer>() : nullptr;
}

// The height of the band drawn on the glass, from the values its shader draws it with.
std::optional<float> LineHeight() {
    const Engine::MeshRenderer* glass = RendererOf("GlassBody");
    if (glass == nullptr) {
        return std::nullopt;
    }
    const Engine::MaterialPropertyBlock& block = glass->PropertyBlock();
    const auto y = block.FindFloat(Engine::ShaderProperty::LineY);
    const auto low = block.FindFloat(Engine::ShaderProperty::LineYMin);
    const auto high = block.FindFloat(Engine::ShaderProperty::LineYMax);
    if (!y || !low || !high) {
        return std::nullopt;
    }
    return glass->transform().TransformPoint({0, *low + (*high - *low) * *y, 0}).y;
}

// The middle of the liquid's visible surface (its top face), or nothing while the glass shows
// no liquid.
std::optional<float> SurfaceHeight() {
    const Engine::MeshRenderer* liquid = RendererOf("Liquid");
    if (liquid == nullptr || !liquid->IsActiveAndEnabled() || !liquid->mesh) {
        return std::nullopt;
    }
    float sum = 0.0f;
    int count = 0;
    for (const Engine::MeshVertex& v : liquid->mesh->vertices) {
        if (v.normal.y > 0.5f) {
            sum += liquid->transform().TransformPoint(v.position).y;
            ++count;
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    return sum / static_cast<float>(count);
}

bool StreamShown() {
    const Engine::MeshRenderer* stream = RendererOf("LiquidStream");
    return stream != nullptr && stream->IsActiveAndEnabled();
}

class PourDrinksPlayer : public ScenePlayer {
public:
    void Update(Finger& finger, Intent intent) override {
        if (finger.Busy()) {
            return;
        }
        if (Engine::GameObject* row = Find("BottleRow")) {
            ChooseBottle(finger, intent, *row);
            return;
        }
        const std::optional<float> line = LineHeight();
        if (Find("PourInput") == nullptr || !line) {
            if (finger.Held()) {
                finger.Release();
            }
            return;
        }
        const std::optional<float> surface = SurfaceHeight();
        if (finger.Held()) {
            const float early = pours_ > 1 ? TopUpEarly : ReleaseEarly;
            const float goal = intent == Intent::Clear ? *line - early : *line + FailPast;
            if (surface && *surface >= goal) {
                finger.Release();
                still_ = 0;
            }
            return;
        }
        // Not pouring: the first pour once the bottle stands over the glass, as a person waits
        // for it; another one only once the liquid has settled and shows short of the line.
        if (pours_ == 0) {
            if (!BottleAtRest()) {
                return;
            }
        } else {
            const float now = surface.value_or(-1e9f);
            still_ = std::abs(now - lastSurface_) < StillBy && !StreamShown() ? still_ + 1 : 0;
            lastSurface_ = now;
            const float goal = intent == Intent::Clear ? *line - ShortBy : *line + FailPast * 0.5f;
            if (still_ < SettleFrames || now >= goal) {
                return;
            }
        }
        ++pours_;
        finger.Press({static_cast<float>(Engine::Screen::Width()) * 0.5f,
                      static_cast<float>(Engine::Screen::Height()) * 0.6f});
    }

private:
    void ChooseBottle(Finger& finger, Intent intent, Engine::GameObject& row) {
        if (Engine::GameObject* balloon = Find("Balloon")) {
            const Engine::Transform* wish = balloon->transform().Find("Wish");
            const auto* text = wish != nullptr ? wish->gameObject().GetComponent<Engine::Label>() : nullptr;
            wish_ = text != nullptr ? text->Text() : std::string();
        }
        if (finger.Held()) {
            finger.Release();
            return;
        }
        for (int i = 0; i < row.transform().ChildCount(); ++i) {
            Engine::GameObject& bottle = row.transform().GetChild(i)->gameObject();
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
                pours_ = 0;
                still_ = 0;
                return;
            }
        }
    }

    bool BottleAtRest() {
        Engine::GameObject* holder = Find("SelectedBottle");
        const Engine::Transform* mouth =
            holder != nullptr ? holder->transform().Find("Bottle/Mouth") : nullptr;
        if (mouth == nullptr) {
            return false;
        }
        const Engine::Vector3 at = mouth->Position();
        still_ = Engine::Math::Distance(at, lastBottleAt_) < 1e-4f ? still_ + 1 : 0;
        lastBottleAt_ = at;
        return still_ >= 10;
    }

    std::string wish_;
    int pours_ = 0;
    int still_ = 0;
    float lastSurface_ = 0.0f;
    Engine::Vector3 lastBottleAt_{0, 0, 0};
};

} // namespace

std::unique_ptr<ScenePlayer> MakePourDrinksPlayer() {
    return std::make_unique<PourDrinksPlayer>();
}

} // namespace Velmora::App::Autoplay
