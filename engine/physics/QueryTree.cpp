/*
 * Builds a binary tree over collider boxes by recursive median splits, then derives from it the
 * four-slot nodes that ray queries walk. A build runs in a fixed order: BuildNode settles the
 * topology and reorders the items so that every leaf covers one contiguous run, BuildWide groups
 * the binary nodes, and RefitNodes fills in boxes and layer masks for both forms. Since that last
 * pass reads only the item boxes and masks, a refit can repeat it alone while the topology stays
 * the same.
 */
#include "QueryTree.h"

#include <iterator>
#include <numeric>

namespace Engine::PhysicsDetail {

// Empties every array together, because nodes, items and wide slots refer to one another by index.
// Ray and Box return at once on the emptied arrays.
void QueryTree::Clear() {
    nodes_.clear();
    boxes_.clear();
    items_.clear();
    itemBoxes_.clear();
    bounds_.clear();
    wide_.clear();
}

void QueryTree::Build(std::vector<QueryItem> items) {
    Clear();
    if (items.empty()) {
        return;
    }
    items_.reserve(items.size());
    bounds_.reserve(items.size());
    for (const QueryItem& item : items) {
        items_.push_back({item.record, item.solidLayers, item.triggerLayers});
        bounds_.push_back(item.bounds);
    }
    // A binary tree whose leaves each hold at least one item has at most 2n - 1 nodes.
    nodes_.reserve(items_.size() * 2);
    nodes_.emplace_back();
    BuildNode(0, 0, static_cast<int>(items_.size()), 0);
    // Made only after BuildNode has permuted bounds_, so that itemBoxes_[i] belongs to items_[i];
    // Refit relies on that pairing.
    itemBoxes_.reserve(items_.size());
    for (const Bounds& b : bounds_) {
        itemBoxes_.push_back(Box4::Of(b));
    }
    bounds_.clear();
    // Must precede RefitNodes, which copies boxes and masks into the wide slots through the source
    // indices set here.
    BuildWide(0);
    RefitNodes();
}

// Recomputes all boxes and masks bottom-up from itemBoxes_ and items_, without changing any links.
// Masks are unions, so a subtree is skipped only when none of its colliders can match the filter.
void QueryTree::RefitNodes() {
    boxes_.resize(nodes_.size());
    // Children always come after their parent, so a backward pass sees them first.
    for (std::size_t n = nodes_.size(); n-- > 0;) {
        Node& node = nodes_[n];
        Box4& box = boxes_[n];
        if (node.count > 0) {
            const auto first = static_cast<std::size_t>(node.start);
            // Seeding from the first item needs a non-empty leaf, which holds because BuildNode
            // splits only runs of three or more. It also brings in the infinite fourth lane, which
            // the three-axis loops leave alone.
            box = itemBoxes_[first];
            node.solidLayers = items_[first].solidLayers;
            node.triggerLayers = items_[first].triggerLayers;
            for (std::size_t i = first + 1; i < first + static_cast<std::size_t>(node.count); ++i) {
                for (int k = 0; k < 3; ++k) {
                    box.lo[k] = std::min(box.lo[k], itemBoxes_[i].lo[k]);
                    box.hi[k] = std::max(box.hi[k], itemBoxes_[i].hi[k]);
                }
                node.solidLayers |= items_[i].solidLayers;
                node.triggerLayers |= items_[i].triggerLayers;
            }
        } else {
            const auto left = static_cast<std::size_t>(node.start);
            const Box4& r = boxes_[left + 1];
            box = boxes_[left];
            for (int k = 0; k < 3; ++k) {
                box.lo[k] = std::min(box.lo[k], r.lo[k]);
                box.hi[k] = std::max(box.hi[k], r.hi[k]);
            }
            node.solidLayers = nodes_[left].solidLayers | nodes_[left + 1].solidLayers;
            node.triggerLayers = nodes_[left].triggerLayers | nodes_[left + 1].triggerLayers;
        }
    }
    for (Wide& wide : wide_) {
        for (std::size_t s = 0; s < 4; ++s) {
            // Unused slots keep source -1 and have no binary node to copy from; Ray masks them out
            // with the used bits.
            if (wide.source[s] < 0) {
                continue;
            }
            const auto source = static_cast<std::size_t>(wide.source[s]);
            for (std::size_t k = 0; k < 3; ++k) {
                wide.lo[k][s] = boxes_[source].lo[k];
                wide.hi[k][s] = boxes_[source].hi[k];
            }
            wide.solidLayers[s] = nodes_[source].solidLayers;
            wide.triggerLayers[s] = nodes_[source].triggerLayers;
        }
    }
}

// Slots are the node's grandchildren (or its children where those are leaves; the node itself
// when it is a leaf root), labelled by the side taken at each of the two levels.
int QueryTree::BuildWide(int node) {
    // The index is claimed before any recursion, which puts the root at 0, where Ray starts.
    const auto index = static_cast<std::int32_t>(wide_.size());
    wide_.emplace_back();
    struct Slot {
        std::int32_t node;
        int upper; // side at this node
        int lower; // side at the child, -1 when the child is the slot
    };
    Slot slots[4];
    int used = 0;
    // A leaf child leaves its axis at 0. The resulting code bit has no effect, since a slot with
    // lower -1 ignores it.
    std::int32_t axes[3] = {0, 0, 0};
    const Node& n = nodes_[static_cast<std::size_t>(node)];
    if (n.count > 0) {
        slots[used++] = {node, 0, -1};
    } else {
        axes[0] = n.axis;
        for (int side = 0; side < 2; ++side) {
            const std::int32_t c = n.start + side;
            const Node& child = nodes_[static_cast<std::size_t>(c)];
            // With five items, the root splits into a leaf of two and an inner node of three,
            // which splits into one and two. The root's wide node then has three slots: the left
            // leaf and the two right grandchildren.
            if (child.count > 0) {
                slots[used++] = {c, side, -1};
            } else {
                axes[1 + side] = child.axis;
                slots[used++] = {child.start, side, 0};
                slots[used++] = {child.start + 1, side, 1};
            }
        }
    }
    Wide& wide = wide_[static_cast<std::size_t>(index)];
    std::copy(std::begin(axes), std::end(axes), std::begin(wide.axes));
    for (int code = 0; code < 8; ++code) {
        const int rightFirst[3] = {code & 1, (code >> 1) & 1, (code >> 2) & 1};
        auto key = [&](const Slot& slot) {
            // The upper side weighs more than the lower, so both slots of the nearer child come
            // before the other child's. For those three slots and code 5 (right first at the root
            // and in the right child), the keys are 2, 1 and 0, giving the order 2, 1, 0.
            const int second = slot.lower < 0 ? 0 : slot.lower ^ rightFirst[1 + slot.upper];
            return ((slot.upper ^ rightFirst[0]) << 1) | second;
        };
        // Entries past used keep their own index, so order stays a permutation of all four slots,
        // as Ray reads all four.
        std::uint8_t order[4] = {0, 1, 2, 3};
        std::sort(order, order + used,
                  [&](std::uint8_t a, std::uint8_t b) { return key(slots[a]) < key(slots[b]); });
        std::copy(std::begin(order), std::end(order), std::begin(wide.order[code]));
    }
    for (int s = 0; s < used; ++s) {
        const Node& source = nodes_[static_cast<std::size_t>(slots[s].node)];
        // A leaf's target is its first item, an inner node's is the wide node built for it. The
        // count stored below tells Ray which of the two it is.
        const std::int32_t target = source.count > 0 ? source.start : BuildWide(slots[s].node);
        Wide& w = wide_[static_cast<std::size_t>(index)]; // the recursion may have moved it
        w.source[s] = slots[s].node;
        w.used |= 1u << static_cast<unsigned>(s);
        w.target[s] = target;
        w.count[s] = source.count;
    }
    return index;
}

// Splits at the median of the centres along the axis chosen by a surface-area cost; leaves hold
// up to two colliders (or more once the depth limit of the traversal stack is near).
void QueryTree::BuildNode(int node, int first, int count, int depth) {
    const auto index = static_cast<std::size_t>(node);
    Vector3 cmin(std::numeric_limits<float>::infinity());
    Vector3 cmax(-std::numeric_limits<float>::infinity());
    for (int i = first; i < first + count; ++i) {
        const Bounds& b = bounds_[static_cast<std::size_t>(i)];
        cmin = glm::min(cmin, b.center);
        cmax = glm::max(cmax, b.center);
    }
    // Boxes and layer bits are filled in by RefitNodes once the shape is known.
    if (count <= 2 || depth >= 28) {
        nodes_[index].start = first;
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
        // Half the surface area is enough, as the missing factor of two is common to all axes and
        // cannot change which is cheapest.
        const Vector3 d = glm::max(hi - lo, Vector3(0));
        return d.x * d.y + d.y * d.z + d.z * d.x;
    };
    for (int axis = 0; axis < 3; ++axis) {
        // Centres that coincide on an axis cannot be separated there. The first axis is still
        // tried, so a run of identical centres gets split by count.
        if (cmax[axis] - cmin[axis] <= 0.0f && !best.empty()) {
            continue;
        }
        std::iota(order.begin(), order.end(), first);
        // Only the partition matters: the first half entries get centres no higher than the rest,
        // without the cost of a full sort.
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
        // Strictly less, so equal costs keep the earlier axis.
        if (cost < bestCost) {
            bestCost = cost;
            best = order;
            bestAxis = axis;
        }
    }
    order = best;
    // The reordering goes through copies, because writing in place would overwrite entries still
    // to be read. Items and bounds must move together to stay paired.
    std::vector<ItemInfo> items;
    std::vector<Bounds> bounds;
    items.reserve(order.size());
    bounds.reserve(order.size());
    for (int i : order) {
        items.push_back(items_[static_cast<std::size_t>(i)]);
        bounds.push_back(bounds_[static_cast<std::size_t>(i)]);
    }
    std::copy(items.begin(), items.end(), items_.begin() + first);
    std::copy(bounds.begin(), bounds.end(), bounds_.begin() + first);
    // Siblings are appended as an adjacent pair before either is built, so one index locates both
    // and children always follow their parent. The parent is written through its index because
    // appending may move nodes_.
    const auto left = static_cast<std::int32_t>(nodes_.size());
    nodes_[index].start = left;
    nodes_[index].axis = bestAxis;
    nodes_.emplace_back();
    nodes_.emplace_back();
    BuildNode(left, first, half, depth + 1);
    BuildNode(left + 1, first + half, count - half, depth + 1);
}

} // namespace Engine::PhysicsDetail
