#pragma once
// The vending-machine scene's set and stages. The couple stands at the origin facing +Z; the
// machine stands in front of them, turned to face them, its origin on the floor under its front
// panel. Each stage prefab ("VendorStage_<place>", one per row of data/VendorStageMaster.json)
// builds its place, the machine (its look, its display of the drinks in button order, the can
// inside it) and dresses the scene's button panel: slot i of "PurchaseDrinkUI" (objects
// "DrinkButton0".."DrinkButton3") gets the stage's i-th drink, its colour, badge and label;
// slots past the stage's count are hidden.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "game/minigames/vendor/Can.h"

#include <string>

namespace Velmora::Content::Scenes::VendorSet {

using CanColor = Game::Vendor::Can::CanColor;

inline constexpr Engine::Vector3 MachineAt{0.0f, 0.0f, 1.45f};
inline constexpr float MachineYaw = 180.0f;
inline constexpr Engine::Vector3 BoyAt{0.35f, 0.0f, 0.0f};
inline constexpr Engine::Vector3 GirlAt{-0.45f, 0.0f, -0.05f};
// Inside the machine above the tray, local to the machine.
inline constexpr Engine::Vector3 CanInMachine{0.0f, 0.68f, 0.33f};
inline constexpr int MaxButtons = 4;

// How a drink reads: its colour, the badge drawn on its can and button (so the colour is never
// the only cue) and its name.
struct DrinkLook {
    unsigned color;
    const char* badgeSprite; // white shape on a transparent ground
    const char* labelKey;
};
[[nodiscard]] const DrinkLook& Look(CanColor color);
// The can's label texture for a drink: its colour with a white band of its badges.
[[nodiscard]] Engine::TexturePtr LabelTexture(CanColor color);
// Registers the badge sprites (idempotent).
void RegisterSprites();

// The can's mesh upright, about 0.2 units tall, centred on its origin; returns the label body.
Engine::GameObject& BuildCanMesh(Engine::Transform& parent, CanColor color);
// Idempotent.
void RegisterStagePrefabs();

} // namespace Velmora::Content::Scenes::VendorSet
