#pragma once
// A bounding-volume tree over the colliders' world boxes, rebuilt for queries after the world
// changes (internal to engine/physics). Ray traversal visits the child on the ray's side of the
// split first and prunes by the distance the visitor returns, so a closest-hit cast stops
// looking past its best hit.
//
// Thousands of rays a frame go through here, so rays walk a flat copy of the tree in which
// each node merges two binary levels: up to four child boxes stored per axis in four lanes and
// tested in one pass, each slot carrying the union of its colliders' layer bits so that
// subtrees the query's layer mask rules out are never opened. Slots are visited in the binary
// tree's depth-first order, and an entry distance waiting on the stack is compared with the
// best distance when it pops, as the binary walk compared at its pop. A box contains its
// children's boxes and the slab test is monotone in the box, so skipping the merged level
// never loses a collider: every query answers exactly as the plain binary walk did, down to
// which of two equally near colliders is found first.

#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine::PhysicsDetail {

struct ColliderRecord;

// One collider as the tree stores it. A collider's layer bit goes into solidLayers, or into
// triggerLayers when it is a trigger.
struct QueryItem {
    ColliderRecord* record = nullptr;
    Bounds bounds;
    std::uint32_t solidLayers = 0;
    std::uint32_t triggerLayers = 0;
};

// Which colliders a query wants: solids whose layer bit is in `solid`, triggers whose layer bit
// is in `trigger`.
struct QueryFilter {
    std::uint32_t solid = ~0u;
    std::uint32_t trigger = ~0u;
};

class QueryTree {
public:
    void Build(std::vector<QueryItem> items);
    void Clear();
    // Keeps the shape of the tree and refreshes its boxes and layers from itemOf(record): far
    // cheaper than a build while the same colliders merely move.
    template <class F> void Refit(F&& itemOf) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const QueryItem item = itemOf(*items_[i].record);
            itemBoxes_[i] = Box4::Of(item.bounds);
            items_[i].solidLayers = item.solidLayers;
            items_[i].triggerLayers = item.triggerLayers;
        }
        RefitNodes();
    }

    // visit(record) returns the distance beyond which nothing more is wanted.
    template <class F>
    void Ray(const Vector3& origin, const Vector3& dir, float maxDistance, float inflate, QueryFilter filter,
             F&& visit) const {
        if (wide_.empty()) {
            return;
        }
        const RayLanes ray(origin, dir, inflate);
        float reach = maxDistance;
        // The binary tree is at most 28 deep, so at most 14 wide levels, each leaving at most
        // three slots behind: 46 entries. The check below only guards memory.
        Pending stack[64];
        int top = 0;
        stack[top++] = {0, 0, 0.0f};
        while (top > 0) {
            const Pending pending = stack[--top];
            if (pending.entry > reach) {
                continue;
            }
            if (pending.count == 1) {
                reach = std::min(reach, visit(*items_[static_cast<std::size_t>(pending.target)].record));
                continue;
            }
            if (pending.count > 1) {
                for (int i = pending.target; i < pending.target + pending.count; ++i) {
                    const ItemInfo& item = items_[static_cast<std::size_t>(i)];
                    if (Wanted(item.solidLayers, item.triggerLayers, filter) &&
                        ray.Entry(itemBoxes_[static_cast<std::size_t>(i)]) <= reach) {
                        reach = std::min(reach, visit(*item.record));
                    }
                }
                continue;
            }
            if (top + 4 > 64) {
                continue;
            }
            const Wide& node = wide_[static_cast<std::size_t>(pending.target)];
            float entry[4];
            const unsigned hits = ray.Hits(node, reach, entry) & node.used & WantedSlots(node, filter);
            const std::uint8_t* order = node.order[ray.Code(node)];
            // Pushed last to first so that the first pops first; a slot that misses is written
            // and then overwritten, which keeps the unpredictable outcome off the branches.
            for (int j = 3; j >= 0; --j) {
                const unsigned slot = order[j];
                stack[top] = {node.target[slot], node.count[slot], entry[slot]};
                top += static_cast<int>((hits >> slot) & 1u);
            }
        }
    }

    template <class F> void Box(const Vector3& min, const Vector3& max, QueryFilter filter, F&& visit) const {
        if (nodes_.empty()) {
            return;
        }
        std::int32_t stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const auto index = static_cast<std::size_t>(stack[--top]);
            const Node& node = nodes_[index];
            if (!Wanted(node.solidLayers, node.triggerLayers, filter) || !boxes_[index].Overlaps(min, max)) {
                continue;
            }
            if (node.count > 0) {
                for (int i = node.start; i < node.start + node.count; ++i) {
                    const ItemInfo& item = items_[static_cast<std::size_t>(i)];
                    if (Wanted(item.solidLayers, item.triggerLayers, filter)) {
                        visit(*item.record);
                    }
                }
            } else if (top + 2 <= 64) {
                stack[top++] = node.start;
                stack[top++] = node.start + 1;
            }
        }
    }

private:
    // min and max of a box; lane 3 holds -inf and +inf, so that it never decides a test.
    struct alignas(16) Box4 {
        float lo[4];
        float hi[4];
        static Box4 Of(const Bounds& b) {
            const Vector3 min = b.Min();
            const Vector3 max = b.Max();
            constexpr float inf = std::numeric_limits<float>::infinity();
            return Box4{{min.x, min.y, min.z, -inf}, {max.x, max.y, max.z, inf}};
        }
        [[nodiscard]] bool Overlaps(const Vector3& min, const Vector3& max) const {
            return !(min.x > hi[0] || min.y > hi[1] || min.z > hi[2] || max.x < lo[0] || max.y < lo[1] ||
                     max.z < lo[2]);
        }
    };

    struct Node {
        std::int32_t start = 0; // inner nodes: children at start and start + 1; leaves: first item
        std::int32_t count = 0; // items of a leaf; 0 for inner nodes
        std::int32_t axis = 0;  // inner nodes: the left child holds the lower centres on this axis
        std::uint32_t solidLayers = 0;
        std::uint32_t triggerLayers = 0;
    };

    // Two levels of the binary tree in one node: up to four slots, each a wide node (count 0)
    // or a run of items (count > 0). Boxes are stored per axis in lanes.
    struct alignas(16) Wide {
        float lo[3][4] = {};
        float hi[3][4] = {};
        std::uint32_t solidLayers[4] = {};
        std::uint32_t triggerLayers[4] = {};
        std::int32_t target[4] = {}; // wide node index, or first item
        std::int32_t count[4] = {};
        std::int32_t source[4] = {-1, -1, -1, -1}; // binary node of the slot
        unsigned used = 0;                         // bit s: slot s is in use
        // Split axes of the binary nodes merged here: this one, its lower and its upper child.
        std::int32_t axes[3] = {};
        // Slot order for each combination of the ray's sides on those axes: the binary tree's
        // depth-first order, which keeps which of two equally near hits is found first.
        std::uint8_t order[8][4] = {};
    };

    struct Pending {
        std::int32_t target;
        std::int32_t count;
        float entry;
    };

    struct ItemInfo {
        ColliderRecord* record = nullptr;
        std::uint32_t solidLayers = 0;
        std::uint32_t triggerLayers = 0;
    };

    static bool Wanted(std::uint32_t solid, std::uint32_t trigger, const QueryFilter& filter) {
        return ((solid & filter.solid) | (trigger & filter.trigger)) != 0;
    }
    static unsigned WantedSlots(const Wide& node, const QueryFilter& filter) {
        unsigned wanted = 0;
        for (unsigned s = 0; s < 4; ++s) {
            wanted |= (Wanted(node.solidLayers[s], node.triggerLayers[s], filter) ? 1u : 0u) << s;
        }
        return wanted;
    }

    // A ray (or a sphere's centre, with the boxes grown by its radius) ready for slab tests.
    // Entry is the distance into the box (0 when starting inside), infinity on a miss.
    struct RayLanes {
        RayLanes(const Vector3& origin, const Vector3& dir, float inflate) {
            for (int i = 0; i < 3; ++i) {
                o[i] = origin[i];
                // Large but finite: a parallel ray's slab products stay finite-signed, never NaN.
                inv[i] = dir[i] == 0.0f ? 1e30f : 1.0f / dir[i];
                grow[i] = inflate;
                rightFirst[i] = dir[i] >= 0.0f ? 0 : 1;
            }
            o[3] = 0.0f;
            inv[3] = 1.0f;
            grow[3] = 0.0f;
        }
        [[nodiscard]] int Code(const Wide& node) const {
            return rightFirst[node.axes[0]] | (rightFirst[node.axes[1]] << 1) |
                   (rightFirst[node.axes[2]] << 2);
        }
        // Bit s set when slot s is entered within reach; entry[s] its entry distance.
        unsigned Hits(const Wide& node, float reach, float* entry) const {
#if defined(__SSE2__)
            __m128 t0 = _mm_setzero_ps();
            __m128 t1 = _mm_set1_ps(std::numeric_limits<float>::infinity());
            for (int k = 0; k < 3; ++k) {
                const __m128 vo = _mm_set1_ps(o[k]);
                const __m128 vinv = _mm_set1_ps(inv[k]);
                const __m128 vgrow = _mm_set1_ps(grow[k]);
                const __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_sub_ps(_mm_load_ps(node.lo[k]), vgrow), vo), vinv);
                const __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_add_ps(_mm_load_ps(node.hi[k]), vgrow), vo), vinv);
                t0 = _mm_max_ps(t0, _mm_min_ps(a, b));
                t1 = _mm_min_ps(t1, _mm_max_ps(a, b));
            }
            _mm_storeu_ps(entry, t0);
            const __m128 in = _mm_and_ps(_mm_cmple_ps(t0, t1), _mm_cmple_ps(t0, _mm_set1_ps(reach)));
            return static_cast<unsigned>(_mm_movemask_ps(in));
#else
            unsigned hits = 0;
            for (int s = 0; s < 4; ++s) {
                float t0 = 0.0f;
                float t1 = std::numeric_limits<float>::infinity();
                for (int k = 0; k < 3; ++k) {
                    const float a = (node.lo[k][s] - grow[k] - o[k]) * inv[k];
                    const float b = (node.hi[k][s] + grow[k] - o[k]) * inv[k];
                    t0 = std::max(t0, std::min(a, b));
                    t1 = std::min(t1, std::max(a, b));
                }
                entry[s] = t0;
                hits |= (t0 <= t1 && t0 <= reach ? 1u : 0u) << s;
            }
            return hits;
#endif
        }
        alignas(16) float o[4];
        alignas(16) float inv[4];
        alignas(16) float grow[4];
        std::int32_t rightFirst[3]; // per split axis: 1 when the child of higher centres comes first

        [[nodiscard]] float Entry(const Box4& box) const {
#if defined(__SSE2__)
            const __m128 vo = _mm_load_ps(o);
            const __m128 vinv = _mm_load_ps(inv);
            const __m128 vgrow = _mm_load_ps(grow);
            const __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_sub_ps(_mm_load_ps(box.lo), vgrow), vo), vinv);
            const __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_add_ps(_mm_load_ps(box.hi), vgrow), vo), vinv);
            __m128 lo = _mm_max_ps(_mm_min_ps(a, b), _mm_setzero_ps());
            __m128 hi = _mm_max_ps(a, b);
            lo = _mm_max_ps(lo, _mm_shuffle_ps(lo, lo, _MM_SHUFFLE(2, 3, 0, 1)));
            hi = _mm_min_ps(hi, _mm_shuffle_ps(hi, hi, _MM_SHUFFLE(2, 3, 0, 1)));
            lo = _mm_max_ps(lo, _mm_shuffle_ps(lo, lo, _MM_SHUFFLE(1, 0, 3, 2)));
            hi = _mm_min_ps(hi, _mm_shuffle_ps(hi, hi, _MM_SHUFFLE(1, 0, 3, 2)));
            const float t0 = _mm_cvtss_f32(lo);
            const float t1 = _mm_cvtss_f32(hi);
#else
            float t0 = 0.0f;
            float t1 = std::numeric_limits<float>::infinity();
            for (int i = 0; i < 3; ++i) {
                const float a = (box.lo[i] - grow[i] - o[i]) * inv[i];
                const float b = (box.hi[i] + grow[i] - o[i]) * inv[i];
                t0 = std::max(t0, std::min(a, b));
                t1 = std::min(t1, std::max(a, b));
            }
#endif
            return t0 <= t1 ? t0 : std::numeric_limits<float>::infinity();
        }
    };

    void BuildNode(int node, int first, int count, int depth);
    void RefitNodes();
    int BuildWide(int node);

    std::vector<Node> nodes_;
    std::vector<Box4> boxes_; // per node
    std::vector<ItemInfo> items_;
    std::vector<Box4> itemBoxes_;
    std::vector<Bounds> bounds_; // per item, while building
    std::vector<Wide> wide_;     // the binary nodes regrouped for rays; root at 0
};

} // namespace Engine::PhysicsDetail
