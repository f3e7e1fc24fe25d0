#pragma once
// First(observable): waits inside a routine for the first value of a stream.
//
//   auto cleared = First(gameManager_->OnLevelClearedAsObservable());
//   std::optional<int> level = co_await cleared;
//   if (!level) co_return;                   // the stream completed without a value
//
// Resumes with the value, or with an empty optional if the stream completes first; either way
// the subscription is disposed at once. A value (or completion) that comes synchronously while
// subscribing resumes without waiting. Otherwise the routine resumes at the next scheduler tick
// that begins after the value came: in the same frame when it is emitted during Update, in the
// next frame when it is emitted during or after the routine tick (by another routine, a tween,
// a frame operator of engine/rx, LateUpdate). Stopping the routine disposes the subscription.

#include "engine/async/Routine.h"
#include "engine/async/detail/RoutineHooks.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Observer.h"
#include "engine/rx/Subscription.h"

#include <optional>
#include <utility>

namespace Engine {

template <class T> class FirstAwaiter {
public:
    explicit FirstAwaiter(Observable<T> source) : source_(std::move(source)) {}
    FirstAwaiter(const FirstAwaiter&) = delete;
    FirstAwaiter& operator=(const FirstAwaiter&) = delete;
    // The callbacks point at this awaiter: they must be released before the frame goes.
    ~FirstAwaiter() { subscription_.Dispose(); }

    // Subscribes here rather than in await_suspend: a value that comes synchronously then needs no
    // suspension, and await_suspend stays small, out of line and free of anything that throws
    // (see Waits.h on clang 14).
    [[nodiscard]] bool await_ready() {
        Observer<T> observer{[this](const T& value) { OnValue(value); },
                             [this] {
                                 OnCompleted();
                             }};
        Subscription subscription = source_.Subscribe(std::move(observer));
        if (done_) {
            subscription.Dispose();
        } else {
            subscription_ = std::move(subscription);
        }
        return done_;
    }
    [[gnu::noinline]] void await_suspend(RoutineDetail::PromiseHandle self) noexcept {
        token_ = RoutineDetail::WaitSignal(self);
    }
    std::optional<T> await_resume() { return std::move(value_); }

private:
    void OnValue(const T& value) {
        if (done_) {
            return;
        }
        value_ = value;
        Finish();
    }
    void OnCompleted() {
        if (!done_) {
            Finish();
        }
    }
    void Finish() {
        done_ = true;
        subscription_.Dispose(); // empty while still inside Subscribe; await_suspend disposes then
        if (token_) {
            RoutineDetail::Signal(token_);
        }
    }

    Observable<T> source_;
    Subscription subscription_;
    std::optional<T> value_;
    RoutineDetail::WaitToken token_;
    bool done_ = false;
};

template <class T> [[nodiscard]] FirstAwaiter<T> First(Observable<T> source) {
    return FirstAwaiter<T>(std::move(source));
}

} // namespace Engine
