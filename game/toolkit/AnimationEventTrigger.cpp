/*
 * Forwards the text parameter of clip events whose function name is exactly "OnEvent" to the
 * listeners and ignores other events.
 */
#include "AnimationEventTrigger.h"

void AnimationEventTrigger::OnEvent(const std::string& eventName) {
    const std::size_t count = onNamedEvent.size();
    for (std::size_t i = 0; i < count; ++i)
        onNamedEvent[i](eventName);
}

void AnimationEventTrigger::OnAnimationEvent(const Engine::AnimationEvent& event) {
    if (event.name == "OnEvent")
        OnEvent(event.stringParameter);
}
