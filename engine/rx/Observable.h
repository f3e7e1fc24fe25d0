#pragma once
// Observable<T>: a stream of values of T that can be subscribed to and transformed.
//
// Cheap to copy (a shared, immutable recipe). Nothing runs until Subscribe; every Subscribe
// builds its own chain, so two subscribers to `a.Where(p)` each get their own filter.
//
//   subject.AsObservable()
//       .Where([](int level) { return level > 3; })
//       .Select([](int level) { return "Level " + std::to_string(level); })
//       .Subscribe([this](const std::string& text) { label_->SetText(text); })
//       .AddTo(*this);
//
// Callbacks take `const T&`; on Observable<Unit> they may take nothing. Values arrive on the
// main thread, synchronously from OnNext or from FrameScheduler::Tick for the frame operators.
// After the completion callback nothing more arrives. Disposing a subscription made through
// operators disposes the subscriptions they made upstream. There is no error channel: an
// exception thrown by a callback is logged where the value was emitted and ends that call only.
//
// A default-constructed Observable never emits and never completes.

#include "engine/rx/FrameScheduler.h"
#include "engine/rx/Observer.h"
#include "engine/rx/Pair.h"
#include "engine/rx/Subscription.h"
#include "engine/rx/Unit.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

template <class T> class Observable {
public:
    using ValueType = T;
    using SubscribeFunction = std::function<Subscription(Observer<T>)>;

    Observable() = default;
    // A custom source: `subscribe` connects an observer and returns what disconnects it.
    explicit Observable(SubscribeFunction subscribe)
        : subscribe_(std::make_shared<const SubscribeFunction>(std::move(subscribe))) {}

    Subscription Subscribe(Observer<T> observer) const {
        return subscribe_ ? (*subscribe_)(std::move(observer)) : Subscription();
    }
    template <RxDetail::ValueCallback<T> OnNext> Subscription Subscribe(OnNext&& onNext) const {
        return Subscribe(Observer<T>{RxDetail::MakeOnNext<T>(std::forward<OnNext>(onNext)), {}});
    }
    template <RxDetail::ValueCallback<T> OnNext, std::invocable OnCompleted>
    Subscription Subscribe(OnNext&& onNext, OnCompleted&& onCompleted) const {
        return Subscribe(Observer<T>{RxDetail::MakeOnNext<T>(std::forward<OnNext>(onNext)),
                                     std::function<void()>(std::forward<OnCompleted>(onCompleted))});
    }

    // Values for which `predicate` returns true.
    template <RxDetail::ValueCallback<T> Predicate>
    [[nodiscard]] Observable<T> Where(Predicate predicate) const;
    // `selector(value)` for every value; the result type is deduced.
    template <RxDetail::ValueCallback<T> Selector>
    [[nodiscard]] Observable<RxDetail::InvokeResult<T, Selector>> Select(Selector selector) const;
    // The first `count` values, then completes (at once for count <= 0).
    [[nodiscard]] Observable<T> Take(int count) const;
    // The first value (matching `predicate`), then completes. If the source completes first,
    // this completes without a value.
    [[nodiscard]] Observable<T> First() const { return Take(1); }
    template <RxDetail::ValueCallback<T> Predicate>
    [[nodiscard]] Observable<T> First(Predicate predicate) const {
        return Where(std::move(predicate)).Take(1);
    }
    // Everything after the first `count` values.
    [[nodiscard]] Observable<T> Skip(int count) const;
    // Values until `other` emits its first value; then completes. `other` completing without a
    // value changes nothing.
    template <class U> [[nodiscard]] Observable<T> TakeUntil(Observable<U> other) const;
    // {previous, current} for every value from the second on.
    [[nodiscard]] Observable<Pair<T>> Pairwise() const;
    // Runs `action` when the source completes, before the completion goes on downstream.
    template <std::invocable Action> [[nodiscard]] Observable<T> DoOnCompleted(Action action) const;

    // Frame-based operators; frames are counted as described in FrameScheduler.h.
    // Every value (and the completion) `frames` frames later, in order.
    [[nodiscard]] Observable<T> DelayFrame(int frames) const;
    // Every value (and the completion) in the next frame: DelayFrame(1). Values emitted during
    // a frame's Update arrive in the following frame, not later in the same one.
    [[nodiscard]] Observable<T> ObserveOnNextFrame() const { return DelayFrame(1); }
    // Waits for the values to settle: after a value, if no other value comes within `frames`
    // frames, the last one is emitted `frames` frames after it arrived. A burst of values in
    // one frame with frames = 1 yields one event (the last value) in the next frame. When the
    // source completes, a value still waiting is emitted at once, then the completion.
    [[nodiscard]] Observable<T> ThrottleFrame(int frames) const;

private:
    std::shared_ptr<const SubscribeFunction> subscribe_;
};

// Values of all sources as they come; completes once every source has completed.
template <class T> [[nodiscard]] Observable<T> Merge(std::vector<Observable<T>> sources);
template <class T, class... Rest>
requires(std::same_as<Rest, Observable<T>>&&...)
    [[nodiscard]] Observable<T> Merge(const Observable<T>& first, const Rest&... rest) {
    return Merge(std::vector<Observable<T>>{first, rest...});
}

} // namespace Engine

#include "engine/rx/detail/ObservableOperators.h"
