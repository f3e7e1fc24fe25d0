#pragma once
// Canvas: the root of an interface drawn over the scene in screen space.
//
// The canvas's rectangle is the screen's clear area (see Ui::ClearArea) in canvas units: with the 1080 x 1920
// portrait reference resolution and a window of another size, one canvas unit becomes `ScaleFactor()` pixels,
// blended between matching the width (0) and the height (1) on a logarithmic scale, so a
// layout authored for the reference looks the same on any portrait screen.
//
//   auto& canvasObject = Ui::CreateCanvas("Canvas");        // Canvas + RectTransform
//   auto& button = Ui::CreateElement("Claim", canvasObject);  // a child rectangle
//
// Canvases draw in increasing sortingOrder (creation order for equal ones), each back to front
// in tree order. A Canvas below another canvas is an ordinary element of the outer one.

#include "engine/math/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class RectTransform;

class Canvas : public UiBehaviour {
public:
    static constexpr Vector2 DefaultReferenceResolution{1080.0f, 1920.0f};

    Vector2 referenceResolution = DefaultReferenceResolution;
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    // A root canvas covers Ui::ClearArea: the safe area, less the ads banner's strip along its
    // bottom, so controls anchored to its edges stay clear of both. Overlays that belong over
    // the banner or under a notch turn these off.
    bool keepClearOfSafeArea = true;
    bool keepClearOfBanner = true;

    // Screen pixels per canvas unit for the current screen size.
    [[nodiscard]] float ScaleFactor() const;
    [[nodiscard]] static float ScaleFactorFor(Vector2 screenSize, Vector2 reference, float match);
    // No Canvas above it.
    [[nodiscard]] bool IsRoot() const;
    // Sizes a root canvas to the screen (its RectTransform and Transform). The interface pass
    // calls it every frame; call it after changing the screen size to read rectangles at once.
    void Apply();

    [[nodiscard]] Canvas* AsCanvas() override { return this; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
