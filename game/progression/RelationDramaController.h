#pragma once
// The short scene the couple acts out when a new relationship stage is reached. The drama is a
// prefab (RelationMaster's dramaTemplate) carrying the boy, the girl and this component; the
// relation scene places it and awaits Play.
//
//   RoutineHandle drama = StartRoutine(controller, controller.Play("First.Date"));
//
// The base drama: confetti, both turn to face the camera (rotation 0, 0, 0), then both play the
// stage's animation state (the stage name without its dots) and the girl smiles.

#include "engine/async/Routines.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/toolkit/CharacterControllers.h"

#include <string>

namespace Velmora::Relation {

class RelationDramaController : public Engine::Component {
public:
    // Content.
    Engine::Ref<BoyController> boyCtrl;
    Engine::Ref<GirlController> girlCtrl;
    // Prefab of the confetti effect, placed under this object; empty for none.
    std::string confettiTemplate;

    // Ends once its last step has been started (the animations play on). Run it on this
    // component (StartRoutine(*this, ...)) so it stops with the drama.
    virtual Engine::Routine Play(std::string relationName);

    // The animation state of a stage: its name with every '.' removed ("First.Date" -> "FirstDate").
    [[nodiscard]] static std::string AnimationStateOf(const std::string& relationName);

protected:
    // Places a copy of confettiTemplate under this object (nothing when it is empty).
    void PlaceConfetti();
};

} // namespace Velmora::Relation
