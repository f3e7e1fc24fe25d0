/*
 * Builds the vertex and index lists a graphic is drawn from and supplies the default behaviour of
 * a plain coloured rectangle. Shapes are appended to a UiMesh as separate vertices with indices
 * offset by what the mesh already holds, so several can share one mesh. The default mesh and the
 * default pointer test both read the same RectTransform, which is created on demand.
 */
#include "Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace Engine {

void UiMesh::AddQuad(const UiVertex& bl, const UiVertex& tl, const UiVertex& tr, const UiVertex& br) {
    // Taken before the vertices are appended, so a second quad gets indices 4 to 7. The two
    // triangles share the bl-tr diagonal.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(bl);
    vertices.push_back(tl);
    vertices.push_back(tr);
    vertices.push_back(br);
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

UiRect UiMesh::Bounds() const {
    if (vertices.empty()) {
        return {};
    }
    // Starting from the first vertex, not zero, keeps the origin out of the box.
    Vector2 lo = vertices[0].position;
    Vector2 hi = lo;
    for (const auto& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

RectTransform& Graphic::rectTransform() const {
    auto* rt = GetComponent<RectTransform>();
    // A graphic added to a plain object (or read before its Awake inside a build scope) gets
    // its rectangle on first use.
    return rt != nullptr ? *rt : gameObject().AddComponent<RectTransform>();
}

void Graphic::Awake() {
    if (GetComponent<RectTransform>() == nullptr) {
        gameObject().AddComponent<RectTransform>();
    }
}

void Graphic::OnEnable() {
    EventSystem::Ensure();
}

void Graphic::PopulateMesh(UiMesh& mesh) const {
    mesh.Clear();
    const UiRect r = rectTransform().Rect();
    const auto v = [this](float x, float y, float u, float w) {
        return UiVertex{{x, y}, {u, w}, color};
    };
    // Texture coordinates span 0 to 1; tint isn't applied here.
    mesh.AddQuad(v(r.x, r.y, 0, 0), v(r.x, r.y + r.height, 0, 1), v(r.x + r.width, r.y + r.height, 1, 1),
                 v(r.x + r.width, r.y, 1, 0));
}

bool Graphic::RaycastContains(Vector2 localPoint) const {
    return rectTransform().Rect().Contains(localPoint);
}

} // namespace Engine
