#pragma once
// Routines: coroutines that wait and resume on the main thread. One include for all of it.
//
//   class Girl : public Component {
//       void Start() override { blink_ = StartRoutine(*this, Blink(3.0f)); }
//       Routine Blink(float interval) {
//           for (;;) {
//               co_await WaitForSeconds(interval);
//               face_->Blink();
//           }
//       }
//       RoutineHandle blink_;
//   };
//   Routines::DelayCall(*this, 0.5f, [this] { ShowButton(); });
//
// Starting runs the routine at once up to its first wait (a routine that never waits is done
// inside Start). From then on it resumes in RoutineScheduler::Tick; see Waits.h for exactly when.
//
// Lifetime rules (a coroutine frame outlives the call that created it):
//   - A routine started on an owner (a component or game object) is stopped when the owner is
//     destroyed, and it does not resume at all once Destroy has been called on the owner, even if
//     its wait is due in the same frame. So a member coroutine may use `this` freely if it is
//     started on *this. Stopping does not depend on the owner being active or enabled.
//   - Parameters are copied into the frame only when taken by value. Take them by value: a
//     reference or a string_view parameter dangles once the caller's argument is gone.
//   - A lambda that is a coroutine keeps its captures in the lambda object, not in the frame, and
//     the lambda object is usually a temporary. A coroutine lambda must capture nothing; pass
//     what it needs as parameters (by value):
//         Routines::Start(*this, [](Ref<Door> door) -> Routine { ... }(door_));
//   - An owner's routines are freed from its destroy listener, after its own destructor has run:
//     a local of the routine must not touch the owner from its destructor.
//   - Stopping destroys the frame at once (its locals are destroyed, children included), except
//     for a routine that is running right now (it stopped itself, or the routine that stops it is
//     nested inside it): that one runs on up to its next co_await and is destroyed there.
//
// Errors: an exception that leaves a routine is caught, logged with Log::Error ("Routine failed:
// ..."), and ends that routine; every other routine goes on. A child's exception first comes out
// of the parent's `co_await`, where the parent may catch it; uncaught, it ends the parent too and
// is logged once.

#include "engine/async/First.h"
#include "engine/async/Routine.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/Waits.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace Engine {

// A generational handle to a started routine; zero is null. Cheap to copy; it never owns.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // Stops the routine (see the lifetime rules above). Does nothing if it already ended.
    void Stop() const;
    // Started and neither finished nor stopped.
    [[nodiscard]] bool IsRunning() const;

    friend bool operator==(RoutineHandle, RoutineHandle) = default;

private:
    friend class Routines;
    RoutineHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

class Routines {
public:
    // Runs `routine` up to its first wait; stops it when `owner` is destroyed.
    static RoutineHandle Start(Object& owner, Routine routine);
    // An unowned routine, for static services; it runs until it ends, is stopped, or a reset.
    static RoutineHandle Start(Routine routine);

    // Calls `action` once `seconds` of game time (scaled) or real time have passed, in the
    // scheduler tick; not if the owner was destroyed first or the handle was stopped.
    static RoutineHandle DelayCall(Object& owner, float seconds, std::function<void()> action);
    static RoutineHandle DelayCallRealtime(Object& owner, float seconds, std::function<void()> action);
    static RoutineHandle DelayCall(float seconds, std::function<void()> action);
    static RoutineHandle DelayCallRealtime(float seconds, std::function<void()> action);

    // The routine whose code is running right now (from inside a routine); null elsewhere.
    [[nodiscard]] static RoutineHandle Current();

private:
    static RoutineHandle StartTask(Routine routine, Object* owner);
};

// For components: a routine bound to the component's life.
inline RoutineHandle StartRoutine(Component& component, Routine routine) {
    return Routines::Start(component, std::move(routine));
}

} // namespace Engine
