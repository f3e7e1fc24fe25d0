#pragma once
// The small boxes of the gift and engagement scenes, with their pivot at the middle of the
// bottom face so that they sit on a palm or a table.
//
//   GameObject& box = Models::BuildRingBox(&hand);     // Animator: "Closed", then Play("Open")
//   Models::BuildGiftBox(&hand);

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <memory>

namespace Velmora::Content::Models {

// A velvet ring box about 0.18 wide; its lid hangs from the bone "Hinge" and the ring from "Ring".
// Carries an Animator with RingBoxController().
Engine::GameObject& BuildRingBox(Engine::Transform* parent);
// States "Closed" (default: lid shut, ring hidden inside) and "Open" (the lid swings back and
// the ring pops up, then holds).
[[nodiscard]] std::shared_ptr<const Engine::AnimatorController> RingBoxController();

// A wrapped box about 0.34 wide with crossing ribbons and a bow on the lid.
Engine::GameObject& BuildGiftBox(Engine::Transform* parent);

} // namespace Velmora::Content::Models
