/*
 * Owns the storage of all tween records and steps the top-level ones once per Tick. Allocate hands
 * out a slot and lists it, Tick passes each running record to Advance, MarkDead only flags a
 * record, and Collect frees flagged ones after the loop. Releasing memory is kept apart from
 * killing because callbacks may kill tweens or reset everything while tween code is still on the
 * stack; the ticking, busy and resetRequested fields track that.
 */
#include "TweenManager.h"

#include "engine/time/Time.h"
#include "engine/tween/detail/TweenRecord.h"

#include <memory>
#include <utility>
#include <vector>

namespace Engine {
namespace TweenDetail {
namespace {

constexpr std::uint32_t ChunkShift = 10;
constexpr std::uint32_t ChunkSize = 1u << ChunkShift;

struct Storage {
    // Records live in fixed chunks, so a Record pointer or reference stays valid when Allocate
    // adds a chunk and this vector grows.
    std::vector<std::unique_ptr<Record[]>> chunks;
    std::uint32_t used = 0; // slots handed out so far
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> active;  // top-level tweens in creation order
    std::vector<std::uint32_t> pending; // made during Tick; join active after it
    bool ticking = false;
    // Number of open BusyScopes; they can nest.
    int busy = 0;
    bool resetRequested = false;
};

Storage& S() {
    static Storage storage;
    return storage;
}

// Frees a record and, for a sequence, its nested ones first, since clearing the record drops the
// item list. The state test makes a second call on the same slot harmless.
void Free(std::uint32_t slot) {
    Record& r = At(slot);
    if (r.state == State::Free) {
        return;
    }
    if (r.extra) {
        for (const SequenceItem& item : r.extra->items) {
            Free(item.slot);
        }
    }
    // The new generation makes old handles to this slot fail in Live. On wrap-around it skips 0,
    // which means the null handle.
    const std::uint32_t next = r.generation + 1 == 0 ? 1 : r.generation + 1;
    r = Record{};
    r.generation = next;
    S().freeSlots.push_back(slot);
}

void ResetNow() {
    auto& s = S();
    s.resetRequested = false;
    // Moved out first: destroying a record can run captured destructors that look at the storage.
    auto chunks = std::move(s.chunks);
    s = Storage{};
    chunks.clear();
}

// Drops dead and nested records from the top-level list and frees the dead ones; the list keeps
// creation order so that of two tweens on one value the newer one wins every frame.
void Collect() {
    auto& s = S();
    std::size_t kept = 0;
    auto sweep = [&](std::uint32_t slot) {
        Record& r = At(slot);
        if (r.state != State::Alive) {
            // A dead nested record is left alone here, because its parent's Free releases it.
            if (r.parent == NoSlot) {
                Free(slot);
            }
            return;
        }
        if (r.parent == NoSlot) {
            // kept never runs ahead of the entry being read, so compacting in place overwrites
            // only entries already visited.
            s.active[kept++] = slot;
        }
    };
    const std::size_t count = s.active.size();
    for (std::size_t i = 0; i < count; ++i) {
        sweep(s.active[i]);
    }
    s.active.resize(kept);
    for (std::uint32_t slot : s.pending) {
        Record& r = At(slot);
        if (r.state != State::Alive) {
            if (r.parent == NoSlot) {
                Free(slot);
            }
        } else if (r.parent == NoSlot) {
            s.active.push_back(slot);
        }
    }
    s.pending.clear();
}

} // namespace

Record& At(std::uint32_t slot) {
    // Slot 2500 is record 452 of chunk 2. There is no range check: the slot must have been handed
    // out by Allocate.
    return S().chunks[slot >> ChunkShift][slot & (ChunkSize - 1)];
}

Record* Live(TweenId id) {
    if (id.IsNull() || id.index >= S().used) {
        return nullptr;
    }
    Record& r = At(id.index);
    return r.generation == id.generation && r.state == State::Alive ? &r : nullptr;
}

TweenId IdOf(std::uint32_t slot) {
    return {slot, At(slot).generation};
}

std::uint32_t Allocate(Kind kind) {
    auto& s = S();
    std::uint32_t slot = 0;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = s.used++;
        if ((slot >> ChunkShift) >= s.chunks.size()) {
            s.chunks.push_back(std::make_unique<Record[]>(ChunkSize));
        }
    }
    Record& r = At(slot);
    r.state = State::Alive;
    r.kind = kind;
    (s.ticking ? s.pending : s.active).push_back(slot);
    return slot;
}

std::uint32_t RootOf(std::uint32_t slot) {
    while (At(slot).parent != NoSlot) {
        slot = At(slot).parent;
    }
    return slot;
}

void MarkDead(std::uint32_t slot) {
    Record& r = At(slot);
    if (r.state != State::Alive) {
        return;
    }
    // Flagged before the children are visited. The record's contents stay intact, so code that is
    // still using it can finish.
    r.state = State::Dead;
    if (r.extra) {
        for (const SequenceItem& item : r.extra->items) {
            MarkDead(item.slot);
        }
    }
}

void ForEachLive(const std::function<void(std::uint32_t)>& fn) {
    const std::uint32_t used = S().used;
    // The first bound leaves out slots added by fn beyond the old end; the second stops the loop
    // if fn causes a reset, which sets used back to 0.
    for (std::uint32_t slot = 0; slot < used && slot < S().used; ++slot) {
        if (At(slot).state == State::Alive) {
            fn(slot);
        }
    }
}

BusyScope::BusyScope() {
    ++S().busy;
}

BusyScope::~BusyScope() {
    auto& s = S();
    // The outermost scope carries out a postponed reset, but not while Tick is still walking the
    // active list.
    if (--s.busy == 0 && s.resetRequested && !s.ticking) {
        ResetNow();
    }
}

} // namespace TweenDetail

using namespace TweenDetail;

void TweenManager::Tick() {
    auto& s = S();
    // A callback that calls Tick again gets no second step.
    if (s.ticking) {
        return;
    }
    {
        BusyScope busy;
        s.ticking = true;
        const double scaled = Time::DeltaTime();
        const double unscaled = Time::UnscaledDeltaTime();
        // New tweens go to pending meanwhile, so this list does not change under the loop.
        const std::size_t count = s.active.size();
        for (std::size_t i = 0; i < count && !s.resetRequested; ++i) {
            const std::uint32_t slot = s.active[i];
            const Record& r = At(slot);
            // A tween nested since the last Collect is still in this list; it is skipped because
            // its sequence drives it.
            if (r.state != State::Alive || r.parent != NoSlot || r.paused) {
                continue;
            }
            Advance(slot, r.unscaled ? unscaled : scaled);
        }
        // Cleared before the scope closes, so that the BusyScope destructor may perform a reset
        // requested by a callback.
        s.ticking = false;
    }
    if (s.resetRequested) {
        ResetNow();
        return;
    }
    // If Tick was called from inside other tween code, freeing waits for a later Tick.
    if (s.busy == 0) {
        Collect();
    }
}

void TweenManager::Reset() {
    auto& s = S();
    if (s.busy > 0) {
        // Tween code is on the stack: kill everything now, release it on the way out.
        for (std::uint32_t slot = 0; slot < s.used; ++slot) {
            if (At(slot).state == State::Alive) {
                At(slot).state = State::Dead;
            }
        }
        // This also makes a running Tick leave its loop before the next tween.
        s.resetRequested = true;
        return;
    }
    ResetNow();
}

std::size_t TweenManager::ActiveCount() {
    auto& s = S();
    std::size_t count = 0;
    for (const auto* list : {&s.active, &s.pending}) {
        for (std::uint32_t slot : *list) {
            const Record& r = At(slot);
            // The lists can still hold dead or nested records until the next Collect, and IsActive
            // also leaves out tweens whose target is gone.
            if (r.state == State::Alive && r.parent == NoSlot && TweenDetail::IsActive(IdOf(slot))) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace Engine
