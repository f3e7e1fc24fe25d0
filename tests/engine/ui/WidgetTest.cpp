/*
 * Builds buttons, sliders, scroll views and a 3D push button on the headless screen, works them
 * with injected pointer gestures and checks the state they are left in. A gesture helper injects
 * the pointer and steps a frame, so the expectation after it reads what the widgets made of that
 * frame. The scroll tests go through MakeScroll, which also sets the content pointer they read and
 * so has to run first. The two table-driven tests reset the frame loop at the top of each case and
 * build their objects anew.
 */
#include "UiFixture.h"

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/input/ScreenPoints.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PushButton3D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace Engine::Testing {
namespace {

// The group sits on the panel and the button on its child, so the third case shows that a group
// above the button is enough to disable it. Panel and button are both centred, which puts Centre
// on the button.
TEST_F(UiTest, ButtonClicksOnlyWhileInteractable) {
    const struct {
        const char* name;
        bool interactable;
        bool groupInteractable;
        int expectedClicks;
        Color expectedTint;
    } cases[] = {{"interactable", true, true, 1, Color::White},
                 {"not interactable", false, true, 0, Color{0.78f, 0.78f, 0.78f, 0.5f}},
                 {"group not interactable", true, false, 0, Color{0.78f, 0.78f, 0.78f, 0.5f}}};
    for (const auto& c : cases) {
        FrameLoop::ResetAll();
        auto& canvas = MakeCanvas();
        auto& panel = MakeRect(canvas, "Panel", {600, 600});
        panel.gameObject().AddComponent<CanvasGroup>().interactable = c.groupInteractable;
        auto& image = MakeImage(panel.gameObject(), "Claim", {300, 120});
        auto& button = image.gameObject().AddComponent<Button>();
        button.interactable = c.interactable;
        int clicks = 0;
        auto sub = button.OnClickAsObservable().Subscribe([&] { ++clicks; });
        Press(Centre);
        // The pressed look is checked for the live button alone; a disabled one is judged by its
        // click count and by the tint it has after the release.
        if (c.expectedClicks > 0) {
            EXPECT_TRUE(button.IsPressed()) << c.name;
            EXPECT_EQ(image.tint, button.pressedColor) << c.name;
        }
        Release(Centre);
        EXPECT_EQ(clicks, c.expectedClicks) << c.name;
        EXPECT_EQ(image.tint, c.expectedTint) << c.name;
        // The callback holds a reference to this pass's click counter, so the subscription ends
        // before the counter goes out of scope.
        sub.Dispose();
    }
}

TEST_F(UiTest, SliderFollowsThePointer) {
    auto& canvas = MakeCanvas();
    auto& slider = MakeRect(canvas, "Gauge", {400, 40}).gameObject().AddComponent<Slider>();
    auto& fillArea = MakeRect(slider.gameObject(), "Fill Area", {0, 0});
    fillArea.Stretch();
    auto& fill = MakeImage(fillArea.gameObject(), "Fill", {0, 0});
    // With no size of its own the fill is exactly as wide as the span between its anchors, so its
    // width follows the value: 400 at 1.0 and 200 at 0.5.
    fill.rectTransform().sizeDelta = {0, 0};
    slider.fillRect = fill.rectTransform();
    auto& handleArea = MakeRect(slider.gameObject(), "Handle Area", {0, 0});
    handleArea.Stretch();
    auto& handle = MakeImage(handleArea.gameObject(), "Handle", {30, 60});
    slider.handleRect = handle.rectTransform();
    // Made last but moved to the front of the sibling order, so that it lies behind the fill and
    // the handle.
    MakeImage(slider.gameObject(), "Background", {400, 40}).transform().SetAsFirstSibling();
    std::vector<float> values;
    auto sub = slider.OnValueChangedAsObservable().Subscribe([&](float v) { values.push_back(v); });

    // The gauge spans x 340..740.
    Press({440, 960});
    // The press alone sets the value, before any drag: (440 - 340) / 400 = 0.25.
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
    MoveTo({640, 960}); // beyond the drag threshold: a drag
    EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);
    // x 900 lies 160 past the right end, so the value stops at 1 and does not become 1.4.
    MoveTo({900, 960});
    Release({900, 960});
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    // Three entries for four gestures: the release at 900 leaves the value at 1 and reports
    // nothing.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    Ui::UpdateLayout();
    EXPECT_NEAR(fill.rectTransform().Width(), 400, 1e-3f);

    EXPECT_NEAR(handle.rectTransform().ScreenCenter().x, 740, 1e-3f);

    slider.SetValue(0.5f);
    Ui::UpdateLayout();
    EXPECT_NEAR(fill.rectTransform().Width(), 200, 1e-3f);
    EXPECT_NEAR(handle.rectTransform().ScreenCenter().x, 540, 1e-3f);
    // The handle moves with the value but keeps its 30 units, unlike the fill, which is resized.
    EXPECT_NEAR(handle.rectTransform().Width(), 30, 1e-3f);
    sub.Dispose();
}

class ScrollTest : public UiTest {
protected:
    // A 400 x 400 viewport (y 760..1160) over a 400 x 1000 content pinned to its top.
    ScrollRect& MakeScroll(ScrollRect::MovementType type) {
        auto& canvas = MakeCanvas();
        auto& view = MakeImage(canvas, "Scroll View", {400, 400});
        auto& scroll = view.gameObject().AddComponent<ScrollRect>();
        auto& content = MakeRect(view.gameObject(), "Content", {400, 1000});
        // Anchored across the full width at the top edge, so sizeDelta now means 0 extra width and
        // 1000 height, and the 400 set above has to be replaced. With the pivot on the top edge,
        // anchored y is the distance scrolled: 0 at the top, 1000 - 400 = 600 at the bottom.
        content.anchorMin = {0, 1};
        content.anchorMax = {1, 1};
        content.pivot = {0.5f, 1};
        content.sizeDelta = {0, 1000};
        content.SetAnchoredPosition({0, 0});
        scroll.content = content;
        scroll.horizontal = false;
        scroll.movementType = type;
        content_ = &content;
        return scroll;
    }
    // Set by MakeScroll; null until a test has called it.
    RectTransform* content_ = nullptr;
};

TEST_F(ScrollTest, ClampedContentNeverLeavesTheViewport) {
    auto& scroll = MakeScroll(ScrollRect::MovementType::Clamped);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1.0f, 1e-4f); // at the top
    // The pointer ends at y 2460, outside both viewport and screen, and the drag still carries the
    // content to its limit.
    Drag(Centre, Centre + Vector2{0, 1500}, 5);              // far past the bottom of the content
    EXPECT_NEAR(content_->AnchoredPosition().y, 600, 1e-3f);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 0.0f, 1e-4f);
    // A second's worth of frames after the release shows that inertia does not push the content
    // past the limit either.
    Step(60);
    EXPECT_NEAR(content_->AnchoredPosition().y, 600, 1e-3f);
    Drag(Centre, Centre - Vector2{0, 1500}, 5);
    EXPECT_NEAR(content_->AnchoredPosition().y, 0, 1e-3f);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1.0f, 1e-4f);
}

TEST_F(ScrollTest, ElasticContentSpringsBackAndInertiaCarriesOn) {
    auto& scroll = MakeScroll(ScrollRect::MovementType::Elastic);
    Drag(Centre, Centre - Vector2{0, 200}, 4); // pulled down past the top
    const float pulled = content_->AnchoredPosition().y;
    // Content moves less than the 200 units the pointer travelled, yet clearly leaves its range;
    // Clamped would hold it at 0.
    EXPECT_LT(pulled, -10.0f);
    EXPECT_GT(pulled, -200.0f); // resisted
    Step(60);
    EXPECT_NEAR(content_->AnchoredPosition().y, 0, 0.5f);

    // A quick flick inside the range keeps moving after release, then stops.
    Drag(Centre, Centre + Vector2{0, 120}, 2);
    const float released = content_->AnchoredPosition().y;
    Step(5);
    EXPECT_GT(content_->AnchoredPosition().y, released + 1.0f);
    Step(300);
    // An exact zero: the velocity has to end and not merely fade towards nothing.
    EXPECT_EQ(scroll.Velocity(), Vector2(0, 0));
    EXPECT_LE(content_->AnchoredPosition().y, 600.5f);

    scroll.SetNormalizedPosition({0, 0.5f});
    // Half of the 600 unit range.
    EXPECT_NEAR(content_->AnchoredPosition().y, 300, 1e-3f);
}

TEST_F(ScrollTest, ButtonInsideTheContentLosesItsPressWhenTheViewScrolls) {
    auto& scroll = MakeScroll(ScrollRect::MovementType::Clamped);
    (void)scroll;
    auto& row = MakeImage(content_->gameObject(), "Row", {400, 100});
    // Both anchors on the top centre of the content keep the row at 400 x 100. 200 below the
    // content's top, at y 1160, is y 960, so the drag from Centre starts on the button.
    row.rectTransform().anchorMin = row.rectTransform().anchorMax = {0.5f, 1};
    row.rectTransform().SetAnchoredPosition({0, -200});
    auto& button = row.gameObject().AddComponent<Button>();
    int clicks = 0;
    auto sub = button.OnClickAsObservable().Subscribe([&] { ++clicks; });
    Drag(Centre, Centre + Vector2{0, 100}, 3);
    // The row rises with the pointer and is under it again at the release, so it is the scrolling
    // that cancels the click, not a release elsewhere.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_GT(content_->AnchoredPosition().y, 50.0f);
    Step(120);                               // let inertia settle
    Tap(row.rectTransform().ScreenCenter()); // where the row is now
    EXPECT_EQ(clicks, 1);
    sub.Dispose();
}

// Keeps the names of the reported buttons in order, so a press reported twice would show as two
// entries.
class KeyListener : public Component, public IPushButtonListener {
public:
    std::vector<std::string> pressed;
    void OnPushButton(const PushButtonMessage& m) override { pressed.push_back(m.button->name); }
};

TEST_F(UiTest, PushButtonReportsPressesThroughThePhysicsRay) {
    const struct {
        const char* name;
        int layer;
        bool uiInFront;
        std::vector<std::string> expected;
    } cases[] = {{"pressed", Layers::Default, false, {"Key5"}},
                 {"ignore raycast layer", Layers::IgnoreRaycast, false, {}},
                 {"interface in front", Layers::Default, true, {}}};
    for (const auto& c : cases) {
        FrameLoop::ResetAll();
        auto& cameraObject = World::CreateGameObject("Main Camera");
        cameraObject.SetTag(Camera::MainCameraTag);
        cameraObject.AddComponent<Camera>();
        cameraObject.transform().SetPosition({0, 0, -10});
        auto& keypad = World::CreateGameObject("Keypad").AddComponent<KeyListener>();
        auto& key = World::CreateGameObject("Key5");
        key.SetLayer(c.layer);
        key.AddComponent<BoxCollider>();
        // The cap is a child without a collider: pushing it in moves what is seen, while the
        // collider on the key stays where the ray finds it.
        auto& cap = World::CreateGameObject("Cap", &key.transform());
        auto& push = key.AddComponent<PushButton3D>();
        push.listener = keypad;
        push.pushTarget = cap.transform();
        if (c.uiInFront) {
            // A plain image over the whole screen, with no button on it, is enough to keep the
            // press from the key.
            MakeImage(MakeCanvas(), "Overlay", {1080, 1920});
        }
        // The tap point is resolved in all three cases, also where the press will not get through,
        // so a blocked case cannot pass by pressing beside the key.
        const auto tapPoint = ScreenPoints::Resolve(key);
        ASSERT_TRUE(tapPoint.has_value());
        EXPECT_NEAR(glm::length(*tapPoint - Centre), 0.0f, 1e-2f);
        Press(Centre);
        EXPECT_EQ(keypad.pressed, c.expected) << c.name;
        if (!c.expected.empty()) {
            EXPECT_TRUE(push.IsHeld());
            EXPECT_NEAR(cap.transform().LocalPosition().z, push.pushOffset.z, 1e-5f);
            const auto hits = EventSystem::RaycastAll(Centre);
            ASSERT_EQ(hits.size(), 1u);
            // The camera stands at z -10 and the front of the unit box at z -0.5, which is 9.5
            // away; the hit is expected 0.3 nearer, at about 9.2.
            EXPECT_NEAR(hits[0].distance, 9.5f - 0.3f, 0.05f);
        }
        Release(Centre);
        EXPECT_EQ(keypad.pressed.size(), c.expected.size()) << c.name; // once per press
        EXPECT_NEAR(cap.transform().LocalPosition().z, 0, 1e-5f);
    }
}

} // namespace
} // namespace Engine::Testing
