#include "QueryTree.h"

#include <numeric>

namespace Engine::PhysicsDetail {

void QueryTree::Clear() {
    nodes_.clear();
    items_.clear();
    bounds_.clear();
}

void QueryTree::Build(std::vector<ColliderRecord*> items, const std::vector<Bounds>& bounds) {
    Clear();
    if (items.empty()) {
        return;
    }
    items_ = std::move(items);
    bounds_ = bounds;
    nodes_.reserve(items_.size() * 2);
    nodes_.emplace_back();
    BuildNode(0, 0, static_cast<int>(items_.size()), 0);
}

// Splits at the median of the centres along the axis chosen by a surface-area cost; leaves hold
// up to two colliders (or more once the depth limit of the traversal stack is near).
void QueryTree::BuildNode(int node, int first, int count, int depth) {
    const auto index = static_cast<std::size_t>(node);
    Vector3 min(std::numeric_limits<float>::infinity());
    Vector3 max(-std::numeric_limits<float>::infinity());
    Vector3 cmin = min;
    Vector3 cmax = max;
    for (int i = first; i < first + count; ++i) {
        const Bounds& b = bounds_[static_cast<std::size_t>(i)];
        min = glm::min(min, b.Min());
        max = glm::max(max, b.Max());
        cmin = glm::min(cmin, b.center);
        cmax = glm::max(cmax, b.center);
    }
    nodes_[index].min = min;
    nodes_[index].max = max;
    if (count <= 2 || depth >= 28) {
        nodes_[index].first = first;
        nodes_[index].count = count;
        return;
    }
    // Median split on the axis whose halves have the least surface area times count (a cheap
    // surface area heuristic): long thin scenes then split across, where rays prune.
    const int half = count / 2;
    std::vector<int> order(static_cast<std::size_t>(count));
    std::vector<int> best;
    int bestAxis = 0;
    float bestCost = std::numeric_limits<float>::infinity();
    auto area = [](const Vector3& lo, const Vector3& hi) {
        const Vector3 d = glm::max(hi - lo, Vector3(0));
        return d.x * d.y + d.y * d.z + d.z * d.x;
    };
    for (int axis = 0; axis < 3; ++axis) {
        if (cmax[axis] - cmin[axis] <= 0.0f && !best.empty()) {
            continue;
        }
        std::iota(order.begin(), order.end(), first);
        std::nth_element(order.begin(), order.begin() + half, order.end(), [&](int a, int b) {
            return bounds_[static_cast<std::size_t>(a)].center[axis] <
                   bounds_[static_cast<std::size_t>(b)].center[axis];
        });
        Vector3 lmin(std::numeric_limits<float>::infinity());
        Vector3 lmax(-std::numeric_limits<float>::infinity());
        Vector3 rmin = lmin;
        Vector3 rmax = lmax;
        for (int i = 0; i < count; ++i) {
            const Bounds& bb = bounds_[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
            if (i < half) {
                lmin = glm::min(lmin, bb.Min());
                lmax = glm::max(lmax, bb.Max());
            } else {
                rmin = glm::min(rmin, bb.Min());
                rmax = glm::max(rmax, bb.Max());
            }
        }
        const float cost =
            area(lmin, lmax) * static_cast<float>(half) + area(rmin, rmax) * static_cast<float>(count - half);
        if (cost < bestCost) {
            bestCost = cost;
            best = order;
            bestAxis = axis;
        }
    }
    order = best;
    std::vector<ColliderRecord*> items;
    std::vector<Bounds> bounds;
    items.reserve(order.size());
    bounds.reserve(order.size());
    for (int i : order) {
        items.push_back(items_[static_cast<std::size_t>(i)]);
        bounds.push_back(bounds_[static_cast<std::size_t>(i)]);
    }
    std::copy(items.begin(), items.end(), items_.begin() + first);
    std::copy(bounds.begin(), bounds.end(), bounds_.begin() + first);
    const auto left = static_cast<std::int32_t>(nodes_.size());
    nodes_[index].left = left;
    nodes_[index].axis = bestAxis;
    nodes_.emplace_back();
    nodes_.emplace_back();
    BuildNode(left, first, half, depth + 1);
    BuildNode(left + 1, first + half, count - half, depth + 1);
}

} // namespace Engine::PhysicsDetail
