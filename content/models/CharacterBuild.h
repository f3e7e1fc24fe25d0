#pragma once
// Shared pieces of the character builder (Character.cpp, CharacterHair.cpp, CharacterFaces.cpp):
// the materials of one look and the geometry of the head they are laid on.

#include "content/models/Character.h"
#include "engine/render/Material.h"

#include <string>

namespace Velmora::Content::Models::Build {

struct Palette {
    Engine::MaterialPtr skin, hair, top, bottom, shoes, accent, detail, eyes;
};

[[nodiscard]] Palette MakePalette(const CharacterLook& look);

// "_L" for the character's left (-X), "_R" for its right.
[[nodiscard]] const char* Side(int side);

// The head is a sphere of these radii around the Head bone.
inline constexpr float HeadRadiusX = 0.28f;
inline constexpr float HeadRadiusY = 0.27f;
inline constexpr float HeadRadiusZ = 0.26f;

// Depth of the front of the head at (x, y) of the Head bone's space, plus `lift`.
[[nodiscard]] float FaceDepth(float x, float y, float lift = 0.006f);

// A round-ended stroke from a to b drawn on the face (x, y in the Head bone's space), as thick
// as `thickness`; features are drawn from strokes so that every expression stays in one style.
Engine::GameObject& Stroke(const std::string& name, Engine::Transform& parent,
                           const Engine::MaterialPtr& material, Engine::Vector2 a, Engine::Vector2 b,
                           float thickness, float lift = 0.006f);

void BuildHair(const CharacterLook& look, const Palette& p, Engine::Transform& head);

} // namespace Velmora::Content::Models::Build
