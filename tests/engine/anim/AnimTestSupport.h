#pragma once
// Small helpers for the animation tests: an event recorder and a property sink.

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Component.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Testing {

class EventRecorder : public Component, public IAnimationEventHandler, public ITimelineMarkerReceiver {
public:
    std::vector<std::string> events;  // "name" or "name:stringParameter"
    std::vector<std::string> markers; // marker names

    void OnAnimationEvent(const AnimationEvent& event) override {
        events.push_back(event.stringParameter.empty() ? event.name
                                                       : event.name + ":" + event.stringParameter);
    }
    void OnNotify(const TimelineMarker& marker) override { markers.push_back(marker.name); }

    [[nodiscard]] int Count(std::string_view name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
    [[nodiscard]] int MarkerCount(std::string_view name) const {
        return static_cast<int>(std::count(markers.begin(), markers.end(), name));
    }
};

class PropertySink : public Component, public IAnimatedProperties {
public:
    float alpha = -1.0f;
    Color color = Color::Clear;

    void SetAnimatedFloat(std::string_view property, float value) override {
        if (property == "alpha") {
            alpha = value;
        }
    }
    void SetAnimatedColor(std::string_view property, const Color& value) override {
        if (property == "color") {
            color = value;
        }
    }
};

} // namespace Engine::Testing
