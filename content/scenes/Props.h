#pragma once
// Small building blocks for the placeholder scenes: a camera and flat-shaded pastel shapes.
//
//   auto& cam = Props::Camera(root, {0, 1.6f, -6}, {8, 0, 0});
//   auto& head = Props::Shape("Head", boy, Engine::Meshes::Sphere(0.3f), Props::Skin, {0, 1.5f, 0});

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

#include <string>

namespace Velmora::Content::Props {

inline constexpr Engine::Color Skin = Engine::Color::Hex(0xFFDCC8);
inline constexpr Engine::Color Blush = Engine::Color::Hex(0xFF9FB8);
inline constexpr Engine::Color Sky = Engine::Color::Hex(0x9ED2FF);
inline constexpr Engine::Color Mint = Engine::Color::Hex(0xB8EBD0);
inline constexpr Engine::Color Cream = Engine::Color::Hex(0xFFF3DC);
inline constexpr Engine::Color Heart = Engine::Color::Hex(0xFF5C7A);
inline constexpr Engine::Color Wood = Engine::Color::Hex(0xE6B98F);

// The main camera, looking along +Z from `position` turned by `euler` degrees.
Engine::GameObject& Camera(Engine::GameObject& parent, const Engine::Vector3& position,
                           const Engine::Vector3& euler);

// A lit shape of one colour at a local position.
Engine::GameObject& Shape(const std::string& name, Engine::GameObject& parent, Engine::MeshPtr mesh,
                          const Engine::Color& color, const Engine::Vector3& position);

// A rounded figure (body, head) standing at the local position; the bones the animations will
// drive later are named as the characters' ("Spine", "Head").
Engine::GameObject& Figure(const std::string& name, Engine::GameObject& parent, const Engine::Color& clothes,
                           const Engine::Vector3& position);

} // namespace Velmora::Content::Props
