// The interface pass of a full screen: about 200 elements (a header, a grid of buttons with
// labels, a scroll list of 50 rows laid out by a vertical group), with a finger dragging the
// list. Measures the CPU time of the layout and pointer pass per frame, and separately the
// draw list the renderer asks for.

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Ui.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Engine;

RectTransform& Element(GameObject& parent, const std::string& name, Vector2 size, Vector2 position = {0, 0}) {
    auto& rt = *Ui::CreateElement(name, parent).GetComponent<RectTransform>();
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return rt;
}

Label& AddLabel(GameObject& parent, const std::string& text) {
    auto& rt = Element(parent, "Label", {0, 0});
    rt.Stretch();
    auto& label = rt.gameObject().AddComponent<Label>();
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    label.SetText(text);
    return label;
}

// Returns the number of interface objects built.
int BuildScreen() {
    GameObject& canvas = Ui::CreateCanvas("Canvas");
    auto& header = Element(canvas, "Header", {1080, 200}, {0, 860});
    header.gameObject().AddComponent<Image>();
    AddLabel(header.gameObject(), "Shop");
    for (int i = 0; i < 16; ++i) {
        auto& tile = Element(
            canvas, "Tab" + std::to_string(i), {120, 80},
            {-450.0f + 130.0f * static_cast<float>(i % 8), 700.0f - 90.0f * static_cast<float>(i / 8)});
        tile.gameObject().AddComponent<Image>();
        tile.gameObject().AddComponent<Button>();
        AddLabel(tile.gameObject(), "Tab " + std::to_string(i));
    }
    auto& view = Element(canvas, "Scroll View", {1000, 1200}, {0, -250});
    view.gameObject().AddComponent<Image>();
    view.gameObject().AddComponent<Mask>();
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    auto& content = Element(view.gameObject(), "Content", {0, 0});
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 0};
    auto& column = content.gameObject().AddComponent<VerticalLayoutGroup>();
    column.spacing = 10;
    column.padding = {10, 10, 10, 10};
    column.childForceExpandHeight = false;
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = content;
    for (int i = 0; i < 50; ++i) {
        auto& row = Element(content.gameObject(), "Row" + std::to_string(i), {0, 140});
        row.gameObject().AddComponent<Image>();
        row.gameObject().AddComponent<Button>();
        row.gameObject().AddComponent<LayoutElement>().preferredHeight = 140;
        Element(row.gameObject(), "Icon", {100, 100}, {-400, 0}).gameObject().AddComponent<Image>();
        AddLabel(row.gameObject(), "Item number " + std::to_string(i) + " - 1,200 coins");
    }
    return static_cast<int>(World::ObjectCount());
}

void BM_UiLayoutAndEvents(benchmark::State& state) {
    FrameLoop::ResetAll();
    const int objects = BuildScreen();
    EventSystem::Ensure();
    Ui::UpdateLayout();
    float y = 700;
    bool down = false;
    for (auto _ : state) {
        // A finger drags the list up and down, pressing again every 60 frames.
        y = y > 1100 ? 700 : y + 8;
        down = y > 700;
        Input::InjectPointer({540, y}, down);
        Input::BeginFrame();
        EventSystem::Process(); // the layout pass, then the pointer
    }
    state.counters["objects"] = objects;
    FrameLoop::ResetAll();
}
BENCHMARK(BM_UiLayoutAndEvents)->Unit(benchmark::kMicrosecond);

void BM_UiBuildDrawList(benchmark::State& state) {
    FrameLoop::ResetAll();
    BuildScreen();
    UiDrawList list;
    Ui::BuildDrawList(list);
    for (auto _ : state) {
        Ui::BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    FrameLoop::ResetAll();
}
BENCHMARK(BM_UiBuildDrawList)->Unit(benchmark::kMicrosecond);

} // namespace
