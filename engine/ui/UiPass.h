#pragma once
// Internal to engine/ui: what the interface pass in progress knows about an element, so layout
// queries during the pass need no component lookups.

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

struct UiPassAccess {
    static std::uint32_t& PassId(const RectTransform& r) { return r.passId_; }
    static int& PassNode(const RectTransform& r) { return r.passNode_; }
};

namespace UiDetail {
// The enabled layout elements of the element's object; false outside a layout pass (or for an
// element the pass does not cover).
bool PassElements(const RectTransform& rect, std::span<ILayoutElement* const>& out);
// The active children that take part in layout, in sibling order; false as above.
bool PassLayoutChildren(const RectTransform& rect, std::vector<RectTransform*>& out);
// A screen point in the local plane of an element whose local-to-world matrix is `m`
// (screen-space canvases look along +Z); nothing when the element is squashed flat.
std::optional<Vector2> ScreenToLocalPlane(const Matrix4& m, Vector2 screenPoint);
} // namespace UiDetail

} // namespace Engine
