// Frames of a busy scene at 720 x 1280 under the machine's OpenGL (software on build machines):
// 50 characters of primitives in a room, 500 live particles and a full interface (panels,
// labels in three scripts, buttons, a mask). Measures the whole frame: the frame loop, building
// the render list, drawing and waiting for the picture. Goal: 60 fps.
//
// Headless machines: SDL's offscreen video driver is used when there is no X display. Without
// any OpenGL 3.3 context the benchmark reports an error and skips.

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace Engine;

// One set of meshes and materials for the whole crowd. Parts share these handles, so characters
// differ only by transform and shirt tint, and fifty of them add no geometry or materials of their
// own. BuildScene holds it as a local, so whatever a renderer needs after the build has to be kept
// alive by the renderer.
struct Crowd {
    MeshPtr sphere = Meshes::Sphere(0.5f, 10, 6);
    MeshPtr capsule = Meshes::Capsule(0.5f, 2.0f, 8, 2);
    MeshPtr rounded = Meshes::RoundedBox({1, 1, 1}, 0.3f, 1);
    MaterialPtr skin = Material::Make("Skin", Color::Hex(0xFFDCC6));
    MaterialPtr hair = Material::Make("Hair", Color::Hex(0x6B5A8E));
    MaterialPtr shirt = Material::Make("Shirt", Color::Hex(0x9CCBFF));
    MaterialPtr pants = Material::Make("Pants", Color::Hex(0x6F86C8));
    MaterialPtr eyes = Material::Make("Eyes", Color::Hex(0x3A2E4A));
};

// Position and scale are local to the parent, so moving or turning a character's root carries its
// parts along. A null tint leaves the renderer with the material's own colour.
void Part(Transform& parent, const MeshPtr& mesh, const MaterialPtr& material, Vector3 position,
          Vector3 scale, const Color* tint = nullptr) {
    GameObject& go = World::CreateGameObject("Part", &parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    auto& r = go.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.SetSharedMaterial(material);
    if (tint != nullptr) {
        // The tint goes into a property block on this renderer alone. Writing it to the material
        // would recolour every part that shares it.
        MaterialPropertyBlock block;
        block.SetColor("_Color", *tint);
        r.SetPropertyBlock(block);
    }
}

// 15 low-poly parts, about 1,300 triangles.
void Character(const Crowd& c, Vector3 position, const Color& shirtTint) {
    GameObject& root = World::CreateGameObject("Character");
    root.transform().SetPosition(position);
    // The face is modelled on local +z (eyes at z 0.245, hair shifted to -0.03), while the camera
    // stands at z -9. The half turn maps local +z to world -z, so the characters look at the
    // camera.
    root.transform().SetEulerAngles({0, 180, 0});
    Transform& t = root.transform();
    // Only the torso here and the sleeves below receive the tint. The lowest rounded parts in the
    // loop use the shirt material without it and keep its base colour.
    Part(t, c.rounded, c.shirt, {0, 0.92f, 0}, {0.46f, 0.46f, 0.32f}, &shirtTint);
    Part(t, c.rounded, c.pants, {0, 0.64f, 0}, {0.44f, 0.2f, 0.3f});
    Part(t, c.sphere, c.skin, {0, 1.45f, 0}, {0.56f, 0.54f, 0.52f});
    Part(t, c.sphere, c.hair, {0, 1.54f, -0.03f}, {0.6f, 0.46f, 0.58f});
    // Mirrors each limb and eye across x: a sleeve offset of 0.3 lands at -0.3 on the first pass
    // and 0.3 on the second.
    for (float side : {-1.0f, 1.0f}) {
        Part(t, c.sphere, c.eyes, {0.1f * side, 1.47f, 0.245f}, {0.07f, 0.1f, 0.04f});
        Part(t, c.capsule, c.shirt, {0.3f * side, 0.88f, 0}, {0.13f, 0.2f, 0.13f}, &shirtTint);
        Part(t, c.sphere, c.skin, {0.32f * side, 0.62f, 0}, {0.13f, 0.13f, 0.13f});
        Part(t, c.capsule, c.pants, {0.12f * side, 0.3f, 0}, {0.17f, 0.26f, 0.17f});
        Part(t, c.rounded, c.shirt, {0.12f * side, 0.05f, 0.04f}, {0.2f, 0.12f, 0.3f});
    }
}

void BuildScene() {
    const Crowd crowd;
    auto& camera = World::CreateGameObject("Main Camera").AddComponent<Camera>();
    camera.gameObject().SetTag(Camera::MainCameraTag);
    camera.fieldOfView = 50;
    camera.backgroundColor = Color::Hex(0xDCD0F4);
    camera.transform().SetPosition({0, 4.5f, -9});
    // The aim depends on where the camera stands, so it has to follow SetPosition.
    camera.transform().LookAt({0, 0.8f, 2.5f});
    World::CreateGameObject("Sun").AddComponent<Light>().transform().SetEulerAngles({42, -32, 0});

    auto& floor = World::CreateGameObject("Floor").AddComponent<MeshRenderer>();
    floor.mesh = Meshes::Plane({30, 30}, 1);
    floor.SetSharedMaterial(Material::Make("Floor", Color::Hex(0xF6DCC8)));
    auto& wall = World::CreateGameObject("Wall").AddComponent<MeshRenderer>();
    wall.mesh = Meshes::Box({30, 8, 0.2f});
    wall.SetSharedMaterial(Material::Make("Wall", Color::Hex(0xDCD0F4)));
    wall.transform().SetPosition({0, 4, 9});

    const Color tints[] = {Color::Hex(0x9CCBFF), Color::Hex(0xFFA8C5), Color::Hex(0x8ED8C0),
                           Color::Hex(0xFFE3A6), Color::Hex(0xB7A3EE)};
    // Five rows of ten, with odd rows shifted by 0.3 so that they show between the heads in front.
    // For i = 37, row 3 and column 7 give x = 2.5 * 0.9 + 0.3 = 2.55 and z = 4.2, with tint 2. Ten
    // is a multiple of five, so a column has the same tint in every row.
    for (int i = 0; i < 50; ++i) {
        const int row = i / 10;
        const int col = i % 10;
        Character(crowd,
                  {(static_cast<float>(col) - 4.5f) * 0.9f + 0.3f * static_cast<float>(row % 2), 0,
                   static_cast<float>(row) * 1.4f},
                  tints[i % 5]);
    }

    // 500 particles that live for the whole run.
    for (int i = 0; i < 2; ++i) {
        auto& ps = World::CreateGameObject("Particles").AddComponent<ParticleSystem>();
        ps.transform().SetPosition({i == 0 ? -2.0f : 2.0f, 2.5f, 3});
        ps.main.playOnAwake = false;
        ps.main.startLifetime = 1000.0f;
        ps.main.startSpeed = {0.05f, 0.2f};
        ps.main.startSize = {0.15f, 0.3f};
        // Must be at least the number passed to Emit below; two systems of 250 make up the 500.
        ps.main.maxParticles = 250;
        ps.main.simulationSpace = ParticleSimulationSpace::World;
        ps.main.startColor = i == 0 ? Color::Hex(0xFF7FA8) : Color::Hex(0xFFF1A8);
        ps.shape.type = ParticleShapeType::Sphere;
        ps.shape.radius = 2.0f;
        ps.renderer.spriteName = i == 0 ? "Heart" : "Star";
        // Emitted last, once lifetime, speed, size, colour and shape are set, so the burst is
        // spawned with them.
        ps.Emit(250);
    }

    // The interface: a title, a panel with text in three scripts, a masked portrait, buttons.
    GameObject& canvas = Ui::CreateCanvas("Canvas");
    // Equal minimum and maximum anchors collapse to one point, which makes sizeDelta the element's
    // actual size and the position an offset from that point. The explicit reference return type
    // matters: plain auto deduction would return a GameObject by value.
    auto element = [](GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size) -> GameObject& {
        GameObject& go = Ui::CreateElement("Element", parent);
        auto* rt = go.GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(position);
        return go;
    };
    auto label = [&](GameObject& parent, Vector2 position, const std::string& text, float size) {
        auto& l = element(parent, {0.5f, 0.5f}, position, {900, 90}).AddComponent<Label>();
        l.fontSize = size;
        l.alignment = TextAnchor::MiddleCenter;
        l.color = Color::Hex(0x5B4A78);
        l.SetText(text);
    };
    label(canvas, {0, 840}, "Velmora", 96);
    GameObject& panel = element(canvas, {0.5f, 0.5f}, {0, 520}, {960, 460});
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.sprite = Sprites::Get("RoundedRect");
    panelImage.type = Image::Type::Sliced;
    panelImage.color = Color::White.WithAlpha(0.85f);
    const char* lines[] = {"Welcome home!", "おかえりなさい！", "欢迎回家！", "어서 오세요!", "Привет!"};
    for (int i = 0; i < 5; ++i) {
        // The offsets run 170, 85, 0, -85, -170, centred on the panel and inside its half height
        // of 230.
        label(panel, {0, 170 - 85 * static_cast<float>(i)}, lines[i], 48);
    }
    GameObject& portrait = element(canvas, {0.5f, 0.5f}, {-380, 840}, {160, 160});
    portrait.AddComponent<Image>().sprite = Sprites::Get("Circle");
    portrait.AddComponent<Mask>();
    // Deliberately overhangs the portrait so that the mask has something to cut: the heart spans x
    // -70 to 130 and y -130 to 70, against the portrait's -80 to 80.
    element(portrait, {0.5f, 0.5f}, {30, -30}, {200, 200}).AddComponent<Image>().sprite =
        Sprites::Get("Heart");
    for (int i = 0; i < 3; ++i) {
        GameObject& button =
            element(canvas, {0.5f, 0.5f}, {-320 + 320 * static_cast<float>(i), -780}, {280, 150});
        auto& image = button.AddComponent<Image>();
        image.sprite = Sprites::Get("RoundedRect");
        image.type = Image::Type::Sliced;
        // Uses tints 1 to 3; with five entries, a fifth button would read past the end of the
        // array.
        image.color = tints[i + 1];
        button.AddComponent<Button>();
        label(button, {0, 0}, i == 0 ? "Play" : (i == 1 ? "Shop" : "Room"), 50);
    }
}

void BM_RenderBusyScene720x1280(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        // The final 0 keeps a driver already chosen in the environment. This has to run before the
        // window is created, because SDL picks its video driver when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    FrameLoop::ResetAll();
    std::unique_ptr<SdlWindow> window;
    try {
        window =
            std::make_unique<SdlWindow>(SdlWindowDef{.title = "RenderBench", .width = 720, .height = 1280});
    } catch (const std::runtime_error& e) {
        state.SkipWithError((std::string("no OpenGL context: ") + e.what()).c_str());
        return;
    }
    // Swapping may return before the picture is done; finishing makes each frame pay in full.
    auto* backend = dynamic_cast<GlBackend*>(RenderSystem::Backend());
    const auto finish = [backend] {
        backend->Finish();
    };
    {
        World::BuildScope scope;
        BuildScene();
    }
    for (int i = 0; i < 5; ++i) { // uploads, glyph atlases and shader variants happen here
        FrameLoop::Step();
        window->Present();
    }
    // Waits out the warm-up frames, so their queued drawing is not charged to the first timed
    // iteration.
    finish();
    for (auto _ : state) {
        FrameLoop::Step();
        window->Present();
        finish();
    }
    const RenderFrame& frame = RenderSystem::LastFrame();
    // Iterations divided by elapsed time: 180 frames in 3 s report 60. UseRealTime at the
    // registration makes that wall-clock time, which includes waits that CPU time would miss.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["items"] = static_cast<double>(frame.ItemCount());
    state.counters["drawCalls"] = backend != nullptr ? backend->DrawCalls() : 0;
    state.SetLabel(backend != nullptr ? backend->Description() : "");
    // Closed by hand so that the window goes before the engine state is reset; its destructor
    // would otherwise run after ResetAll. The frame and backend are read above, while both are
    // still in place.
    window.reset();
    FrameLoop::ResetAll();
}
BENCHMARK(BM_RenderBusyScene720x1280)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Building the render list alone (culling, sorting, property resolution), without drawing.
void BM_RenderBuildFrame(benchmark::State& state) {
    FrameLoop::ResetAll();
    {
        World::BuildScope scope;
        BuildScene();
    }
    // One full step gets first-frame work out of the way. The timed loop never steps again, so
    // each BuildFrame sees the same unmoving scene.
    FrameLoop::Step();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RenderSystem::BuildFrame().ItemCount());
    }
    FrameLoop::ResetAll();
}
BENCHMARK(BM_RenderBuildFrame)->Unit(benchmark::kMicrosecond);

} // namespace
