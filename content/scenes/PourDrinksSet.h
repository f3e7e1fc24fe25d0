#pragma once
// The pour-drinks set. Side-on: the bar counter runs along X at the origin with its top at
// CounterTop; the girl stands behind it (+Z) facing the player. The liquid simulates in the
// plane z = FluidZ, through the glass's centre, and the glass, its walls and the counter are
// colliders crossing that plane. Stage backgrounds ("PourBackground_<place>", named by
// data/PourDrinksStageMaster.json) dress the wall, the shelves and the light behind the bar.

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/particles/fluid/FluidEmitter.h"
#include "engine/particles/fluid/FluidSolver.h"

#include <memory>

namespace Velmora::Content::Scenes::PourDrinksSet {

inline constexpr float CounterTop = 0.9f;
inline constexpr float FluidZ = -0.05f;
inline constexpr float ParticleRadius = 0.006f;
inline constexpr Engine::Vector3 GlassAt{0.0f, CounterTop, FluidZ};
inline constexpr float GlassInnerHalfWidth = 0.1f;
inline constexpr float GlassBottom = 0.02f; // local: the fluid area's bottom
inline constexpr float GlassTop = 0.32f;    // local: the fluid area's top (the rim)
// The pouring bottle's pivot when in, and how far the tilt turns it about Z.
inline constexpr Engine::Vector3 BottleInAt{-0.4f, CounterTop + 0.62f, FluidZ};
inline constexpr Engine::Vector3 BottleOutAt{-1.0f, CounterTop + 0.72f, FluidZ};
inline constexpr float TiltDegrees = -118.0f;
// Waiting to pour, the bottle stands lower and leans towards the glass (upright at the pouring
// height its top would stand behind the objective plate and the home button in the glass
// view); the tilt lifts it to the pouring pivot.
inline constexpr Engine::Vector3 BottleReadyAt{BottleInAt.x, CounterTop + 0.36f, FluidZ};
inline constexpr float ReadyTiltDegrees = -30.0f;
inline constexpr const char* BottleTemplate = "PourBottle";
// The pouring bottle's model under its holder "SelectedBottle"; the tilt animations pose it.
inline constexpr const char* SelectedBottleModel = "Bottle";

// The bar (counter with its "Table" collider, back wall frame) under root.
void BuildBar(Engine::Transform& root);
// The glass with its colliders ("Lid" strips inside the rim), its body drawn with the line
// shader, and the liquid's renderer "Liquid"; inactive.
Engine::GameObject& BuildGlass(Engine::Transform& root);
// The liquid's look on the glass: its body follows `solver`, its stream leaves `emitter`.
void AddLiquidLook(Engine::GameObject& glass, Engine::Transform& root, Engine::FluidSolver& solver,
                   Engine::FluidEmitter& emitter);
// The pouring bottle: a holder with the animator (one of TiltAnimations) and the model with its
// emitter at the neck ("Bottle/Mouth") under it; inactive.
Engine::GameObject& BuildSelectedBottle(Engine::Transform& root);
// One per remote variant: 0 tilts in 0.83 s, 1 in 0.42 s.
[[nodiscard]] std::shared_ptr<const Engine::AnimatorController> TiltAnimation(int variant);
// The row's bottle template and the stage backgrounds (idempotent).
void RegisterPrefabs();

} // namespace Velmora::Content::Scenes::PourDrinksSet
