/*
 * Answers how much room an object's layout elements ask for along one axis, where 0 means width
 * and any other value height. The three size getters share one query over the object's elements:
 * it takes the list from the interface pass when that supplies one, otherwise gathers it from the
 * components, and settles competing answers by priority.
 */
#include "Layout.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiPass.h"

#include <algorithm>

namespace Engine {
namespace {
enum class Quantity { Min, Preferred, Flexible };

float Read(const ILayoutElement& e, int axis, Quantity q) {
    switch (q) {
    case Quantity::Min:
        return axis == 0 ? e.MinWidth() : e.MinHeight();
    case Quantity::Preferred:
        return axis == 0 ? e.PreferredWidth() : e.PreferredHeight();
    case Quantity::Flexible:
        return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight();
    }
    return -1.0f;
}

float Query(const RectTransform& rect, int axis, Quantity q, float fallback) {
    std::span<ILayoutElement* const> inPass;
    std::vector<ILayoutElement*> found;
    if (!UiDetail::PassElements(rect, inPass)) {
        for (Component* c : rect.gameObject().Components()) {
            auto* ui = ComponentCast<UiBehaviour>(c);
            if (ui != nullptr && !ui->IsDestroying() && ui->IsActiveAndEnabled() &&
                ui->AsLayoutElement() != nullptr) {
                found.push_back(ui->AsLayoutElement());
            }
        }
        // The span only views this vector, so found has to stay alive and unchanged until the loop
        // below is done.
        inPass = found;
    }
    int bestPriority = -1000000;
    float best = fallback;
    for (const ILayoutElement* e : inPass) {
        const float value = Read(*e, axis, q);
        // A negative value means no opinion, whatever the priority: answers of -1 at priority 5
        // and 40 and 60 at priority 0 give 60.
        if (value < 0.0f) {
            continue;
        }
        const int priority = e->LayoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            best = value;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    return best;
}
} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Query(rect, axis, Quantity::Min, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // The minimum wins over a smaller preference: minimum 80 and preferred 50 give 80.
    return std::max(GetMinSize(rect, axis), Query(rect, axis, Quantity::Preferred, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Query(rect, axis, Quantity::Flexible, 0.0f);
}

bool LayoutUtility::TakesPartInLayout(const RectTransform& rect) {
    if (!rect.gameObject().ActiveInHierarchy()) {
        return false;
    }
    auto* element = rect.GetComponent<LayoutElement>();
    // A disabled LayoutElement has no say, so its ignoreLayout flag does not take the object out.
    return element == nullptr || !element->IsActiveAndEnabled() || !element->ignoreLayout;
}

} // namespace Engine
