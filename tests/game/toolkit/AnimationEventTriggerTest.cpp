/*
 * Plays a clip with two events through an Animator and checks that an AnimationEventTrigger on the
 * same object passes on only the one called OnEvent, handing its text to the listeners in the
 * order they were added.
 */
#include "game/toolkit/AnimationEventTrigger.h"

#include "tests/support/engine/EngineTest.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class AnimationEventTriggerTest : public Testing::EngineTest {};

TEST_F(AnimationEventTriggerTest, ForwardsOnEventNamesToEveryListenerInOrder) {
    auto clip = std::make_shared<AnimationClip>("Talking");
    // The length of 1 s lies beyond the 0.6 s played, so both events are passed once and the clip
    // cannot come round again to repeat them.
    clip->AddEvent(0.25f, "OnEvent", "OnRelease").AddEvent(0.5f, "Footstep").SetLength(1.0f);
    auto controller = std::make_shared<AnimatorController>("Boy");
    controller->AddState("Talking", clip);

    auto& model = World::CreateGameObject("Model");
    auto& relay = model.AddComponent<AnimationEventTrigger>();
    std::vector<std::string> heard;
    relay.AddEventListener([&](const std::string& name) { heard.push_back("first:" + name); });
    relay.AddEventListener([&](const std::string& name) { heard.push_back("second:" + name); });
    model.AddComponent<Animator>().SetController(controller);

    StepSeconds(0.6);
    // Only "OnEvent" events reach the listeners, with the event's text as the name.
    EXPECT_EQ(heard, (std::vector<std::string>{"first:OnRelease", "second:OnRelease"}));
}

} // namespace
