#pragma once
// Caps the width of a user-interface element that sizes itself to its content: once the fitted
// rectangle grows wider than horizontalMax, the width is pinned at horizontalMax and the fitter
// stops fitting horizontally for good (the height keeps following the content).
//
//   auto& limit = label.AddComponent<ContentSizeLimitter>();   // after its ContentSizeFitter
//   limit.horizontalMax = 800;

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

class ContentSizeLimitter : public Engine::Component {
public:
    // Content: the largest allowed width, in the rectangle's units.
    float horizontalMax = 0.0f;
    // The fitter and rectangle on this object; looked up when created (and again while missing).
    Engine::Ref<Engine::ContentSizeFitter> fitter;
    Engine::Ref<Engine::RectTransform> rectTransform;

    void Awake() override;
    void Update() override;

private:
    void FindParts();
};
