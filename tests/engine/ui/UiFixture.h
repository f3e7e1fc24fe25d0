#pragma once
// Shared helpers of the interface tests: a canvas on the 1080 x 1920 headless screen (one
// canvas unit is one pixel, the canvas centre is (540, 960)), elements, and pointer gestures
// through injected input.

#include "tests/support/engine/EngineTest.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

#include <string>
#include <vector>

namespace Engine::Testing {

class UiTest : public EngineTest {
protected:
    static constexpr Vector2 Centre{540, 960};

    GameObject& MakeCanvas() { return Ui::CreateCanvas("Canvas"); }

    // A centred element of `size` at `position` (anchored to the parent's centre).
    static RectTransform& MakeRect(GameObject& parent, const std::string& name, Vector2 size,
                                   Vector2 position = {0, 0}) {
        GameObject& go = Ui::CreateElement(name, parent);
        auto& rt = *go.GetComponent<RectTransform>();
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(position);
        return rt;
    }
    static Image& MakeImage(GameObject& parent, const std::string& name, Vector2 size,
                            Vector2 position = {0, 0}) {
        return MakeRect(parent, name, size, position).gameObject().AddComponent<Image>();
    }

    void Press(Vector2 p) {
        Input::InjectPointer(p, true);
        Step();
    }
    void MoveTo(Vector2 p) {
        Input::InjectPointer(p, true);
        Step();
    }
    void Release(Vector2 p) {
        Input::InjectPointer(p, false);
        Step();
    }
    using EngineTest::Drag; // the base's Drag over seconds stays usable beside this one
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        Release(to);
    }
};

// World rectangle of an element as (x, y, width, height) in screen pixels.
inline UiRect ScreenRectOf(const RectTransform& rt) {
    const auto c = rt.WorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

inline void ExpectRectNear(const UiRect& actual, const UiRect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

} // namespace Engine::Testing
