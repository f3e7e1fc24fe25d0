#pragma once
// The "Relation" scene, played after the result screen when the relationship stage has just gone
// up: the stage number in the gauge counts up from S - 1 to S (on the gauge animation's event),
// then the stage's drama plays, then a tap anywhere moves on to the fake reward scene when it is
// due, else to the next level.
//
// Timeline from Start: drama placed and touch area hidden; 1.5 s: gauge "LevelUp"; 2.2 s later:
// the drama; 1.5 s after the drama's last step: the touch area shows.

#include "engine/anim/Animator.h"
#include "engine/async/Routines.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/progression/RelationDramaController.h"

namespace Velmora::Relation {

class RelationScene : public Engine::Component {
public:
    // Content.
    Engine::Ref<Engine::Graphic> touchArea; // full screen; a tap leaves the scene
    Engine::Ref<Engine::Label> relationLevelLabel;
    Engine::Ref<Engine::Label> prevRelationLabel;
    Engine::Ref<Engine::Label> nextRelationLabel;
    Engine::Ref<Engine::Image> boyIcon;
    Engine::Ref<Engine::Image> girlIcon;
    // Its object also carries an AnimationEventTrigger: any event shows the new stage number.
    Engine::Ref<Engine::Animator> gaugeAnimator;

    void Start() override;
    // "FakeReward" when it is due, else the current level.
    void GoNextScene();

    // The drama placed at Start (null before, or once destroyed).
    [[nodiscard]] RelationDramaController* drama() const { return drama_.Get(); }

private:
    Engine::Routine Run();

    Engine::Ref<RelationDramaController> drama_;
};

} // namespace Velmora::Relation
