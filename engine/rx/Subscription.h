#pragma once
// Subscription: a shared handle to one subscription of a stream.
//
// Copies refer to the same subscription; Dispose() on any of them ends it (idempotent, safe at
// any time: during an emit, from its own callback, after the source is gone). Dropping every
// handle does NOT dispose: a subscription with no handle lives as long as its source, which is
// what a subscription meant for the life of the process wants. To bind one to a lifetime:
//
//   subject.AsObservable().Subscribe(...).AddTo(*this);      // disposed when *this is destroyed
//   subject.AsObservable().Subscribe(...).AddTo(disposables); // disposed with a CompositeDisposable
//   ScopedSubscription sub = subject.AsObservable().Subscribe(...); // disposed when sub goes away
//
// IsDisposed() is also true once the stream has completed for this subscription (nothing more
// will arrive). An empty Subscription reads as disposed.

#include <functional>
#include <memory>

namespace Engine {

class Object;
class CompositeDisposable;

namespace RxDetail {

// What a Subscription points at. Sources and operators derive from it.
class SubscriptionState {
public:
    SubscriptionState() = default;
    SubscriptionState(const SubscriptionState&) = delete;
    SubscriptionState& operator=(const SubscriptionState&) = delete;
    virtual ~SubscriptionState() = default;

    void Dispose() {
        if (disposed_) {
            return;
        }
        disposed_ = true;
        OnDisposed();
    }
    [[nodiscard]] bool IsDisposed() const { return disposed_; }

protected:
    // For a source that ends the subscription itself (completion): no OnDisposed call.
    void MarkDisposed() { disposed_ = true; }
    // Runs once, on the first Dispose.
    virtual void OnDisposed() = 0;

private:
    bool disposed_ = false;
};

} // namespace RxDetail

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<RxDetail::SubscriptionState> state) : state_(std::move(state)) {}

    // A subscription whose Dispose runs `onDispose` once (then releases it).
    [[nodiscard]] static Subscription Create(std::function<void()> onDispose);

    void Dispose() const {
        if (state_) {
            state_->Dispose();
        }
    }
    [[nodiscard]] bool IsDisposed() const { return !state_ || state_->IsDisposed(); }

    // Disposes this subscription when `owner` is really destroyed (end of frame); at once if it
    // already was. Returns the subscription so it can be stored as well.
    Subscription AddTo(Object& owner) const;
    // Hands the subscription to `composite`; disposed at once if the composite already was.
    Subscription AddTo(CompositeDisposable& composite) const;

    friend bool operator==(const Subscription&, const Subscription&) = default;

private:
    std::shared_ptr<RxDetail::SubscriptionState> state_;
};

} // namespace Engine
