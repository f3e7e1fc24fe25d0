#pragma once
// The engagement drama: the boy walks up to the girl holding a ring box in his right hand, the
// box opens, she raises her arm with hearts around her, confetti.
//
// The ring box is an object of the same prefab; once the boy's model has loaded it is moved into
// his "RightHand" bone, keeping its local placement (so content places it relative to the hand).

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "game/progression/RelationDramaController.h"

#include <string>

namespace Velmora::Relation {

class RelationDramaController_Engaged : public RelationDramaController {
public:
    // Content: the ring box's animator (state "Open").
    Engine::Ref<Engine::Animator> ringBoxAnimator;

    void Start() override;
    Engine::Routine Play(std::string relationName) override;

private:
    Engine::Routine HoldRingBox();
};

} // namespace Velmora::Relation
