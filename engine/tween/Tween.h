#pragma once
// Tween: a cheap, copyable handle to a running tween (made by the factories in Tweens.h).
//
//   Tweens::Move(coin.transform(), target, 0.4f).SetEase(Ease::OutBack).OnComplete([&] { Collect(); });
//   Tween pulse = Tweens::Scale(button, 1.1f, 0.3f).SetLoops(-1, LoopType::Yoyo);
//   pulse.Kill();
//
// A tween starts advancing at the first frame's tween step after it was created (step 5 of the
// frame; one made during that step starts on the next frame) and reads its start value when it
// starts playing, i.e. after its delay. It ends by itself once its loops are done: the end value
// is then set exactly and OnComplete runs. A handle reads as inactive once the tween has
// completed, was killed, or its target object was destroyed; every call on such a handle is a safe
// no-op, and a default-constructed handle is such a handle.
//
// Once a tween has been added to a Sequence the sequence drives it: its timing (delay, loops,
// update clock) is fixed and Kill/Complete/Pause/Play on it do nothing; control the sequence.
//
// Callbacks run on the main thread inside the tween step (or inside Kill(true)/Complete()). They
// may create and kill tweens, themselves included. An exception thrown by a callback is logged
// at error level; one thrown by a getter or setter also kills the tween.

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace Engine {

enum class LoopType : std::uint8_t {
    Restart,     // each loop starts again from the start value
    Yoyo,        // every other loop plays backwards
    Incremental, // each loop continues from where the last one ended
};

enum class RotateMode : std::uint8_t {
    Fast,          // the shortest way to the target orientation, never more than 180 degrees
    FastBeyond360, // interpolates the Euler angles, so 0 -> 720 about Y turns twice
};

// Slot index and generation in the tween manager; a zero generation is the null handle.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    [[nodiscard]] bool IsNull() const { return generation == 0; }
    friend bool operator==(TweenId, TweenId) = default;
};

namespace TweenDetail {
// Handle operations (Tween.cpp). Each is a no-op on an inactive id.
void SetEase(TweenId id, Ease ease);
void SetLoops(TweenId id, int count, LoopType type);
void SetDelay(TweenId id, float seconds);
void SetRelative(TweenId id, bool relative);
void SetUnscaled(TweenId id, bool unscaled);
void SetLink(TweenId id, ObjectId target);
void SetOnComplete(TweenId id, std::function<void()> callback);
void SetOnUpdate(TweenId id, std::function<void()> callback);
void SetPaused(TweenId id, bool paused);
void Kill(TweenId id, bool complete);
[[nodiscard]] bool IsActive(TweenId id);
[[nodiscard]] bool IsPlaying(TweenId id);
[[nodiscard]] float Elapsed(TweenId id);
[[nodiscard]] float Duration(TweenId id);
[[nodiscard]] int CompletedLoops(TweenId id);
} // namespace TweenDetail

// Queries shared by Tween and Sequence.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id_(id) {}

    [[nodiscard]] TweenId Id() const { return id_; }
    // Running or waiting (delay, pause); false once completed or killed.
    [[nodiscard]] bool IsActive() const { return TweenDetail::IsActive(id_); }
    // Active and not paused.
    [[nodiscard]] bool IsPlaying() const { return TweenDetail::IsPlaying(id_); }
    // Seconds played since the delay ended, over all loops; 0 for an inactive handle.
    [[nodiscard]] float Elapsed() const { return TweenDetail::Elapsed(id_); }
    // Seconds of one loop, without the delay; 0 for an inactive handle.
    [[nodiscard]] float Duration() const { return TweenDetail::Duration(id_); }
    [[nodiscard]] int CompletedLoops() const { return TweenDetail::CompletedLoops(id_); }

protected:
    TweenId id_;
};

// The settings and controls, returning the concrete handle so calls chain.
template <class Self> class TweenControls : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& SetEase(Ease ease) {
        TweenDetail::SetEase(id_, ease);
        return Me();
    }
    // count loops in all (-1: endless; 0 counts as 1). Changeable while the tween runs.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        TweenDetail::SetLoops(id_, count, type);
        return Me();
    }
    // Seconds before the tween starts; only before it has started.
    Self& SetDelay(float seconds) {
        TweenDetail::SetDelay(id_, seconds);
        return Me();
    }
    // The target is an offset from the start value; only before the start value is read.
    Self& SetRelative(bool relative = true) {
        TweenDetail::SetRelative(id_, relative);
        return Me();
    }
    // true: advance with unscaled time (menus under a time scale of 0).
    Self& SetUpdate(bool unscaled) {
        TweenDetail::SetUnscaled(id_, unscaled);
        return Me();
    }
    // Kill the tween, without completing it, when this object is destroyed. A tween on a
    // Transform is already bound to that Transform's object.
    Self& SetLink(Object& object) {
        TweenDetail::SetLink(id_, object.Id());
        return Me();
    }
    Self& OnComplete(std::function<void()> callback) {
        TweenDetail::SetOnComplete(id_, std::move(callback));
        return Me();
    }
    // After every step that changed the value.
    Self& OnUpdate(std::function<void()> callback) {
        TweenDetail::SetOnUpdate(id_, std::move(callback));
        return Me();
    }
    Self& Pause() {
        TweenDetail::SetPaused(id_, true);
        return Me();
    }
    Self& Play() {
        TweenDetail::SetPaused(id_, false);
        return Me();
    }
    // complete = true jumps to the end value (the end of the current loop for an endless tween)
    // and runs OnComplete first.
    void Kill(bool complete = false) { TweenDetail::Kill(id_, complete); }
    void Complete() { TweenDetail::Kill(id_, true); }

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

class Tween : public TweenControls<Tween> {
public:
    using TweenControls::TweenControls;
};

} // namespace Engine
