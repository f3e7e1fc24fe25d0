#pragma once
// Building blocks for procedural models and sets: one shared set of unit meshes, materials in
// the house palette, and parts (a mesh scaled into place) and bones (empty pivots) under a parent.
//
//   const auto& kit = Models::Kit();
//   auto& seat = Models::Part("Seat", room, kit.rounded, Models::Lit("Wood", 0xE6B98F),
//                             {0, 0.45f, 0}, {0.5f, 0.08f, 0.5f});
//
// Every part reuses the kit's meshes at a scale, so a whole scene batches into few draw calls.
// The kit lives for the process; materials belong to whoever holds them.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <string>

namespace Velmora::Content::Models {

// Unit-sized meshes: sphere and cylinder of diameter 1, capsule 1 wide and 2 tall, boxes of 1.
struct MeshKit {
    Engine::MeshPtr sphere; // smooth, light: eyes, hands, buttons, props
    Engine::MeshPtr head;   // smooth, finely tessellated: heads and hair, whose outline shows close up
    Engine::MeshPtr capsule;
    Engine::MeshPtr rounded; // a box with soft edges
    Engine::MeshPtr box;
    Engine::MeshPtr cylinder;
    Engine::MeshPtr cone;
    Engine::MeshPtr plane; // 1 x 1, facing +Y
};

[[nodiscard]] const MeshKit& Kit();

// A surface lit by the scene's light.
[[nodiscard]] Engine::MaterialPtr Lit(std::string name, const Engine::Color& color);
[[nodiscard]] Engine::MaterialPtr Lit(std::string name, unsigned rgb);
// A surface shown in its own colour (eyes, sky, glows); below alpha 1 it is see-through.
[[nodiscard]] Engine::MaterialPtr Flat(std::string name, const Engine::Color& color);

// A child of `parent` drawing `mesh` at a local position, scale and rotation (degrees).
Engine::GameObject& Part(const std::string& name, Engine::Transform& parent, const Engine::MeshPtr& mesh,
                         const Engine::MaterialPtr& material, const Engine::Vector3& position,
                         const Engine::Vector3& scale, const Engine::Vector3& euler = {0, 0, 0});

// An empty pivot for animation: turning it never distorts the parts hanging from it.
Engine::GameObject& Bone(const std::string& name, Engine::Transform& parent, const Engine::Vector3& position,
                         const Engine::Vector3& euler = {0, 0, 0});

// A chunky heart in the XY plane facing -Z (towards a camera behind it), about 1 unit across
// with its centre at the origin: a diamond with two round lobes.
Engine::GameObject& BuildHeart(const std::string& name, Engine::Transform* parent,
                               const Engine::Color& color);

} // namespace Velmora::Content::Models
