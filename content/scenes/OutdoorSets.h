#pragma once
// Outdoor places for the throwing mini-games (bee, can), in the pastel low-poly style of the kiss
// park: a ground, a banded sky with hills, trees, and the time of day's light. A stage prefab
// builds its place around the play area, so each stage looks different while the couple stays
// where the scene put them (near the origin, facing +Z).
//
//   OutdoorSets::BuildPlace(stage.transform(), OutdoorSets::Sunset());
//   OutdoorSets::Tree(stage.transform(), {-2.4f, 0, 4}, 1.2f, 0xF2A6BE);

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <array>

namespace Velmora::Content::Scenes::OutdoorSets {

struct PlaceLook {
    std::array<unsigned, 5> skyBands{}; // top to horizon
    unsigned ground = 0xBFD79A;
    unsigned hillFar = 0xC79BC4;
    unsigned hillNear = 0xA884B6;
    unsigned sun = 0xFFF6D8; // sun or moon disc
    Engine::Vector3 sunAt{-2.6f, 3.2f, 22.8f};
    Engine::Color light = Engine::Color::Hex(0xFFF6EC);
    Engine::Color ambient = Engine::Color::Hex(0xA99CC8);
    Engine::Color rim = Engine::Color::Hex(0xFFF0F6);
    Engine::Color background = Engine::Color::Hex(0xFFE2A0); // behind everything
    bool stars = false;
};

[[nodiscard]] PlaceLook Noon();
[[nodiscard]] PlaceLook Morning();
[[nodiscard]] PlaceLook Sunset();
[[nodiscard]] PlaceLook Dusk();
[[nodiscard]] PlaceLook Night();
[[nodiscard]] PlaceLook Beach();

// Ground, sky, hills and the light (the scene's key light, ambient and camera background).
void BuildPlace(Engine::Transform& root, const PlaceLook& look);

// Set dressing (no colliders).
void Tree(Engine::Transform& root, const Engine::Vector3& at, float size, unsigned leaves);
void Bush(Engine::Transform& root, const Engine::Vector3& at, float size, unsigned leaves);
void FlowerRow(Engine::Transform& root, const Engine::Vector3& from, const Engine::Vector3& to, int count);
void Lamp(Engine::Transform& root, const Engine::Vector3& at, bool lit);
// A garland of little bulbs sagging between two points.
void Garland(Engine::Transform& root, const Engine::Vector3& a, const Engine::Vector3& b, int bulbs);
void Fence(Engine::Transform& root, const Engine::Vector3& from, const Engine::Vector3& to, unsigned color);
void Parasol(Engine::Transform& root, const Engine::Vector3& at, unsigned canopy, unsigned stripe);
void Building(Engine::Transform& root, const Engine::Vector3& at, const Engine::Vector3& size, unsigned wall,
              bool litWindows);

} // namespace Velmora::Content::Scenes::OutdoorSets
