/*
 * Fits a root canvas to the clear part of the screen. Awake makes sure there is a RectTransform
 * and applies the fit once; enabling registers the canvas with Ui and installs the event system,
 * and disabling unregisters it.
 */
#include "Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

#include <cmath>

namespace Engine {

float Canvas::ScaleFactorFor(Vector2 screenSize, Vector2 reference, float match) {
    // Blend in log space, so a screen twice as wide and half as high keeps the scale at 1
    // when matching half way.
    const float logWidth = std::log2(screenSize.x / reference.x);
    const float logHeight = std::log2(screenSize.y / reference.y);
    // For a 2160 x 1920 screen and a 1080 x 1920 reference the logs are 1 and 0; a match of 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(Math::Lerp(logWidth, logHeight, Math::Clamp01(match)));
}

float Canvas::ScaleFactor() const {
    return ScaleFactorFor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
                          referenceResolution, matchWidthOrHeight);
}

bool Canvas::IsRoot() const {
    for (const Transform* t = transform().Parent(); t != nullptr; t = t->Parent()) {
        if (t->gameObject().GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

void Canvas::Apply() {
    if (!IsRoot()) {
        return;
    }
    auto* rt = GetComponent<RectTransform>();
    if (rt == nullptr) {
        rt = &gameObject().AddComponent<RectTransform>();
    }
    const float scale = ScaleFactor();
    const ScreenRect area = Ui::ClearArea(keepClearOfSafeArea, keepClearOfBanner);
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    // Divided by the scale because the local scale set below multiplies it back: an area of 2160 x
    // 3840 pixels at scale 2 becomes 1080 x 1920 units.
    rt->sizeDelta = Vector2{area.width, area.height} / scale;
    Transform& t = transform();
    // The pivot is the centre, so the position has to be the middle of the area, not its corner.
    t.SetPosition({area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0.0f});
    t.SetRotation(Quaternion{1, 0, 0, 0});
    t.SetLocalScale({scale, scale, scale});
}

void Canvas::Awake() {
    if (GetComponent<RectTransform>() == nullptr) {
        gameObject().AddComponent<RectTransform>();
    }
    Apply();
}

void Canvas::OnEnable() {
    Ui::RegisterCanvas(*this);
    EventSystem::Ensure();
}

void Canvas::OnDisable() {
    Ui::UnregisterCanvas(*this);
}

} // namespace Engine
