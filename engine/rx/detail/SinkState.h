#pragma once
// Per-subscription state of an operator or source that hands out a Subscription of its own:
// several upstreams, work still pending in the FrameScheduler after the upstream completed,
// or a finite count. Not for game code.
//
// Lifetime: upstream callbacks and pending frame work hold the state; the state holds the
// upstream subscriptions and its own `self`; `self` refers back only weakly. Disposing stops
// delivery at once (`done`) and disposes upstream, which releases the callbacks and so the
// state. `down` is never released early, because it may be the callback that is running.

#include "engine/rx/Observer.h"
#include "engine/rx/Subscription.h"

#include <memory>
#include <utility>
#include <vector>

namespace Engine::RxDetail {

template <class T> struct SinkState {
    explicit SinkState(Observer<T> observer) : down(std::move(observer)) {}

    void Forward(const T& value) {
        if (!done) {
            down.onNext(value);
        }
    }
    void AddUpstream(Subscription subscription) {
        if (done) {
            subscription.Dispose();
        } else {
            upstream.push_back(std::move(subscription));
        }
    }
    // Nothing more goes downstream; upstream subscriptions are disposed. Idempotent.
    void Stop() {
        if (done) {
            return;
        }
        done = true;
        for (const auto& subscription : upstream) {
            subscription.Dispose();
        }
    }
    void Complete() {
        if (done) {
            return;
        }
        Stop();
        SendCompleted();
    }
    // After Stop: `self` reads as disposed, then downstream hears of the completion.
    void SendCompleted() {
        self.Dispose();
        if (down.onCompleted) {
            down.onCompleted();
        }
    }
    // The value that ends a finite operator; completes even if the value's callback throws.
    void SendLast(const T& value) {
        Stop();
        try {
            down.onNext(value);
        } catch (...) {
            SendCompleted();
            throw;
        }
        SendCompleted();
    }

    Observer<T> down;
    std::vector<Subscription> upstream;
    Subscription self;
    bool done = false;
};

// Creates the state's `self`: the Subscription the operator returns.
template <class State> Subscription BindSelf(const std::shared_ptr<State>& state) {
    state->self = Subscription::Create([weak = std::weak_ptr<State>(state)] {
        if (auto locked = weak.lock()) {
            locked->Stop();
        }
    });
    return state->self;
}

} // namespace Engine::RxDetail
