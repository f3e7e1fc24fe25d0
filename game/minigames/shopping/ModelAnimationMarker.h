#pragma once
// A cue on the shopping cutscene's timeline: the model bound to the marker's track plays an
// animator state. The receiver sits beside the model's controller.
//
//   cutscene->AddMarker(0.5, "Girl", ModelAnimationMarker::PropertyName, ModelAnimationMarker{"Walk", 0.2f});

#include "engine/anim/TimelineAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/toolkit/ModelController.h"

#include <string>

namespace Velmora::Game::Shopping {

struct ModelAnimationMarker {
    static constexpr const char* PropertyName = "ModelAnimationMarker";
    std::string animationState;
    float fadeDuration = 0.0f;
};

class ModelAnimationMarkerReceiver : public Engine::Component, public Engine::ITimelineMarkerReceiver {
public:
    Engine::Ref<ModelController> modelCtrl; // taken from this object when created

    void Awake() override;
    void OnNotify(const Engine::TimelineMarker& marker) override;
};

} // namespace Velmora::Game::Shopping
