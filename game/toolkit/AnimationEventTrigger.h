#pragma once
// Relays named animation events to code. Clips call the function "OnEvent" with the event's
// name as the text parameter; every listener gets that name, in the order added.
//
//   model.AddComponent<AnimationEventTrigger>().AddEventListener([](const std::string& name) {
//       if (name == "OnRelease") Release();
//   });

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

class AnimationEventTrigger : public Engine::Component, public Engine::IAnimationEventHandler {
public:
    using Listener = std::function<void(const std::string& eventName)>;

    void AddEventListener(Listener listener) { onNamedEvent.push_back(std::move(listener)); }
    // Calls every listener with the event name. A listener added during the call hears the
    // next event, not this one.
    void OnEvent(const std::string& eventName);

    void OnAnimationEvent(const Engine::AnimationEvent& event) override;

    std::vector<Listener> onNamedEvent;
};
