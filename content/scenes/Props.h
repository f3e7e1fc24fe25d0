#pragma once
// Set dressing shared by the game's scene builders: the camera and light, and interface pieces
// (labels, pictures) placed on the 1080 x 1920 portrait canvas.
//
//   auto& cam = Props::Camera(root, {0, 1.6f, -6}, {0, 1, 0}, 40, Color::Hex(0xDCD0F4));
//   auto& canvas = Engine::Ui::CreateCanvas("Canvas");
//   Props::Text(canvas, "Title", {0.5f, 1}, {0, -200}, {900, 180}, 120, ink, true).SetText("Velmora");
//   Props::LocalizedText(canvas, "Loading", "LOADING", {0.5f, 0.5f}, {0, -300}, {800, 90}, 56, ink);

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <functional>
#include <memory>
#include <string>

namespace Velmora::Content::Props {

inline constexpr Engine::Color Ink = Engine::Color::Hex(0x5B4A78);
inline constexpr Engine::Color Rose = Engine::Color::Hex(0xFF6F9C);

// The main camera at `position` looking at `target` (world units), vertical field of view in degrees.
Engine::GameObject& Camera(Engine::GameObject& parent, const Engine::Vector3& position,
                           const Engine::Vector3& target, float fieldOfView, const Engine::Color& background);

// The house lighting: a warm key light from `euler` plus the pastel ambient and rim.
Engine::GameObject& Lighting(Engine::GameObject& parent, const Engine::Vector3& euler);

// A virtual camera named `name` under `parent` at `at`, looking at `target` (world units), vertical
// field of view in degrees; its priority is left as the scene sets it.
Engine::VirtualCamera& VirtualCam(Engine::Transform& parent, const char* name, const Engine::Vector3& at,
                                  const Engine::Vector3& target, float fieldOfView);

// An instance of the effect prefab `prefab` under `parent` at local `at`, hidden until the scene
// plays it; null when no prefab is registered under that name.
Engine::GameObject* Effect(const char* prefab, Engine::Transform& parent, const Engine::Vector3& at);

// A shot for the scene's VirtualCameraManager: VirtualCam at priority 0 (raise one to start on it).
Engine::VirtualCamera& Shot(Engine::Transform& parent, const char* name, const Engine::Vector3& at,
                            const Engine::Vector3& target, float fieldOfView);

// The smallest size a label shrinks to when its text does not fit (canvas units).
inline constexpr float MinTextSize = 24.0f;

// An interface label centred in a rectangle of `size` canvas units at `position` from `anchor`;
// a text too large for it shrinks down to MinTextSize, then wraps (Label::minFontSize).
Engine::Label& Text(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                    Engine::Vector2 position, Engine::Vector2 size, float fontSize,
                    const Engine::Color& color, bool bold = false);

// As Text, filled from the localisation key (Velmora::LocalizeUiText).
Engine::Label& LocalizedText(Engine::GameObject& parent, const std::string& name, const std::string& key,
                             Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                             float fontSize, const Engine::Color& color, bool bold = false);

// A picture of a named sprite (Engine::Sprites); sliced keeps a nine-slice sprite's corners.
Engine::Image& Picture(Engine::GameObject& parent, const std::string& name, const char* sprite,
                       Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                       const Engine::Color& color, bool sliced = false);

// Keeps a label's text on one line of its rectangle, shrinking it (down to MinTextSize) for the
// longer translations; a localized label takes its text first.
Engine::Label& FitOneLine(Engine::Label& label);

// A scene character's object at `at` (local to `parent`), turned `yaw` degrees about Y, holding
// an empty "SkinParent" child that the chosen skin is built under; returns that anchor.
Engine::Transform& CharacterAnchor(Engine::Transform& parent, const std::string& name,
                                   const Engine::Vector3& at, float yaw);
// The character animations every skin plays (Models::CharacterController).
[[nodiscard]] std::shared_ptr<const Engine::AnimatorController> CharacterAnimations();

// A boy or a girl (BoyController, GirlController or a subclass) wired to the shared animations
// and its own skin anchor; the skin itself loads when the controller starts.
template <class Controller>
Controller& Character(Engine::Transform& parent, const std::string& name, const Engine::Vector3& at,
                      float yaw) {
    Engine::Transform& anchor = CharacterAnchor(parent, name, at, yaw);
    auto& controller = anchor.Parent()->gameObject().template AddComponent<Controller>();
    controller.animCtrl = CharacterAnimations();
    controller.skinParent = anchor;
    return controller;
}

// Shows `follower` exactly while `condition` holds, checked every frame by a component on
// `host` (which must stay active): a backing card that goes with the label in front of it.
void ShowWhile(Engine::GameObject& host, Engine::GameObject& follower, std::function<bool()> condition);

// Each time `graphic` is shown it starts clear and, after `delay` seconds of game time, comes
// in over `seconds` to its own colour: a quiet choice that appears after the main one.
void FadeInWhenShown(Engine::Graphic& graphic, float delay, float seconds);

// A soft rounded plate behind a title label, so it reads over a busy 3D scene: it hugs the
// label's text (not its whole box), follows its text changes and shows exactly while it does.
void TitlePlate(Engine::Label& title);

} // namespace Velmora::Content::Props
