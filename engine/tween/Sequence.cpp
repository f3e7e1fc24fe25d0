/*
 * Builds a timeline by nesting records under the sequence's own record, each with a start time in
 * seconds. Building decides whether the timeline may still change; Place and InsertCallback then
 * hand the element to Attach. The record's duration marks where the next Append goes, and
 * lastInsert is the start that Join reuses.
 */
#include "Sequence.h"

#include "engine/platform/Log.h"
#include "engine/tween/detail/TweenRecord.h"

#include <utility>

namespace Engine {

using namespace TweenDetail;

namespace {
// The sequence record, if it can still be built on.
Record* Building(TweenId id) {
    Record* r = Live(id);
    if (r == nullptr || r->kind != Kind::Sequence) {
        return nullptr;
    }
    // Time spent in the delay counts in elapsed too, so a sequence still waiting to play is
    // already closed to changes.
    if (r->started || r->elapsed > 0.0 || r->parent != NoSlot) {
        Log::Error("Sequence: cannot change a sequence that has started or is nested");
        return nullptr;
    }
    return r;
}

void Place(TweenId seq, Tween tween, double seconds) {
    if (Building(seq) == nullptr) {
        return;
    }
    // Attach takes bare slot numbers without a generation, so a stale handle has to be caught
    // here.
    if (Live(tween.Id()) == nullptr) {
        Log::Warning("Sequence: ignored a tween that is no longer active");
        return;
    }
    Attach(seq.index, tween.Id().index, seconds);
}
} // namespace

Sequence& Sequence::Append(Tween tween) {
    if (Record* r = Building(id_)) {
        Place(id_, tween, r->duration);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (Record* r = Building(id_)) {
        Place(id_, tween, r->extra->lastInsert);
    }
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
    Place(id_, tween, std::max(seconds, 0.0f));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Record* r = Building(id_)) {
        // lastInsert stays where it is, so a Join after the interval lines up with the element
        // before it.
        r->duration += std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Record* r = Building(id_)) {
        const double shift = std::max(seconds, 0.0f);
        // Starts, lastInsert and duration must move together. Items at 0 and 0.1 in a sequence of
        // 0.4 s, shifted by 0.2, start at 0.2 and 0.3 and the sequence lasts 0.6 s.
        for (SequenceItem& item : r->extra->items) {
            item.start += shift;
        }
        r->extra->lastInsert += shift;
        r->duration += static_cast<float>(shift);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Record* r = Building(id_)) {
        InsertCallback(r->duration, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (Building(id_) == nullptr) {
        return *this;
    }
    const std::uint32_t slot = Allocate(Kind::Callback);
    At(slot).extra = std::make_unique<Extra>();
    At(slot).extra->action = std::move(callback);
    // A callback that could not be attached would stay behind as a top-level record, so it is
    // marked dead for Collect to free.
    if (!Attach(id_.index, slot, std::max(seconds, 0.0f))) {
        MarkDead(slot);
    }
    return *this;
}

} // namespace Engine
