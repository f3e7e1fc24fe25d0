#pragma once
// A bounding-volume tree over the colliders' world boxes, rebuilt for queries after the world
// changes (internal to engine/physics). Ray traversal visits the child on the ray's side of the
// split first and prunes by the distance the visitor returns, so a closest-hit cast stops
// looking past its best hit.

#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Engine::PhysicsDetail {

struct ColliderRecord;

class QueryTree {
public:
    void Build(std::vector<ColliderRecord*> items, const std::vector<Bounds>& bounds);
    void Clear();
    // Keeps the shape of the tree and refreshes its boxes from boundsOf(record): far cheaper
    // than a build while the same colliders merely move.
    template <class F> void Refit(F&& boundsOf) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            bounds_[i] = boundsOf(*items_[i]);
        }
        // Children always come after their parent, so a backward pass sees them first.
        for (std::size_t n = nodes_.size(); n-- > 0;) {
            Node& node = nodes_[n];
            if (node.count > 0) {
                node.min = bounds_[static_cast<std::size_t>(node.first)].Min();
                node.max = bounds_[static_cast<std::size_t>(node.first)].Max();
                for (int i = node.first + 1; i < node.first + node.count; ++i) {
                    node.min = glm::min(node.min, bounds_[static_cast<std::size_t>(i)].Min());
                    node.max = glm::max(node.max, bounds_[static_cast<std::size_t>(i)].Max());
                }
            } else {
                const auto left = static_cast<std::size_t>(node.left);
                const Node& l = nodes_[left];
                const Node& r = nodes_[left + 1];
                node.min = glm::min(l.min, r.min);
                node.max = glm::max(l.max, r.max);
            }
        }
    }

    // visit(record) returns the distance beyond which nothing more is wanted.
    template <class F>
    void Ray(const Vector3& origin, const Vector3& dir, float maxDistance, float inflate, F&& visit) const {
        if (nodes_.empty()) {
            return;
        }
        Vector3 inv;
        for (int i = 0; i < 3; ++i) {
            // Large but finite: a parallel ray's slab products stay finite-signed, never NaN.
            inv[i] = dir[i] == 0.0f ? 1e30f : 1.0f / dir[i];
        }
        const Vector3 grow(inflate);
        float reach = maxDistance;
        std::int32_t stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& node = nodes_[static_cast<std::size_t>(stack[--top])];
            if (Entry(node.min - grow, node.max + grow, origin, inv) > reach) {
                continue;
            }
            if (node.count > 0) {
                for (int i = node.first; i < node.first + node.count; ++i) {
                    const Bounds& b = bounds_[static_cast<std::size_t>(i)];
                    if (node.count == 1 || Entry(b.Min() - grow, b.Max() + grow, origin, inv) <= reach) {
                        reach = std::min(reach, visit(*items_[static_cast<std::size_t>(i)]));
                    }
                }
                continue;
            }
            // Children are split along node.axis: the one on the ray's side comes first.
            const bool leftFirst = dir[node.axis] >= 0.0f;
            if (top + 2 <= 64) {
                stack[top++] = leftFirst ? node.left + 1 : node.left;
                stack[top++] = leftFirst ? node.left : node.left + 1;
            }
        }
    }

    template <class F> void Box(const Vector3& min, const Vector3& max, F&& visit) const {
        if (nodes_.empty()) {
            return;
        }
        std::int32_t stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& node = nodes_[static_cast<std::size_t>(stack[--top])];
            if (glm::any(glm::greaterThan(min, node.max)) || glm::any(glm::lessThan(max, node.min))) {
                continue;
            }
            if (node.count > 0) {
                for (int i = node.first; i < node.first + node.count; ++i) {
                    visit(*items_[static_cast<std::size_t>(i)]);
                }
            } else if (top + 2 <= 64) {
                stack[top++] = node.left;
                stack[top++] = node.left + 1;
            }
        }
    }

private:
    struct Node {
        Vector3 min{0, 0, 0};
        Vector3 max{0, 0, 0};
        std::int32_t left = -1; // children at left and left + 1
        std::int32_t first = 0; // leaves: items [first, first + count)
        std::int32_t count = 0;
        std::int32_t axis = 0; // inner nodes: the left child holds the lower centres on this axis
    };

    // Slab test: the entry distance into the box (0 when starting inside), infinity on a miss.
    static float Entry(const Vector3& min, const Vector3& max, const Vector3& o, const Vector3& inv) {
        const Vector3 a = (min - o) * inv;
        const Vector3 b = (max - o) * inv;
        const Vector3 lo = glm::min(a, b);
        const Vector3 hi = glm::max(a, b);
        const float t0 = std::max({0.0f, lo.x, lo.y, lo.z});
        const float t1 = std::min({hi.x, hi.y, hi.z});
        return t0 <= t1 ? t0 : std::numeric_limits<float>::infinity();
    }

    void BuildNode(int node, int first, int count, int depth);

    std::vector<Node> nodes_;
    std::vector<ColliderRecord*> items_;
    std::vector<Bounds> bounds_;
};

} // namespace Engine::PhysicsDetail
