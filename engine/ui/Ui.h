#pragma once
// Ui: the interface pass and the entry points the renderer and tests use.
//
// Every frame (after Update, see EventSystem) the pass sizes root canvases to the screen,
// rebuilds automatic layout, brings rectangles and transforms in line and then processes the
// pointer. The renderer calls BuildDrawList once per frame to get what to draw:
//
//   UiDrawList list;
//   Ui::BuildDrawList(list);      // back to front; masks as stencil commands
//   std::vector<WorldLabelDraw> labels;
//   WorldLabel::CollectDraws(labels); // 3D labels' glyph quads (after BuildDrawList)
//
// Scene builders make interface objects with CreateCanvas / CreateElement (layer "UI", with a
// RectTransform), then add Image, Label, Button and the rest.

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

#include <string>
#include <vector>

namespace Engine {

class Canvas;
class Graphic;
class RectTransform;

// A graphic as this frame draws it, for layout checks (TextFit). Rectangles are axis-aligned
// boxes in screen pixels; pointers are valid until the end of the frame.
struct UiDrawnGraphic {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* rootCanvas = nullptr;
    int drawOrder = 0;    // back to front
    float alpha = 0.0f;   // enclosing canvas groups x colour x tint
    float scale = 1.0f;   // screen pixels per canvas unit
    UiRect rect;          // the element's rectangle
    UiRect ink;           // what it draws (the glyph quads of a label, the image's geometry)
    bool clipped = false; // inside a mask: `clip` is the enclosing masks' intersection
    UiRect clip;
};

struct UiRaycastHit {
    GameObject* gameObject = nullptr; // valid until the end of the frame
    Graphic* graphic = nullptr;
    // Position in draw order (higher is drawn later, on top).
    int drawOrder = 0;
};

class Ui {
public:
    // A root object with a Canvas and a RectTransform on the UI layer.
    static GameObject& CreateCanvas(std::string name);
    // A child object with a RectTransform on the UI layer.
    static GameObject& CreateElement(std::string name, GameObject& parent);

    // The interface pass without the pointer: canvas sizes, layout, rectangles.
    static void UpdateLayout();
    // Layout of one subtree now (after changing texts or children, to read sizes in the same frame).
    static void RebuildLayout(RectTransform& root);

    // Runs the layout pass, then fills `out` (cleared first) with this frame's interface.
    static void BuildDrawList(UiDrawList& out);

    // Every graphic this frame draws, back to front, after the layout pass and with glyphs
    // rasterised (as BuildDrawList): those with something to draw and not hidden by a mask's
    // showMaskGraphic, whatever their alpha.
    [[nodiscard]] static std::vector<UiDrawnGraphic> DrawnGraphics();

    // Graphics under a screen point that take the pointer, topmost first: raycast targets in
    // active canvases, inside every enclosing mask, not under a group that stops raycasts.
    // With updateLayout false it reuses this frame's pass (the event system, right after it).
    [[nodiscard]] static std::vector<UiRaycastHit> RaycastGraphics(Vector2 screenPoint,
                                                                   bool updateLayout = true);

    // Screen pixels per canvas unit of the root canvas above `object` (1 outside any canvas).
    [[nodiscard]] static float CanvasScaleOf(const GameObject& object);

    // The strip the ads layer's banner covers along the bottom of the safe area, in canvas units
    // of the reference resolution (0 while no banner shows). The ads layer reports it.
    static void SetBannerHeight(float referenceUnits);
    [[nodiscard]] static float BannerHeight();
    // The part of the screen interface controls keep to, in pixels: Screen::SafeArea(), less the
    // banner strip along its bottom when `belowBanner` is false. Root canvases size themselves to
    // it (see Canvas::keepClearOfSafeArea), so a control anchored to a canvas's bottom edge sits
    // above the banner and clear of notches on every screen.
    [[nodiscard]] static ScreenRect ClearArea(bool clearOfSafeArea = true, bool clearOfBanner = true);

    static void Reset();

private:
    friend class Canvas;
    static void RegisterCanvas(Canvas& canvas);
    static void UnregisterCanvas(Canvas& canvas);
};

} // namespace Engine
