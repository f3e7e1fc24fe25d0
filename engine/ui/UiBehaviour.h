#pragma once
// UiBehaviour: the base of the interface's components. The interface pass walks the canvases'
// trees every frame; one cast to this base per component and a virtual query per role keep that
// walk cheap (a full interface has a few hundred elements).

#include "engine/core/Component.h"

namespace Engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Mask;
class RectTransform;
class ILayoutElement;
class ILayoutController;

class UiBehaviour : public Component {
public:
    [[nodiscard]] virtual RectTransform* AsRectTransform() { return nullptr; }
    [[nodiscard]] virtual Canvas* AsCanvas() { return nullptr; }
    [[nodiscard]] virtual CanvasGroup* AsCanvasGroup() { return nullptr; }
    [[nodiscard]] virtual Graphic* AsGraphic() { return nullptr; }
    [[nodiscard]] virtual Mask* AsMask() { return nullptr; }
    [[nodiscard]] virtual ILayoutElement* AsLayoutElement() { return nullptr; }
    [[nodiscard]] virtual ILayoutController* AsLayoutController() { return nullptr; }
    // Called by the interface pass every frame for each enabled component under an active
    // canvas; `groupsInteractable` is false below a CanvasGroup that is not interactable.
    virtual void OnInterfacePass(bool /*groupsInteractable*/) {}

protected:
    UiBehaviour() = default;
};

} // namespace Engine
