// Playback of one tween record: reading start values, the value at a time, loops, and the
// timeline of a sequence.
//
// A tween is positioned by its time since it began (delay included), not stepped value by value:
// Goto(slot, t) shows the tween at time t. A sequence keeps its children's times and moves each
// one touched by the playhead, forwards in start order and backwards in reverse order, so the
// last writer of a shared value is the one that should win.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/tween/detail/TweenRecord.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace Engine::TweenDetail {
namespace {

// Float frame times add up to a hair under a round duration; this much short still completes.
constexpr double CompletionSlack = 1e-5;

bool IsAlive(std::uint32_t slot) {
    return At(slot).state == State::Alive;
}

// Runs a user callback; an exception is logged and reported as false.
template <class F> bool Guarded(const char* what, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a tween ") + what + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in a tween ") + what);
    }
    return false;
}

// Moved out before the call: the callback may replace itself or kill its tween.
void Fire(std::function<void()>& callback, const char* what) {
    if (!callback) {
        return;
    }
    auto call = std::move(callback);
    callback = nullptr;
    Guarded(what, call);
}

// For callbacks that stay with a live tween (OnUpdate, and completion of a nested tween, which a
// looping sequence plays again). Storage does not move, so the reference outlives the call.
void FireKept(std::function<void()>& callback, const char* what) {
    if (!callback) {
        return;
    }
    auto call = std::move(callback);
    callback = nullptr;
    Guarded(what, call);
    if (!callback) {
        callback = std::move(call);
    }
}

int LoopsForTiming(const Record& r) {
    return r.duration > 0.0f ? r.loops : 1;
}

struct LoopPosition {
    int loop = 0;
    double pos = 0.0; // seconds into that loop
};

// local: seconds since the delay ended.
LoopPosition Split(const Record& r, double local) {
    const double d = r.duration;
    const int loops = LoopsForTiming(r);
    if (d <= 0.0) {
        return {0, 0.0};
    }
    if (loops > 0 && local >= d * loops) {
        return {loops - 1, d};
    }
    const double loop = std::floor(local / d);
    return {static_cast<int>(loop), std::clamp(local - loop * d, 0.0, d)};
}

// Linear progress in [0, 1] within the loop, reversed on the way back of a yoyo.
float Progress(const Record& r, LoopPosition at) {
    float t = r.duration > 0.0f ? static_cast<float>(at.pos / r.duration) : 1.0f;
    if (r.loopType == LoopType::Yoyo && (at.loop & 1) != 0) {
        t = 1.0f - t;
    }
    return t;
}

Vector3 Xyz(const Vector4& v) {
    return {v.x, v.y, v.z};
}

// Euler angles read back come in [0, 360); a hair under 360 is 0 with rounding noise, and would
// add a whole turn to a FastBeyond360 rotation.
Vector3 CleanEuler(Vector3 e) {
    for (int i = 0; i < 3; ++i) {
        if (e[i] > 360.0f - 1e-3f) {
            e[i] -= 360.0f;
        }
    }
    return e;
}

// --- values ---

// The punch offset factor at progress e: a sine of halfSwings half-periods fading out linearly,
// its swings past the start scaled by elasticity. 0 at both ends.
float PunchWave(const Extra& x, float e) {
    if (e <= 0.0f || e >= 1.0f) {
        return 0.0f;
    }
    float w = std::sin(Math::Pi * static_cast<float>(x.halfSwings) * e);
    if (w < 0.0f) {
        w *= x.elasticity;
    }
    return w * (1.0f - e);
}

Vector3 Read(const Transform& t, Kind kind) {
    switch (kind) {
    case Kind::Position:
    case Kind::PositionAxis:
    case Kind::Path:
        return t.Position();
    case Kind::LocalPosition:
    case Kind::LocalPositionAxis:
    case Kind::PunchPosition:
        return t.LocalPosition();
    default:
        return t.LocalScale();
    }
}

void WriteVector(Transform& t, Kind kind, const Vector3& v) {
    switch (kind) {
    case Kind::Position:
    case Kind::PositionAxis:
    case Kind::Path:
        t.SetPosition(v);
        break;
    case Kind::LocalPosition:
    case Kind::LocalPositionAxis:
    case Kind::PunchPosition:
        t.SetLocalPosition(v);
        break;
    default:
        t.SetLocalScale(v);
        break;
    }
}

// Reads the start value and works out the end value. False when a getter threw.
bool CaptureStart(Record& r, Transform* t) {
    const Vector4 goal = r.goal;
    switch (r.kind) {
    case Kind::Position:
    case Kind::LocalPosition:
    case Kind::LocalScale: {
        const Vector3 start = Read(*t, r.kind);
        r.from = Vector4(start, 0.0f);
        r.to = Vector4(r.relative ? start + Xyz(goal) : Xyz(goal), 0.0f);
        return true;
    }
    case Kind::PositionAxis:
    case Kind::LocalPositionAxis: {
        const float start = Read(*t, r.kind)[r.axis];
        r.from.x = start;
        r.to.x = r.relative ? start + goal.x : goal.x;
        return true;
    }
    case Kind::PunchScale:
    case Kind::PunchPosition:
        r.from = Vector4(Read(*t, r.kind), 0.0f);
        r.to = r.from;
        return true;
    case Kind::Rotation:
    case Kind::LocalRotation: {
        const bool world = r.kind == Kind::Rotation;
        r.qFrom = world ? t->Rotation() : t->LocalRotation();
        const Vector3 startEuler = CleanEuler(Math::EulerAngles(r.qFrom));
        const Vector3 endEuler = r.relative ? startEuler + Xyz(goal) : Xyz(goal);
        r.qTo = Math::Euler(endEuler);
        r.from = Vector4(startEuler, 0.0f);
        r.to = Vector4(endEuler, 0.0f);
        return true;
    }
    case Kind::Path: {
        Extra& x = *r.extra;
        x.path.insert(x.path.begin(), t->Position());
        BuildArcTable(x);
        r.from = Vector4(x.path.front(), 0.0f);
        r.to = Vector4(x.path.back(), 0.0f);
        return true;
    }
    case Kind::Float:
        return Guarded("getter", [&] {
            r.from.x = r.extra->getFloat();
            r.to.x = r.relative ? r.from.x + goal.x : goal.x;
        });
    case Kind::Color:
        return Guarded("getter", [&] {
            const Engine::Color c = r.extra->getColor();
            r.from = {c.r, c.g, c.b, c.a};
            r.to = r.relative ? r.from + goal : goal;
        });
    case Kind::Alpha:
        return Guarded("getter", [&] {
            r.from.x = r.extra->getColor().a;
            r.to.x = r.relative ? r.from.x + goal.x : goal.x;
        });
    case Kind::Callback:
    case Kind::Sequence:
        return true;
    }
    return true;
}

Quaternion RotationAt(const Record& r, float e, int extraLoops) {
    if (r.rotateMode == RotateMode::FastBeyond360) {
        const Vector3 from = Xyz(r.from);
        const Vector3 to = Xyz(r.to);
        if (e == 1.0f && extraLoops == 0) {
            return r.qTo;
        }
        return Math::Euler(glm::mix(from, to, e) + static_cast<float>(extraLoops) * (to - from));
    }
    Quaternion q = e == 0.0f ? r.qFrom : e == 1.0f ? r.qTo : Math::SlerpUnclamped(r.qFrom, r.qTo, e);
    if (extraLoops > 0) {
        // Each finished loop adds the turn from start to end once more.
        const Quaternion step = glm::normalize(r.qTo * glm::inverse(r.qFrom));
        const float angle = glm::angle(step) * static_cast<float>(extraLoops);
        q = glm::normalize(glm::angleAxis(angle, glm::axis(step)) * q);
    }
    return q;
}

// Shows eased progress e with extraLoops whole increments. False when a setter threw.
bool Apply(Record& r, Transform* t, float e, int extraLoops) {
    const auto k = static_cast<float>(extraLoops);
    switch (r.kind) {
    case Kind::Position:
    case Kind::LocalPosition:
    case Kind::LocalScale: {
        const Vector3 from = Xyz(r.from);
        const Vector3 to = Xyz(r.to);
        WriteVector(*t, r.kind, glm::mix(from, to, e) + k * (to - from));
        return true;
    }
    case Kind::PositionAxis:
    case Kind::LocalPositionAxis: {
        Vector3 v = Read(*t, r.kind);
        v[r.axis] = r.from.x * (1.0f - e) + r.to.x * e + k * (r.to.x - r.from.x);
        WriteVector(*t, r.kind, v);
        return true;
    }
    case Kind::PunchScale:
    case Kind::PunchPosition:
        WriteVector(*t, r.kind, Xyz(r.from) + Xyz(r.goal) * PunchWave(*r.extra, e));
        return true;
    case Kind::Rotation:
        t->SetRotation(RotationAt(r, e, extraLoops));
        return true;
    case Kind::LocalRotation:
        t->SetLocalRotation(RotationAt(r, e, extraLoops));
        return true;
    case Kind::Path:
        t->SetPosition(PathAt(*r.extra, e) + k * (Xyz(r.to) - Xyz(r.from)));
        return true;
    case Kind::Float:
        return Guarded("setter", [&] {
            r.extra->setFloat(r.from.x * (1.0f - e) + r.to.x * e + k * (r.to.x - r.from.x));
        });
    case Kind::Color:
        return Guarded("setter", [&] {
            const Vector4 v = glm::mix(r.from, r.to, e) + k * (r.to - r.from);
            r.extra->setColor({v.x, v.y, v.z, v.w});
        });
    case Kind::Alpha:
        return Guarded("setter", [&] {
            Engine::Color c = r.extra->getColor();
            c.a = r.from.x * (1.0f - e) + r.to.x * e + k * (r.to.x - r.from.x);
            r.extra->setColor(c);
        });
    case Kind::Callback:
    case Kind::Sequence:
        return true;
    }
    return true;
}

bool Render(Record& r, Transform* t, LoopPosition at) {
    const float e = Eases::Evaluate(r.ease, Progress(r, at));
    const int extraLoops = r.loopType == LoopType::Incremental ? at.loop : 0;
    return Apply(r, t, e, extraLoops);
}

void Goto(std::uint32_t slot, double t);

// --- sequences ---

void PlayForward(std::uint32_t seq, double head) {
    // Indexed, and re-read each step: nothing may be added to a started sequence, but a
    // callback may kill it.
    const std::size_t count = At(seq).extra->items.size();
    for (std::size_t i = 0; i < count; ++i) {
        const SequenceItem item = At(seq).extra->items[i];
        if (item.start > head) {
            break;
        }
        const Record& child = At(item.slot);
        const double span = Span(child);
        if (child.elapsed >= span) {
            continue;
        }
        Goto(item.slot, std::min(head - item.start, span));
        if (!IsAlive(seq)) {
            return;
        }
    }
}

// Children the playhead moves back over return towards their start; those it leaves entirely
// read as not reached, so they fire again on the next forward pass.
void PlayBackward(std::uint32_t seq, double head) {
    const std::size_t count = At(seq).extra->items.size();
    for (std::size_t i = count; i-- > 0;) {
        const SequenceItem item = At(seq).extra->items[i];
        const Record& child = At(item.slot);
        if (child.elapsed < 0.0) {
            continue;
        }
        const double local = head - item.start;
        if (local > 0.0 && local >= child.elapsed) {
            continue;
        }
        Goto(item.slot, std::max(local, 0.0));
        if (!IsAlive(seq)) {
            return;
        }
        if (local <= 0.0) {
            At(item.slot).elapsed = -1.0;
        }
    }
}

void PlaySequence(std::uint32_t seq, double prevLocal, LoopPosition now) {
    const Record& s = At(seq);
    const double d = s.duration;
    const bool yoyo = s.loopType == LoopType::Yoyo;
    auto headOf = [&](int loop, double pos) {
        return yoyo && (loop & 1) != 0 ? d - pos : pos;
    };
    auto play = [&](double from, double to) {
        if (to >= from) {
            PlayForward(seq, to);
        } else {
            PlayBackward(seq, to);
        }
    };
    const LoopPosition before = Split(s, std::max(prevLocal, 0.0));
    if (now.loop < before.loop || (now.loop == before.loop && now.pos < before.pos)) {
        // Moved back by a reversing parent: go straight to the new head.
        play(headOf(before.loop, before.pos), headOf(now.loop, now.pos));
        return;
    }
    for (int loop = before.loop; loop <= now.loop; ++loop) {
        const double from = loop == before.loop ? before.pos : 0.0;
        const double to = loop == now.loop ? now.pos : d;
        if (loop != before.loop && !yoyo) {
            PlayBackward(seq, 0.0); // restart: everything back to its start
            if (!IsAlive(seq)) {
                return;
            }
        }
        play(headOf(loop, from), headOf(loop, to));
        if (!IsAlive(seq)) {
            return;
        }
    }
}

// Shows the tween at time t since it began; for a nested tween also runs its completion when t
// reaches its end.
void Goto(std::uint32_t slot, double t) {
    Record& r = At(slot);
    const double prev = r.elapsed;
    r.elapsed = t;
    Transform* target = nullptr;
    if (!r.target.IsNull()) {
        target = static_cast<Transform*>(FindObject(r.target));
    }
    if ((!r.target.IsNull() && target == nullptr) ||
        (!r.link.IsNull() && r.link != r.target && FindObject(r.link) == nullptr)) {
        MarkDead(RootOf(slot));
        return;
    }
    const double local = t - r.delay;
    if (local < 0.0 && !r.started) {
        return;
    }
    if (!r.started) {
        r.started = true;
        if (!CaptureStart(r, target)) {
            MarkDead(RootOf(slot));
            return;
        }
    }
    const LoopPosition at = Split(r, std::max(local, 0.0));
    if (r.kind == Kind::Sequence) {
        PlaySequence(slot, prev - r.delay, at);
    } else if (!Render(r, target, at)) {
        MarkDead(RootOf(slot));
    }
    if (!IsAlive(slot)) {
        return;
    }
    FireKept(r.onUpdate, "OnUpdate");
    if (r.parent == NoSlot || !IsAlive(slot)) {
        return;
    }
    const double span = Span(r);
    if (prev < span && t >= span) {
        if (r.extra) {
            FireKept(r.extra->action, "callback");
        }
        if (IsAlive(slot)) {
            FireKept(r.onComplete, "OnComplete");
        }
    }
}

void Finish(std::uint32_t slot) {
    Record& r = At(slot);
    MarkDead(slot);
    if (r.extra) {
        Fire(r.extra->action, "callback");
    }
    Fire(r.onComplete, "OnComplete");
}

} // namespace

double Span(const Record& r) {
    const int loops = LoopsForTiming(r);
    if (loops < 0) {
        return Endless;
    }
    return static_cast<double>(r.delay) + static_cast<double>(r.duration) * loops;
}

bool TargetsAlive(const Record& r) {
    if (!r.target.IsNull() && FindObject(r.target) == nullptr) {
        return false;
    }
    if (!r.link.IsNull() && FindObject(r.link) == nullptr) {
        return false;
    }
    if (r.kind == Kind::Sequence) {
        for (const SequenceItem& item : r.extra->items) {
            if (!TargetsAlive(At(item.slot))) {
                return false;
            }
        }
    }
    return true;
}

void Advance(std::uint32_t slot, double dt) {
    const Record& r = At(slot);
    const double span = Span(r);
    double t = r.elapsed + dt;
    if (t >= span - CompletionSlack) {
        t = span;
    }
    Goto(slot, t);
    if (IsAlive(slot) && t >= span) {
        Finish(slot);
    }
}

void CompleteNow(std::uint32_t slot) {
    const Record& r = At(slot);
    double end = Span(r);
    if (end == Endless) {
        const double local = std::max(r.elapsed - r.delay, 0.0);
        end = r.delay + (std::floor(local / r.duration) + 1.0) * r.duration;
    }
    Goto(slot, end);
    if (IsAlive(slot)) {
        Finish(slot);
    }
}

bool Attach(std::uint32_t sequence, std::uint32_t child, double seconds) {
    Record& s = At(sequence);
    Record& c = At(child);
    const char* problem = nullptr;
    if (s.parent != NoSlot || s.started || s.elapsed > 0.0) {
        problem = "the sequence has started or is nested";
    } else if (child == sequence || c.parent != NoSlot || c.started || c.elapsed > 0.0) {
        problem = "the tween has started or is in a sequence already";
    }
    if (problem != nullptr) {
        Log::Error(std::string("Sequence: cannot add a tween: ") + problem);
        return false;
    }
    if (c.loops < 0) {
        Log::Warning("Sequence: an endless tween plays once inside a sequence");
        c.loops = 1;
    }
    c.parent = sequence;
    c.elapsed = -1.0;
    c.paused = false;
    auto& items = s.extra->items;
    const auto at = std::upper_bound(items.begin(), items.end(), seconds,
                                     [](double t, const SequenceItem& item) { return t < item.start; });
    items.insert(at, SequenceItem{seconds, child});
    s.extra->lastInsert = seconds;
    s.duration = std::max(s.duration, static_cast<float>(seconds + Span(c)));
    return true;
}

} // namespace Engine::TweenDetail
