#pragma once
// Interfaces through which animation reaches components that the engine does not know.
//
// A component receives a clip's named events by also inheriting IAnimationEventHandler; the
// animator (or timeline track) playing the clip calls every such component on the animated
// object, in component order, after the frame's pose has been applied:
//
//   class Relay : public Component, public IAnimationEventHandler {
//       void OnAnimationEvent(const AnimationEvent& e) override { if (e.name == "OnEvent") ...; }
//   };
//
// A component whose colour, alpha or other value a clip animates inherits IAnimatedProperties;
// clips address it by the property name they were authored with ("alpha", "color", ...).

#include "engine/math/Math.h"

#include <string>
#include <string_view>

namespace Engine {

struct AnimationEvent {
    float time = 0.0f; // seconds into the clip
    std::string name;  // the function name the content gave the event
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

class IAnimationEventHandler {
public:
    virtual ~IAnimationEventHandler() = default;
    // The event is valid for the duration of the call only.
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

class IAnimatedProperties {
public:
    virtual ~IAnimatedProperties() = default;
    // Unknown property names are ignored by the implementer.
    virtual void SetAnimatedFloat(std::string_view property, float value) = 0;
    virtual void SetAnimatedColor(std::string_view property, const Color& value) = 0;
};

} // namespace Engine
