#pragma once
// Routine: the return type of a coroutine that runs on the main thread and waits on the frame
// clock. See Routines.h for starting one and for the rules on what a routine may capture.
//
//   Routine Blink(float interval) {          // parameters by value: they are copied into the frame
//       for (;;) {
//           co_await WaitForSeconds(interval);
//           ToggleEyes();
//       }
//   }
//   Routine Intro() {
//       co_await FadeIn(0.5f);                 // runs FadeIn as a child and resumes when it ends
//   }
//
// A Routine object owns a coroutine that has not started yet: calling a routine function runs
// nothing. Hand it to Routines::Start (which runs it at once up to its first wait) or co_await it
// from another routine. Dropping it unstarted frees the coroutine frame.
//
// A child (`co_await Child()`) belongs to its parent: stopping the parent stops the child, and an
// exception that the child does not catch comes out of the `co_await` in the parent, as from a
// function call. One that nothing catches ends the whole started routine and is logged once.

#include "engine/async/detail/RoutineHooks.h"

#include <coroutine>
#include <exception>
#include <utility>

namespace Engine {

class Routine;
class Routines;

namespace RoutineDetail {

struct FinalAwaiter {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(PromiseHandle self) noexcept;
    void await_resume() const noexcept {}
};

struct Promise {
    std::uint32_t task = 0;   // set before the body first runs
    PromiseHandle parent;     // the routine awaiting this one; null for a started routine
    std::exception_ptr error; // a child's uncaught exception, rethrown in its parent

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept {
        if (parent) {
            error = std::current_exception();
        } else {
            RootFailed(task, std::current_exception());
        }
    }
};

inline std::coroutine_handle<> FinalAwaiter::await_suspend(PromiseHandle self) noexcept {
    Promise& promise = self.promise();
    if (!promise.parent) {
        RootFinished(promise.task);
        return std::noop_coroutine();
    }
    // A stopping task goes no further: control returns to whoever resumed it, which frees it.
    return IsStopping(promise.task) ? std::noop_coroutine() : std::coroutine_handle<>(promise.parent);
}

// The awaiter of `co_await child`: starts the child in the parent's task by symmetric transfer;
// the child's final suspension transfers back to the parent.
class ChildAwaiter {
public:
    explicit ChildAwaiter(PromiseHandle child) noexcept : child_(child) {}
    [[nodiscard]] bool await_ready() const noexcept { return !child_ || child_.done(); }
    // Out of line for clang 14, see Waits.h.
    [[gnu::noinline]] std::coroutine_handle<> await_suspend(PromiseHandle parent) const noexcept {
        if (IsStopping(parent.promise().task)) {
            return std::noop_coroutine();
        }
        child_.promise().task = parent.promise().task;
        child_.promise().parent = parent;
        return child_;
    }
    void await_resume() const {
        if (child_ && child_.promise().error) {
            std::rethrow_exception(child_.promise().error);
        }
    }

private:
    PromiseHandle child_;
};

} // namespace RoutineDetail

class [[nodiscard]] Routine {
public:
    using promise_type = RoutineDetail::Promise;

    Routine() = default; // empty: starting or awaiting it does nothing
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    [[nodiscard]] bool IsEmpty() const { return !handle_; }

    // Runs this routine as a child of the awaiting one. The frame stays owned by this object, which
    // lives in the parent's frame until the co_await expression is done.
    RoutineDetail::ChildAwaiter operator co_await() && noexcept {
        return RoutineDetail::ChildAwaiter(handle_);
    }

private:
    friend struct RoutineDetail::Promise;
    friend class Routines;
    explicit Routine(RoutineDetail::PromiseHandle handle) noexcept : handle_(handle) {}
    RoutineDetail::PromiseHandle Release() noexcept { return std::exchange(handle_, {}); }
    void Destroy() noexcept {
        if (handle_) {
            std::exchange(handle_, {}).destroy();
        }
    }

    RoutineDetail::PromiseHandle handle_;
};

inline Routine RoutineDetail::Promise::get_return_object() noexcept {
    return Routine(PromiseHandle::from_promise(*this));
}

} // namespace Engine
