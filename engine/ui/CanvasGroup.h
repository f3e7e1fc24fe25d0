#pragma once
// CanvasGroup: fades and disables a whole subtree of the interface. Nested groups multiply
// their alpha; the draw list carries the product in every vertex colour.
//
//   auto& group = panel.AddComponent<CanvasGroup>();
//   group.alpha = 0.5f;            // everything below is drawn at half opacity
//   group.interactable = false;    // buttons and sliders below ignore the pointer
//   group.blocksRaycasts = false;  // and the pointer passes through to what lies behind

#include "engine/ui/UiBehaviour.h"

namespace Engine {

class CanvasGroup : public UiBehaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    [[nodiscard]] CanvasGroup* AsCanvasGroup() override { return this; }
};

} // namespace Engine
