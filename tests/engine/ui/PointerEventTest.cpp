/*
 * Plays pointer input on small canvases and checks which object receives which event, and in what
 * order. Handler components append strings such as "down:Panel" to a log owned by the fixture, and
 * the tests compare that log after a tap, a drag or a separate press, move and release. Other
 * tests query the raycast directly, or build the draw list to see how masks and group alpha reach
 * the rendered output. Offsets are screen pixels from the centre of the screen.
 */
#include "UiFixture.h"

#include "engine/input/ScreenPoints.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerTrigger.h"

namespace Engine::Testing {
namespace {

// Writes every pointer event it gets as "event:object".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Borrowed from the fixture and written to without a null check, so it must be set before the
    // first pointer event. Record() does this.
    std::vector<std::string>* log = nullptr;
    bool handlesDrag = true;
    void OnPointerDown(PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(PointerEventData& e) override { Add("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Add("beginDrag", e); }
    void OnDrag(PointerEventData& e) override { Add("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Add("endDrag", e); }

private:
    // Logs the name of the object that holds this component, not of the graphic that was hit. The
    // two differ when an event bubbles up from a child.
    void Add(const char* what, const PointerEventData&) {
        log->push_back(std::string(what) + ":" + gameObject().name);
    }
};

// Takes presses and clicks only (no drags).
class ClickOnly : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back("down:" + gameObject().name); }
    void OnPointerUp(PointerEventData&) override { log->push_back("up:" + gameObject().name); }
    void OnPointerClick(PointerEventData&) override { log->push_back("click:" + gameObject().name); }
};

// GoogleTest makes a new fixture for each test, so the log starts empty. Tests that loop over
// several cases have to clear it themselves.
class PointerTest : public UiTest {
protected:
    Recorder& Record(GameObject& go) {
        auto& r = go.AddComponent<Recorder>();
        r.log = &log;
        return r;
    }
    std::vector<std::string> log;
};

TEST_F(PointerTest, DragDeliversEventsInOrderAndNoClick) {
    auto& canvas = MakeCanvas();
    auto& panel = MakeImage(canvas, "Panel", {400, 400});
    Record(panel.gameObject());
    // The 100 pixels lie well past the drag threshold of 10. The two steps give two drag events,
    // with beginDrag before the first, and endDrag arrives before up. Since a drag took place, no
    // click follows.
    Drag(Centre, Centre + Vector2{100, 0}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"down:Panel", "beginDrag:Panel", "drag:Panel", "drag:Panel",
                                             "endDrag:Panel", "up:Panel"}));
}

// The threshold is 10 pixels here. A move of 5 still clicks. A move of 40 does not, although the
// pointer is still over the 300 wide button, so the distance alone cancels the click. A release
// 400 pixels above is off the button, yet the button that was pressed still gets its up event.
TEST_F(PointerTest, ClickNeedsTheReleaseOverThePressedObjectWithinTheThreshold) {
    const struct {
        const char* name;
        Vector2 releaseOffset;
        std::vector<std::string> expected;
    } cases[] = {
        {"tap", {0, 0}, {"down:Button", "up:Button", "click:Button"}},
        {"jitter below threshold", {5, 0}, {"down:Button", "up:Button", "click:Button"}},
        {"moved beyond threshold", {40, 0}, {"down:Button", "up:Button"}},
        {"released elsewhere", {0, 400}, {"down:Button", "up:Button"}},
    };
    auto& canvas = MakeCanvas();
    auto& button = MakeImage(canvas, "Button", {300, 200});
    button.gameObject().AddComponent<ClickOnly>().log = &log;
    for (const auto& c : cases) {
        // One button serves all the cases, so the events of the previous case must go first.
        log.clear();
        Press(Centre);
        MoveTo(Centre + c.releaseOffset);
        Release(Centre + c.releaseOffset);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(PointerTest, DragThresholdScalesWithTheScreen) {
    EXPECT_NEAR(EventSystem::DragThreshold(), 10.0f, 1e-4f);
    // Half the size in both directions halves the threshold, from 10 pixels to 5.
    Screen::SetSize(540, 960);
    EXPECT_NEAR(EventSystem::DragThreshold(), 5.0f, 1e-4f);
}

TEST_F(PointerTest, EventsBubbleToTheNearestHandlerUpTheChain) {
    auto& canvas = MakeCanvas();
    auto& row = MakeImage(canvas, "Row", {400, 100});
    Record(row.gameObject());
    // It lies on top of the row at the point tapped, so it is what the raycast finds first. The
    // events then climb to its parent, which is why the log names Row.
    MakeImage(row.gameObject(), "Icon", {50, 50}); // no handler of its own
    Tap(Centre);
    EXPECT_EQ(log, (std::vector<std::string>{"down:Row", "up:Row", "click:Row"}));
}

TEST_F(PointerTest, TriggerStreamsTapsOnAPlainGraphic) {
    auto& canvas = MakeCanvas();
    auto& text = MakeImage(canvas, "NoThanks", {300, 80});
    auto& trigger = text.gameObject().AddComponent<PointerTrigger>();
    std::vector<Vector2> clicks;
    // The lambda holds clicks by reference, so the subscription must not deliver anything after
    // that vector is gone. It is disposed at the end of the test for that reason.
    auto sub = trigger.OnPointerClickAsObservable().Subscribe(
        [&](const PointerEventData& e) { clicks.push_back(e.position); });
    Tap(Centre + Vector2{100, 0});
    // The graphic is 80 high and reaches only 40 pixels above the centre, so this tap at 300 must
    // add nothing. The first tap, 100 to the right, is within its half width of 150.
    Tap(Centre + Vector2{0, 300}); // outside
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], Centre + Vector2(100, 0));
    sub.Dispose();
}

TEST_F(PointerTest, TopmostRaycastTargetWins) {
    const struct {
        bool topIsTarget;
        bool groupBlocks;
        const char* expectedClick;
    } cases[] = {{true, true, "click:Top"}, {false, true, "click:Bottom"}, {true, false, "click:Bottom"}};
    for (const auto& c : cases) {
        // Each case builds its own canvas. Objects left from the case before could take the tap
        // and spoil the log.
        FrameLoop::ResetAll();
        log.clear();
        auto& canvas = MakeCanvas();
        Record(MakeImage(canvas, "Bottom", {400, 400}).gameObject());
        auto& holder = MakeRect(canvas, "Holder", {400, 400});
        // The flag acts on the graphics below the group. When it is false, Top is passed over
        // although its own raycastTarget is true, and the tap falls through to Bottom.
        holder.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = c.groupBlocks;
        auto& top = MakeImage(holder.gameObject(), "Top", {200, 200});
        top.raycastTarget = c.topIsTarget;
        Record(top.gameObject());
        Tap(Centre);
        // A tap logs down, up and click in that order, so the click is entry 2. The assertion also
        // keeps that index in range.
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[2], c.expectedClick);
    }
}

TEST_F(PointerTest, HigherSortingOrderCanvasIsOnTop) {
    auto& overlay = MakeCanvas();
    overlay.name = "Overlay";
    // Set above the other canvas, which keeps its default order. Creation order alone would put
    // the later canvas on top, and Screen covers everything.
    overlay.GetComponent<Canvas>()->sortingOrder = 10;
    Record(MakeImage(overlay, "Popup", {200, 200}).gameObject());
    auto& main = MakeCanvas(); // created later, drawn first
    Record(MakeImage(main, "Screen", {1080, 1920}).gameObject());
    Tap(Centre);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2], "click:Popup");
    const auto hits = EventSystem::RaycastAll(Centre);
    ASSERT_EQ(hits.size(), 2u);
    // Hits are listed from the topmost down, so the full-screen image comes second, behind Popup.
    EXPECT_EQ(hits[1].gameObject->name, "Screen");
}

TEST_F(PointerTest, TapByNameFindsTheElementCentre) {
    Screen::SetSize(540, 960);
    auto& canvas = MakeCanvas();
    auto& image = MakeImage(canvas, "Claim", {200, 100}, {100, 200});
    const auto point = ScreenPoints::Resolve(image.gameObject());
    ASSERT_TRUE(point.has_value());
    // The screen's centre is at 270, 480, and the element's offset of 100, 200 shrinks by the same
    // scale to 50, 100.
    EXPECT_NEAR(point->x, 270 + 50, 1e-3f); // canvas scale 0.5
    EXPECT_NEAR(point->y, 480 + 100, 1e-3f);
    // An object created outside the canvas has no point to tap, and the result is an empty
    // optional.
    EXPECT_FALSE(ScreenPoints::Resolve(World::CreateGameObject("Elsewhere")).has_value());
}

TEST_F(PointerTest, GraphicOnAPlainObjectGetsARectangle) {
    auto& canvas = MakeCanvas();
    auto& go = World::CreateGameObject("Plain", &canvas.transform());
    // The test never adds a RectTransform itself; it comes with the graphic. The new rectangle is
    // 100 wide and centred on its parent, so the tap at the centre finds it.
    auto& image = go.AddComponent<Image>();
    EXPECT_NE(go.GetComponent<RectTransform>(), nullptr);
    EXPECT_NEAR(image.rectTransform().Width(), 100, 1e-4f);
    Record(go);
    Tap(Centre);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(PointerTest, MaskClipsRaycastsAndDrawing) {
    auto& canvas = MakeCanvas();
    auto& viewport = MakeImage(canvas, "Viewport", {200, 200});
    // Keeps the viewport out of the hits, so the counts below concern Wide alone. It still clips.
    viewport.raycastTarget = false;
    viewport.gameObject().AddComponent<Mask>().showMaskGraphic = false;
    auto& wide = MakeImage(viewport.gameObject(), "Wide", {800, 100});

    const auto hitsAt = [](Vector2 p) {
        return EventSystem::RaycastAll(p);
    };
    ASSERT_EQ(hitsAt(Centre).size(), 1u);
    EXPECT_EQ(hitsAt(Centre)[0].gameObject, &wide.gameObject());
    // Wide reaches 400 pixels to each side of the centre, but the viewport only 100, so a point at
    // 300 is cut off by the mask.
    EXPECT_TRUE(hitsAt(Centre + Vector2{300, 0}).empty()); // inside Wide, outside the mask

    UiDrawList list;
    Ui::BuildDrawList(list);
    // The masked content is bracketed by a begin and an end command. The stencil depth is 1 for
    // the triangles between them and back to 0 at the end. The viewport's own image is hidden, yet
    // it still opens the mask.
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].kind, UiDrawKind::BeginMask);
    EXPECT_FALSE(list.commands[0].showMaskGraphic);
    EXPECT_EQ(list.commands[1].kind, UiDrawKind::Triangles);
    EXPECT_EQ(list.commands[1].stencilDepth, 1);
    EXPECT_EQ(list.commands[2].kind, UiDrawKind::EndMask);
    EXPECT_EQ(list.commands[2].stencilDepth, 0);
}

TEST_F(PointerTest, CanvasGroupAlphaMultipliesIntoTheDrawList) {
    auto& canvas = MakeCanvas();
    auto& outer = MakeRect(canvas, "Outer", {400, 400});
    outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& inner = MakeRect(outer.gameObject(), "Inner", {400, 400});
    inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& image = MakeImage(inner.gameObject(), "Image", {100, 100});
    image.color = Color{1, 0, 0, 0.8f};
    MakeImage(canvas, "Sibling", {100, 100}, {300, 0});

    UiDrawList list;
    Ui::BuildDrawList(list);
    // Two images give four vertices each, in drawing order: 0 to 3 belong to Image and 4 to 7 to
    // Sibling.
    ASSERT_EQ(list.vertices.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        // Nested groups multiply with the image's own alpha: 0.5 * 0.5 * 0.8 = 0.2. The red
        // channel is left alone, and Sibling, outside both groups, keeps its full alpha.
        EXPECT_NEAR(list.vertices[static_cast<std::size_t>(i)].color.a, 0.2f, 1e-5f);
        EXPECT_NEAR(list.vertices[static_cast<std::size_t>(i)].color.r, 1.0f, 1e-5f);
        EXPECT_NEAR(list.vertices[static_cast<std::size_t>(i) + 4].color.a, 1.0f, 1e-5f);
    }
    // Screen pixels: the image sits at the centre of the screen.
    EXPECT_NEAR(list.vertices[0].position.x, 490, 1e-3f);
    // Vertex 0 is the lower left corner: 540 - 50 = 490 and 960 - 50 = 910.
    EXPECT_NEAR(list.vertices[0].position.y, 910, 1e-3f);
    // Both plain-colour quads batch into one command.
    ASSERT_EQ(list.commands.size(), 1u);
    // Two quads of two triangles each need 2 * 6 = 12 indices. The differing colours do not split
    // the batch, since they are stored per vertex.
    EXPECT_EQ(list.commands[0].indexCount, 12u);
}

} // namespace
} // namespace Engine::Testing
