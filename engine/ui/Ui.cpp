/*
 * Turns the object trees under the registered canvases into layout, draw commands and pointer
 * hits. Collect flattens the trees into one pre-order node array, RunLayoutPasses lays out a range
 * of it and fills in world matrices, and BuildDrawList, DrawnGraphics and RaycastGraphics then
 * read the same array. A single static State holds that array together with the canvas list and
 * scratch buffers, so each Collect replaces what the previous pass left, and node pointers must
 * not be kept across passes. Drawing walks the array upwards and hit testing walks it downwards,
 * so the graphic drawn last is hit first.
 */
#include "Ui.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPass.h"
#include "engine/ui/WorldLabel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace Engine {
namespace {
// One object of the flattened tree. Nodes lie in pre-order: a parent comes before its children,
// and the subtree of node i is exactly the range [i, end). The pointers do not own anything and
// hold only while the collected objects live.
struct Node {
    GameObject* go = nullptr;
    RectTransform* rt = nullptr;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    // -1 marks the node of a root canvas, whose world matrix comes from its Transform instead of a
    // parent node.
    int parent = -1;
    int end = 0;       // one past the last descendant
    int maskNode = -1; // nearest enclosing node with an active mask
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    float scale = 1.0f;
    // Stays identity until RunLayoutPasses has covered this node.
    Matrix4 world{1.0f};
    // Start and length of this node's runs in State::elements and State::controllers. The runs are
    // contiguous because Visit adds a node's own components before it descends to the children.
    int elementsBegin = 0;
    int elementsCount = 0;
    int controllersBegin = 0;
    int controllersCount = 0;
    bool ignoreLayout = false;
};

// The canvas list, banner height and reset flag outlive a pass. Nodes, elements and controllers
// are rebuilt by each Collect, while behaviours and mesh are scratch whose contents mean nothing
// between uses.
struct State {
    std::vector<Ref<Canvas>> canvases;
    std::vector<Node> nodes;
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers;
    std::vector<UiBehaviour*> behaviours; // scratch: the enabled components of one node
    UiMesh mesh;
    // Stamped on the rectangles a pass collects, so one carrying a different number was not
    // reached by the current pass.
    std::uint32_t passId = 1;
    bool layoutOpen = false; // node pointers are valid for layout queries
    float bannerHeight = 0.0f;
    bool resetRegistered = false;
};
State& S() {
    static State state;
    return state;
}

// Hooks Ui::Reset into the frame loop once. The functions that store lasting state, RegisterCanvas
// and SetBannerHeight, call it first.
void EnsureReset() {
    if (!S().resetRegistered) {
        S().resetRegistered = true;
        FrameLoop::RegisterReset([] { Ui::Reset(); });
    }
}

// Appends `go` and its active descendants to the node array. Alpha, the two group flags and the
// mask index arrive as the parent's accumulated values, are narrowed by this object's own
// components and are then handed to the children.
void Visit(GameObject& go, int parent, float alpha, bool blocks, bool interactable, int maskNode,
           float scale) {
    State& s = S();
    const int index = static_cast<int>(s.nodes.size());
    // Claiming the slot now keeps pre-order, but the data is gathered in a local copy and written
    // back by index: the recursion below can grow the vector and move its storage, which would
    // leave a reference dangling.
    s.nodes.emplace_back();
    Node n;
    n.go = &go;
    n.parent = parent;
    n.maskNode = maskNode;
    n.scale = scale;
    n.elementsBegin = static_cast<int>(s.elements.size());
    n.controllersBegin = static_cast<int>(s.controllers.size());
    for (Component* c : go.Components()) {
        if (c->IsDestroying()) {
            continue;
        }
        auto* ui = ComponentCast<UiBehaviour>(c);
        if (ui == nullptr) {
            continue;
        }
        // Handled before the Enabled() test, so a disabled RectTransform still gives the node its
        // rectangle. The first one found is stamped with the pass id and node index that PassNode
        // later checks.
        if (RectTransform* rt = ui->AsRectTransform()) {
            if (n.rt == nullptr) {
                n.rt = rt;
                UiPassAccess::PassId(*rt) = s.passId;
                UiPassAccess::PassNode(*rt) = index;
            }
            continue;
        }
        if (!ui->Enabled()) {
            continue;
        }
        s.behaviours.push_back(ui);
        // An enabled LayoutElement can take the object out of its parent's layout. Only
        // PassLayoutChildren looks at the flag; the object's own elements and controllers still
        // run.
        if (auto* le = ComponentCast<LayoutElement>(static_cast<Component*>(ui));
            le != nullptr && le->ignoreLayout) {
            n.ignoreLayout = true;
        }
        if (Graphic* g = ui->AsGraphic(); g != nullptr && n.graphic == nullptr) {
            n.graphic = g;
        }
        if (Mask* m = ui->AsMask(); m != nullptr && n.mask == nullptr) {
            n.mask = m;
        }
        // A group affects its own object as well as everything below. Alpha multiplies, so 0.5
        // inside 0.8 gives 0.4, and the flags can only turn from true to false on the way down.
        if (CanvasGroup* group = ui->AsCanvasGroup()) {
            alpha *= group->alpha;
            blocks = blocks && group->blocksRaycasts;
            interactable = interactable && group->interactable;
        }
        if (ILayoutElement* e = ui->AsLayoutElement()) {
            s.elements.push_back(e);
        }
        if (ILayoutController* lc = ui->AsLayoutController()) {
            s.controllers.push_back(lc);
        }
    }
    // Runs after the component loop so that `interactable` includes a CanvasGroup that sits later
    // in the component list than the behaviour being told.
    for (UiBehaviour* ui : s.behaviours) {
        ui->OnInterfacePass(interactable);
    }
    // The scratch list is shared by the whole recursion and must be empty before a child starts to
    // fill it.
    s.behaviours.clear();
    n.alpha = alpha;
    n.blocksRaycasts = blocks;
    n.elementsCount = static_cast<int>(s.elements.size()) - n.elementsBegin;
    n.controllersCount = static_cast<int>(s.controllers.size()) - n.controllersBegin;
    // A mask is drawn into the stencil with its graphic's mesh, so without a graphic it is dropped
    // here. Later code relies on this and uses `graphic` of a mask node without a check.
    if (n.mask != nullptr && n.graphic == nullptr) {
        n.mask = nullptr;
    }
    // Only the children are put inside this object's mask; the node's own maskNode stays the
    // enclosing one, so a mask never clips itself.
    const int childMask = n.mask != nullptr ? index : maskNode;
    s.nodes[static_cast<std::size_t>(index)] = n;
    const Transform& t = go.transform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        // An inactive or dying child is left out together with its whole subtree.
        if (child.ActiveSelf() && !child.IsDestroying()) {
            Visit(child, index, alpha, blocks, interactable, childMask, scale);
        }
    }
    // Known only once all descendants are appended: node 2 with three descendants occupies slots 2
    // to 5 and gets end 6.
    s.nodes[static_cast<std::size_t>(index)].end = static_cast<int>(s.nodes.size());
}

// Lists the canvases to walk, lowest sortingOrder first and therefore drawn first. The stable sort
// keeps registration order among equals. A canvas that is not a root gets no walk of its own, as
// it is reached as a descendant.
std::vector<Canvas*> RootCanvases() {
    std::vector<Canvas*> out;
    for (const auto& ref : S().canvases) {
        Canvas* c = ref.Get();
        if (c != nullptr && c->IsActiveAndEnabled() && c->IsRoot()) {
            out.push_back(c);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// Rebuilds the node array from the live scene. The new pass id invalidates the stamps left on
// rectangles by earlier passes, including those of objects no longer under an active canvas.
void Collect() {
    State& s = S();
    ++s.passId;
    s.layoutOpen = false;
    s.nodes.clear();
    s.elements.clear();
    s.controllers.clear();
    for (Canvas* canvas : RootCanvases()) {
        canvas->Apply();
        Visit(canvas->gameObject(), -1, 1.0f, true, true, -1, canvas->ScaleFactor());
    }
}

// Lays out the nodes in [begin, end), which must be a whole subtree or the whole array. The
// horizontal axis is finished before the vertical one starts, so a height can depend on a final
// width, as with wrapped text.
void RunLayoutPasses(int begin, int end) {
    State& s = S();
    const auto elements = [&](int i) {
        const Node& n = s.nodes[static_cast<std::size_t>(i)];
        return std::span(s.elements.data() + n.elementsBegin, static_cast<std::size_t>(n.elementsCount));
    };
    const auto controllers = [&](int i) {
        const Node& n = s.nodes[static_cast<std::size_t>(i)];
        return std::span(s.controllers.data() + n.controllersBegin,
                         static_cast<std::size_t>(n.controllersCount));
    };
    for (int i = begin; i < end; ++i) {
        if (auto* rt = s.nodes[static_cast<std::size_t>(i)].rt) {
            rt->Sync();
        }
    }
    // From here until the flag is cleared, PassElements and PassLayoutChildren answer from the
    // node array.
    s.layoutOpen = true;
    for (int axis = 0; axis < 2; ++axis) {
        // Reverse pre-order visits every node after all of its descendants.
        for (int i = end - 1; i >= begin; --i) {
            for (ILayoutElement* e : elements(i)) {
                axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
            }
        }
        // Sizes are handed out parents first, since a child can only divide the space its parent
        // has already given it.
        for (int i = begin; i < end; ++i) {
            // Self controllers go first, so an object that sets its own size has done so before
            // its other controllers arrange children inside it.
            for (int self = 1; self >= 0; --self) {
                for (ILayoutController* c : controllers(i)) {
                    if (c->IsSelfController() == (self == 1)) {
                        axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
                    }
                }
            }
        }
    }
    s.layoutOpen = false;
    // Pre-order guarantees that the parent's matrix is set before a child multiplies its local
    // transform onto it. Layout may have moved rectangles, so each is synced before its Transform
    // is read.
    for (int i = begin; i < end; ++i) {
        Node& n = s.nodes[static_cast<std::size_t>(i)];
        if (n.rt != nullptr) {
            n.rt->Sync();
        }
        const Transform& t = n.go->transform();
        if (n.parent < 0) {
            n.world = t.LocalToWorldMatrix();
        } else {
            n.world = s.nodes[static_cast<std::size_t>(n.parent)].world *
                      Math::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
        }
    }
}

// Tests the point in the node's local plane, so rotated and scaled elements work. With
// `useGraphic` the graphic decides its own shape, otherwise the plain rectangle counts. A
// flattened node, or one needing a rectangle it lacks, contains nothing.
bool NodeContains(const Node& n, Vector2 screenPoint, bool useGraphic) {
    const auto local = UiDetail::ScreenToLocalPlane(n.world, screenPoint);
    if (!local) {
        return false;
    }
    return useGraphic && n.graphic != nullptr ? n.graphic->RaycastContains(*local)
                                              : n.rt != nullptr && n.rt->Rect().Contains(*local);
}

// Adds a mesh in screen space and either extends the last command or starts a new one. The node
// must have a graphic, which supplies tint and texture. An empty mesh adds nothing.
void AppendMesh(UiDrawList& out, const Node& n, const UiMesh& mesh, UiDrawKind kind, int stencilDepth,
                bool show) {
    if (mesh.indices.empty()) {
        return;
    }
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    const Color tint = n.graphic->tint;
    for (const UiVertex& v : mesh.vertices) {
        const Vector4 w = n.world * Vector4(v.position.x, v.position.y, 0.0f, 1.0f);
        Color c = v.color * tint;
        // Group alpha is baked into the vertices, so graphics under different groups can still
        // share a draw command.
        c.a *= n.alpha;
        out.vertices.push_back({{w.x, w.y}, v.uv, c});
    }
    const auto first = static_cast<std::uint32_t>(out.indices.size());
    for (std::uint32_t i : mesh.indices) {
        // Mesh indices start at 0 and are shifted past the vertices already in the list: with 8
        // vertices present, index 2 becomes 10.
        out.indices.push_back(base + i);
    }
    const auto count = static_cast<std::uint32_t>(mesh.indices.size());
    TexturePtr texture = n.graphic->MainTexture();
    // Joins neighbouring triangles with the same texture and stencil depth: a command covering
    // indices 0 to 5 followed by 6 more becomes one of 12. Only the last command is considered,
    // which preserves back-to-front order, and mask commands stay separate because each changes
    // the stencil.
    if (kind == UiDrawKind::Triangles && !out.commands.empty()) {
        UiDrawCommand& last = out.commands.back();
        if (last.kind == UiDrawKind::Triangles && last.texture == texture &&
            last.stencilDepth == stencilDepth && last.firstIndex + last.indexCount == first) {
            last.indexCount += count;
            return;
        }
    }
    UiDrawCommand cmd;
    cmd.kind = kind;
    cmd.texture = std::move(texture);
    cmd.firstIndex = first;
    cmd.indexCount = count;
    cmd.stencilDepth = stencilDepth;
    cmd.showMaskGraphic = show;
    out.commands.push_back(std::move(cmd));
}
// Finds a rectangle's node while layout is open. The pass id rejects stamps from older passes, and
// comparing the stored pointer rejects an index that now belongs to another object.
const Node* PassNode(const RectTransform& rect) {
    const State& s = S();
    if (!s.layoutOpen || UiPassAccess::PassId(rect) != s.passId) {
        return nullptr;
    }
    const int i = UiPassAccess::PassNode(rect);
    if (i < 0 || i >= static_cast<int>(s.nodes.size()) || s.nodes[static_cast<std::size_t>(i)].rt != &rect) {
        return nullptr;
    }
    return &s.nodes[static_cast<std::size_t>(i)];
}
} // namespace

bool UiDetail::PassElements(const RectTransform& rect, std::span<ILayoutElement* const>& out) {
    const Node* n = PassNode(rect);
    if (n == nullptr) {
        return false;
    }
    // The span points into State::elements and is good only until the next Collect.
    out = std::span<ILayoutElement* const>(S().elements.data() + n->elementsBegin,
                                           static_cast<std::size_t>(n->elementsCount));
    return true;
}

bool UiDetail::PassLayoutChildren(const RectTransform& rect, std::vector<RectTransform*>& out) {
    const Node* n = PassNode(rect);
    if (n == nullptr) {
        return false;
    }
    out.clear();
    const auto& nodes = S().nodes;
    // Starts at the first child and jumps over each child's subtree through its `end`. For a node
    // at 2 with end 7 and children at 3 (end 5) and 5 (end 7), it visits 3 and 5 only.
    for (int j = static_cast<int>(n - nodes.data()) + 1; j < n->end;
         j = nodes[static_cast<std::size_t>(j)].end) {
        const Node& child = nodes[static_cast<std::size_t>(j)];
        if (child.rt != nullptr && !child.ignoreLayout) {
            out.push_back(child.rt);
        }
    }
    return true;
}

GameObject& Ui::CreateCanvas(std::string name) {
    GameObject& go = World::CreateGameObject(std::move(name));
    go.SetLayer(Layers::UI);
    go.AddComponent<RectTransform>();
    go.AddComponent<Canvas>();
    return go;
}

GameObject& Ui::CreateElement(std::string name, GameObject& parent) {
    GameObject& go = World::CreateGameObject(std::move(name), &parent.transform());
    go.SetLayer(Layers::UI);
    go.AddComponent<RectTransform>();
    return go;
}

// Adds a canvas once, however often it is called, and uses the occasion to drop references to
// destroyed canvases.
void Ui::RegisterCanvas(Canvas& canvas) {
    EnsureReset();
    auto& list = S().canvases;
    std::erase_if(list, [](const Ref<Canvas>& r) { return !r; });
    if (std::none_of(list.begin(), list.end(), [&](const Ref<Canvas>& r) { return r.Get() == &canvas; })) {
        list.emplace_back(canvas);
    }
}

void Ui::UnregisterCanvas(Canvas& canvas) {
    std::erase_if(S().canvases, [&](const Ref<Canvas>& r) { return !r || r.Get() == &canvas; });
}

void Ui::UpdateLayout() {
    Collect();
    RunLayoutPasses(0, static_cast<int>(S().nodes.size()));
}

// Lays out just the subtree of `root`, though the whole array is collected again to find it.
// Nothing is laid out if `root` is not under an active root canvas.
void Ui::RebuildLayout(RectTransform& root) {
    Collect();
    const auto& nodes = S().nodes;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        if (nodes[static_cast<std::size_t>(i)].rt == &root) {
            RunLayoutPasses(i, nodes[static_cast<std::size_t>(i)].end);
            return;
        }
    }
}

// Glyphs are prepared first and meshes built afterwards, because texture coordinates are final
// only when the atlases stop changing. Masks nest as a stack whose depth is the stencil value.
void Ui::BuildDrawList(UiDrawList& out) {
    out.Clear();
    UpdateLayout();
    State& s = S();
    // Rasterise every glyph of the frame first: a growing atlas changes texture coordinates.
    const auto prepare = [&s] {
        WorldLabel::PrepareAll();
        for (const Node& n : s.nodes) {
            if (n.graphic != nullptr) {
                n.graphic->PrepareForDraw(n.scale);
            }
        }
    };
    prepare();
    // An atlas that filled up (texts at many sizes over a long session, a resized window)
    // starts over with only the glyphs this frame shows.
    if (Font::ClearFullAtlases()) {
        prepare();
    }
    struct OpenMask {
        int end;
        const Node* node;
    };
    std::vector<OpenMask> masks;
    // Emits EndMask for each open mask whose subtree ends at or before `upTo`, innermost first.
    // Popping before drawing gives EndMask the same depth as its BeginMask. A mask at node 2 with
    // end 5 covers nodes 3 and 4 at depth 1 and closes at depth 0 when the loop reaches 5.
    const auto closeMasks = [&](int upTo) {
        while (!masks.empty() && masks.back().end <= upTo) {
            const Node* m = masks.back().node;
            masks.pop_back();
            m->graphic->PopulateMesh(s.mesh);
            AppendMesh(out, *m, s.mesh, UiDrawKind::EndMask, static_cast<int>(masks.size()),
                       m->mask->showMaskGraphic);
        }
    };
    const int count = static_cast<int>(s.nodes.size());
    for (int i = 0; i < count; ++i) {
        // Must come before this node's PopulateMesh, since closing a mask uses the same scratch
        // mesh.
        closeMasks(i);
        const Node& n = s.nodes[static_cast<std::size_t>(i)];
        if (n.graphic == nullptr) {
            continue;
        }
        n.graphic->PopulateMesh(s.mesh);
        const int depth = static_cast<int>(masks.size());
        // A mask is emitted even at zero alpha, because its children depend on the stencil. Other
        // graphics are skipped when fully faded.
        if (n.mask != nullptr) {
            AppendMesh(out, n, s.mesh, UiDrawKind::BeginMask, depth, n.mask->showMaskGraphic);
            masks.push_back({n.end, &n});
        } else if (n.alpha > 0.0f) {
            AppendMesh(out, n, s.mesh, UiDrawKind::Triangles, depth, true);
        }
    }
    // Masks whose subtree runs to the end of the array are still open after the loop.
    closeMasks(count);
}

namespace {
// Axis-aligned box around a transformed rectangle. All four corners are needed because of
// rotation: a 2 by 1 rectangle at the origin turned by 90 degrees gives x -1, y 0, width 1, height
// 2.
UiRect ScreenBox(const Matrix4& world, const UiRect& r) {
    Vector2 lo{1e30f, 1e30f};
    Vector2 hi{-1e30f, -1e30f};
    for (const Vector2 p : {r.Min(), r.Max(), Vector2{r.x, r.y + r.height}, Vector2{r.x + r.width, r.y}}) {
        const Vector4 w = world * Vector4(p.x, p.y, 0.0f, 1.0f);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
// Rectangles that do not meet give a size of zero, not a negative one: spans 0 to 10 and 15 to 20
// start at 15 with width 0.
UiRect Intersect(const UiRect& a, const UiRect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
} // namespace

std::vector<UiDrawnGraphic> Ui::DrawnGraphics() {
    UiDrawList scratch;
    BuildDrawList(scratch); // layout, glyphs rasterised, atlases final
    State& s = S();
    std::vector<UiDrawnGraphic> out;
    Canvas* root = nullptr;
    for (int i = 0; i < static_cast<int>(s.nodes.size()); ++i) {
        const Node& n = s.nodes[static_cast<std::size_t>(i)];
        // Nodes of one canvas follow their root without a gap, so the last root seen is the one
        // this graphic belongs to.
        if (n.parent < 0) {
            root = n.go->GetComponent<Canvas>();
        }
        if (n.graphic == nullptr || n.rt == nullptr || (n.mask != nullptr && !n.mask->showMaskGraphic)) {
            continue;
        }
        n.graphic->PopulateMesh(s.mesh);
        if (s.mesh.indices.empty()) {
            continue;
        }
        UiDrawnGraphic d;
        d.gameObject = n.go;
        d.graphic = n.graphic;
        d.rootCanvas = root;
        d.drawOrder = i;
        d.alpha = n.alpha * n.graphic->color.a * n.graphic->tint.a;
        d.scale = n.scale;
        d.rect = ScreenBox(n.world, n.rt->Rect());
        d.ink = ScreenBox(n.world, s.mesh.Bounds());
        // Walks outwards through the enclosing masks. The first box is taken as it is and later
        // ones shrink it. Boxes are axis-aligned, so under a rotated mask the clip is larger than
        // the visible area.
        for (int m = n.maskNode; m >= 0; m = s.nodes[static_cast<std::size_t>(m)].maskNode) {
            const Node& mask = s.nodes[static_cast<std::size_t>(m)];
            const UiRect box = ScreenBox(mask.world, mask.rt->Rect());
            d.clip = d.clipped ? Intersect(d.clip, box) : box;
            d.clipped = true;
        }
        out.push_back(d);
    }
    return out;
}

// With `updateLayout` false it reads the nodes of the last pass, so the objects collected then
// must still exist.
std::vector<UiRaycastHit> Ui::RaycastGraphics(Vector2 screenPoint, bool updateLayout) {
    if (updateLayout) {
        UpdateLayout();
    }
    std::vector<UiRaycastHit> hits;
    const auto& nodes = S().nodes;
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
        const Node& n = nodes[static_cast<std::size_t>(i)];
        if (n.graphic == nullptr || !n.graphic->raycastTarget || !n.blocksRaycasts ||
            !NodeContains(n, screenPoint, true)) {
            continue;
        }
        bool insideMasks = true;
        // Enclosing masks are tested by rectangle, not by the shape of their graphic, and the walk
        // stops at the first one that misses.
        for (int m = n.maskNode; m >= 0 && insideMasks; m = nodes[static_cast<std::size_t>(m)].maskNode) {
            insideMasks = NodeContains(nodes[static_cast<std::size_t>(m)], screenPoint, false);
        }
        if (insideMasks) {
            hits.push_back({n.go, n.graphic, i});
        }
    }
    return hits;
}

// Climbs to the top without stopping at the first canvas, so with nested canvases the outermost
// one gives the scale.
float Ui::CanvasScaleOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>()) {
            root = c;
        }
    }
    return root != nullptr ? root->ScaleFactor() : 1.0f;
}

void Ui::SetBannerHeight(float referenceUnits) {
    EnsureReset();
    S().bannerHeight = std::max(0.0f, referenceUnits);
}

float Ui::BannerHeight() {
    return S().bannerHeight;
}

ScreenRect Ui::ClearArea(bool clearOfSafeArea, bool clearOfBanner) {
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    ScreenRect area = clearOfSafeArea ? Screen::SafeArea() : ScreenRect{0, 0, screen.x, screen.y};
    if (clearOfBanner && S().bannerHeight > 0.0f) {
        // The banner is reported in reference units and converted at the current screen size: 100
        // units at a factor of 2 take 200 pixels.
        const float pixels =
            S().bannerHeight * Canvas::ScaleFactorFor(screen, Canvas::DefaultReferenceResolution, 0.5f);
        // Never squeeze the interface to nothing, whatever a backend reports.
        const float strip = std::min(pixels, area.height * 0.5f);
        // y grows upwards, so raising it while cutting the height by the same amount keeps the top
        // edge in place.
        area.y += strip;
        area.height -= strip;
    }
    return area;
}

// Returns all state to its defaults but carries the registration flag over; otherwise the next
// EnsureReset would register the callback a second time.
void Ui::Reset() {
    S() = State{.resetRegistered = S().resetRegistered};
}

std::optional<Vector2> UiDetail::ScreenToLocalPlane(const Matrix4& m, Vector2 screenPoint) {
    // Solve screen.xy = M * (x, y, 0, 1) for x, y.
    const float a = m[0][0];
    const float b = m[1][0];
    const float c = m[0][1];
    const float d = m[1][1];
    // Cramer's rule on the 2 by 2 part, where m is indexed by column and then row. With scale 2
    // and offset (100, 50), the point (110, 56) gives px 10, py 6, det 4 and the local point (5,
    // 3).
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) {
        return std::nullopt;
    }
    const float px = screenPoint.x - m[3][0];
    const float py = screenPoint.y - m[3][1];
    return Vector2{(d * px - b * py) / det, (a * py - c * px) / det};
}

} // namespace Engine
