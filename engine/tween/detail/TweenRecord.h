#pragma once
// Internal to engine/tween: the record behind a tween handle, its storage and its playback.
//
// Records live in fixed-size chunks, so a reference to one stays valid while callbacks create
// more tweens. A killed record only changes state; its slot (and the callbacks it holds) is
// released at the end of the next Tick, never while tween code may be running on it.

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace Engine {
class Transform;
}

namespace Engine::TweenDetail {

inline constexpr std::uint32_t NoSlot = std::numeric_limits<std::uint32_t>::max();
inline constexpr double Endless = std::numeric_limits<double>::infinity();

enum class Kind : std::uint8_t {
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    LocalScale,
    Rotation,
    LocalRotation,
    PunchScale,
    PunchPosition,
    Path,
    Float,
    Color,
    Alpha,
    Callback, // no value; its action runs when it completes (DelayedCall, AppendCallback)
    Sequence,
};

enum class State : std::uint8_t { Free, Alive, Dead };

struct SequenceItem {
    double start = 0.0;
    std::uint32_t slot = NoSlot;
};

// Data only some kinds need, allocated once when the tween is made.
struct Extra {
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Engine::Color()> getColor;
    std::function<void(const Engine::Color&)> setColor;
    std::function<void()> action;
    std::vector<Vector3> path;       // the start point is put in front when the tween starts
    std::vector<float> arc;          // cumulative length at each path sample
    std::vector<SequenceItem> items; // sorted by start time, ties in insertion order
    double lastInsert = 0.0;
    int halfSwings = 2;
    float elasticity = 1.0f;
};

struct Record {
    State state = State::Free;
    Kind kind = Kind::Callback;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool relative = false;
    bool unscaled = false;
    bool paused = false;
    bool started = false; // start value read
    std::uint8_t axis = 0;
    int loops = 1; // -1: endless
    float duration = 0.0f;
    float delay = 0.0f;
    // Time since the tween began, delay included. In a sequence: the time last played, or -1 while
    // the playhead is before the tween.
    double elapsed = 0.0;
    std::uint32_t generation = 1;
    std::uint32_t parent = NoSlot; // the sequence that owns this tween
    ObjectId target;               // the Transform a transform tween drives
    ObjectId link;                 // SetLink
    Vector4 goal{0.0f};            // the target value as given (an offset when relative; the punch)
    Vector4 from{0.0f};            // read at start
    Vector4 to{0.0f};
    Quaternion qFrom{1, 0, 0, 0};
    Quaternion qTo{1, 0, 0, 0};
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::unique_ptr<Extra> extra;
};

// --- storage (TweenManager.cpp) ---
[[nodiscard]] Record& At(std::uint32_t slot);
// The record of a live tween, or nullptr.
[[nodiscard]] Record* Live(TweenId id);
[[nodiscard]] TweenId IdOf(std::uint32_t slot);
// A fresh top-level record, advancing from the next tween step.
[[nodiscard]] std::uint32_t Allocate(Kind kind);
[[nodiscard]] std::uint32_t RootOf(std::uint32_t slot);
// Marks a tween and everything nested in it dead.
void MarkDead(std::uint32_t slot);
// Calls fn(slot) for every live record, nested ones included.
void ForEachLive(const std::function<void(std::uint32_t)>& fn);

// Counts nested calls into tween code, so that Reset inside a callback waits for the way out.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// --- paths (TweenPath.cpp) ---
// Fills x.arc for the points in x.path.
void BuildArcTable(Extra& x);
// The point at fraction e of the path's length (the ends outside [0, 1]).
[[nodiscard]] Vector3 PathAt(const Extra& x, float e);

// --- playback (TweenPlayback.cpp) ---
// Seconds from the tween's beginning to its end, delay included; Endless for endless loops.
[[nodiscard]] double Span(const Record& r);
// False when the tween's target or link object is gone.
[[nodiscard]] bool TargetsAlive(const Record& r);
// One frame of a top-level tween.
void Advance(std::uint32_t slot, double dt);
// Jumps a top-level tween to its end (of the current loop if endless) and finishes it.
void CompleteNow(std::uint32_t slot);
// Puts a fresh tween on a sequence's timeline at seconds; false (logged) when not allowed.
bool Attach(std::uint32_t sequence, std::uint32_t child, double seconds);

} // namespace Engine::TweenDetail
