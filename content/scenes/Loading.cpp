#include "Loading.h"

#include "content/models/Parts.h"
#include "content/scenes/Props.h"
#include "content/ui/Dialogs.h"
#include "engine/core/World.h"
#include "engine/resources/WarmUp.h"
#include "engine/ui/Ui.h"
#include "game/flow/LoadingScene.h"

#include <cmath>
#include <string>

namespace Velmora::Content::Scenes {

using namespace Engine;

namespace {

constexpr Color Backdrop = Color::Hex(0xFCE3EE);

// A ring of dots that shrink and fade from pink to lavender behind the lead dot. The game turns
// it clockwise about Z (seen from the camera), so the lead dot goes first and the trail follows.
GameObject& BuildSpinner(GameObject& root) {
    const auto& kit = Models::Kit();
    auto& icon = World::CreateGameObject("LoadingIcon", &root.transform());
    constexpr int Dots = 10;
    constexpr float Radius = 0.78f;
    for (int i = 0; i < Dots; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(Dots - 1);
        const float angle = Math::Deg2Rad * (90.0f + 36.0f * static_cast<float>(i));
        const float size = Math::Lerp(0.2f, 0.07f, f);
        const Color color = Math::Lerp(Color::Hex(0xFF6F9C), Color::Hex(0xC9B8F0), f);
        Models::Part("Dot" + std::to_string(i), icon.transform(), kit.sphere, Models::Lit("Dot", color),
                     {Radius * std::cos(angle), Radius * std::sin(angle), 0}, Vector3{size});
    }
    return icon;
}

void BuildInterface() {
    GameObject& canvas = Engine::Ui::CreateCanvas("Canvas");
    // Soft pastel bubbles drift off the edges of the backdrop.
    struct Bubble {
        Vector2 anchor, position;
        float size;
        unsigned rgb;
        float alpha;
    };
    const Bubble bubbles[] = {
        {{0, 1}, {60, -120}, 520, 0xFFFFFF, 0.45f},   {{1, 1}, {-40, -520}, 380, 0xD9CCF7, 0.55f},
        {{0, 0}, {120, 300}, 440, 0xC8EEDD, 0.55f},   {{1, 0}, {-90, 80}, 560, 0xFFFFFF, 0.4f},
        {{1, 0.5f}, {-60, -40}, 160, 0xFFC2D6, 0.7f}, {{0, 0.5f}, {90, 260}, 120, 0xFFF1A8, 0.8f},
    };
    int index = 0;
    for (const auto& b : bubbles) {
        Props::Picture(canvas, "Bubble" + std::to_string(index++), "Circle", b.anchor, b.position,
                       {b.size, b.size}, Color::Hex(b.rgb, b.alpha));
    }

    Props::Text(canvas, "Title", {0.5f, 0.5f}, {0, 470}, {1000, 220}, 170, Props::Ink, true)
        .SetText("Velmora");
    Props::Picture(canvas, "Underline", "RoundedRect", {0.5f, 0.5f}, {0, 340}, {220, 18},
                   Props::Rose.WithAlpha(0.8f), true);
    // The heart sits in the middle of the spinning ring (the 3D icon is centred on the screen).
    Props::Picture(canvas, "HeartShadow", "Heart", {0.5f, 0.5f}, {0, -10}, {200, 200},
                   Color::Hex(0xC95A86, 0.25f));
    Props::Picture(canvas, "Heart", "Heart", {0.5f, 0.5f}, {0, 0}, {200, 200}, Props::Rose);
    Props::LocalizedText(canvas, "LoadingLabel", "LOADING", {0.5f, 0.5f}, {0, -440}, {900, 100}, 60,
                         Props::Ink.WithAlpha(0.85f));
}

} // namespace

void BuildLoading() {
    auto& root = World::CreateGameObject("Loading");
    Props::Camera(root, {0, 0, -6}, {0, 0, 0}, 45, Backdrop);
    Props::Lighting(root, {20, -25, 0});
    // The game's spin owns the icon's rotation; the dots sit on it untilted.
    GameObject& icon = BuildSpinner(root);
    BuildInterface();
    Ui::BuildPersistentDialogs(); // the rating prompt and the no-video message, kept for the whole run
    root.AddComponent<Loading::LoadingScene>().loadingIcon = icon.transform();
    // The scene waits for the ads layer anyway: the pictures and fonts of the scenes to come are
    // prepared meanwhile instead of in their first frames.
    root.AddComponent<WarmUp>();
}

} // namespace Velmora::Content::Scenes
