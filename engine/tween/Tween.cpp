/*
 * Carries out the handle operations on the records behind the ids. Each call looks its record up
 * afresh through Live, so a stale or null id falls through without effect. Settings that concern
 * timing go through LiveTopLevel, which also turns away nested tweens, while ease, link and
 * callbacks can still be set on those.
 */
#include "Tween.h"

#include "engine/tween/detail/TweenRecord.h"

#include <algorithm>
#include <utility>

namespace Engine::TweenDetail {
namespace {
// Timing and controls belong to the sequence once a tween is nested.
Record* LiveTopLevel(TweenId id) {
    Record* r = Live(id);
    return r != nullptr && r->parent == NoSlot ? r : nullptr;
}
} // namespace

void SetEase(TweenId id, Ease ease) {
    if (Record* r = Live(id)) {
        r->ease = ease;
    }
}

void SetLoops(TweenId id, int count, LoopType type) {
    if (Record* r = LiveTopLevel(id)) {
        // Any negative count is stored as -1 for endless, and 0 becomes 1.
        r->loops = count < 0 ? -1 : std::max(count, 1);
        r->loopType = type;
    }
}

void SetDelay(TweenId id, float seconds) {
    Record* r = LiveTopLevel(id);
    // The play position is elapsed minus delay, so changing the delay once time has run would make
    // the tween jump.
    if (r != nullptr && !r->started && r->elapsed == 0.0) {
        r->delay = std::max(seconds, 0.0f);
    }
}

void SetRelative(TweenId id, bool relative) {
    Record* r = Live(id);
    if (r != nullptr && !r->started) {
        r->relative = relative;
    }
}

void SetUnscaled(TweenId id, bool unscaled) {
    if (Record* r = LiveTopLevel(id)) {
        r->unscaled = unscaled;
    }
}

void SetLink(TweenId id, ObjectId target) {
    if (Record* r = Live(id)) {
        r->link = target;
    }
}

void SetOnComplete(TweenId id, std::function<void()> callback) {
    if (Record* r = Live(id)) {
        r->onComplete = std::move(callback);
    }
}

void SetOnUpdate(TweenId id, std::function<void()> callback) {
    if (Record* r = Live(id)) {
        r->onUpdate = std::move(callback);
    }
}

void SetPaused(TweenId id, bool paused) {
    if (Record* r = LiveTopLevel(id)) {
        r->paused = paused;
    }
}

void Kill(TweenId id, bool complete) {
    if (LiveTopLevel(id) == nullptr) {
        return;
    }
    if (complete) {
        // Completing can run user callbacks. While the scope is open, a Reset from one of them
        // only marks records dead and leaves the storage in place until the scope closes.
        BusyScope busy;
        CompleteNow(id.index);
    } else {
        MarkDead(id.index);
    }
}

bool IsActive(TweenId id) {
    const Record* r = Live(id);
    // The targets are checked from the root, so a nested tween's handle goes inactive along with
    // its sequence.
    return r != nullptr && TargetsAlive(At(RootOf(id.index)));
}

bool IsPlaying(TweenId id) {
    // SetPaused does not reach nested tweens, so the root's flag is the one that counts.
    return IsActive(id) && !At(RootOf(id.index)).paused;
}

float Elapsed(TweenId id) {
    const Record* r = Live(id);
    // elapsed includes the delay: with a delay of 0.5 and 0.8 s elapsed this returns 0.3, and
    // during the delay it returns 0.
    return r != nullptr ? static_cast<float>(std::max(r->elapsed - r->delay, 0.0)) : 0.0f;
}

float Duration(TweenId id) {
    const Record* r = Live(id);
    return r != nullptr ? r->duration : 0.0f;
}

int CompletedLoops(TweenId id) {
    const Record* r = Live(id);
    if (r == nullptr || r->duration <= 0.0f) {
        return 0;
    }
    const double played = std::max(r->elapsed - r->delay, 0.0);
    // With 1.0 s played at 0.4 s per loop, 2.5 is cut to 2 finished loops. The zero-duration case
    // has already returned, so this never divides by zero.
    const int done = static_cast<int>(played / r->duration);
    return r->loops > 0 ? std::min(done, r->loops) : done;
}

} // namespace Engine::TweenDetail
