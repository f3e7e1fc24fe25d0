/*
 * Each operator returns a new Observable whose recipe holds a copy of the source and of the
 * arguments, so the source is untouched until someone subscribes. Subscribing wraps the downstream
 * observer in an upstream one and passes that to the source: values then run down through nested
 * callbacks, while disposal travels up through the returned subscription. Operators with a sink
 * state create and bind it before they subscribe upstream, because a source may emit or complete
 * while it is still inside Subscribe.
 */
#pragma once
// Definitions of the Observable<T> operators; included by engine/rx/Observable.h only.
//
// Stateless operators (Where, Select, Skip, Pairwise, DoOnCompleted) wrap the callbacks and
// return the upstream subscription itself. The others keep a SinkState per subscription.

#include "engine/rx/Observable.h"
#include "engine/rx/detail/SinkState.h"

namespace Engine {

template <class T>
template <RxDetail::ValueCallback<T> Predicate>
Observable<T> Observable<T>::Where(Predicate predicate) const {
    return Observable<T>([source = *this, predicate = std::move(predicate)](Observer<T> down) {
        // The predicate is copied, not moved, because the recipe runs again for the next
        // subscriber; a predicate that keeps state therefore starts afresh in each subscription.
        auto onNext = [predicate, next = std::move(down.onNext)](const T& value) mutable {
            if (RxDetail::InvokeWith<T>(predicate, value)) {
                next(value);
            }
        };
        return source.Subscribe(Observer<T>{std::move(onNext), std::move(down.onCompleted)});
    });
}

template <class T>
template <RxDetail::ValueCallback<T> Selector>
Observable<RxDetail::InvokeResult<T, Selector>> Observable<T>::Select(Selector selector) const {
    using U = RxDetail::InvokeResult<T, Selector>;
    return Observable<U>([source = *this, selector = std::move(selector)](Observer<U> down) {
        auto onNext = [selector, next = std::move(down.onNext)](const T& value) mutable {
            // The selector's result is only lent to next for the length of the call, so a stage
            // that needs it later has to copy it.
            next(RxDetail::InvokeWith<T>(selector, value));
        };
        return source.Subscribe(Observer<T>{std::move(onNext), std::move(down.onCompleted)});
    });
}

template <class T> Observable<T> Observable<T>::Take(int count) const {
    struct State : RxDetail::SinkState<T> {
        State(Observer<T> down, int count) : RxDetail::SinkState<T>(std::move(down)), remaining(count) {}
        int remaining;
    };
    return Observable<T>([source = *this, count](Observer<T> down) -> Subscription {
        // Decided before anything is connected: Take(0) completes inside Subscribe without ever
        // subscribing to the source, and the empty handle reads as disposed.
        if (count <= 0) {
            if (down.onCompleted) {
                down.onCompleted();
            }
            return {};
        }
        auto state = std::make_shared<State>(std::move(down), count);
        Subscription self = RxDetail::BindSelf(state);
        auto onNext = [state](const T& value) {
            // A source that emits in a loop inside its own Subscribe can still call here after the
            // last value, before its subscription has been handed to AddUpstream.
            if (state->done) {
                return;
            }
            // Counted before the value goes out, so one emitted from inside the callback sees the
            // new count. With count 2, the first value leaves 1 and goes through onNext; the
            // second leaves 0 and ends the stream without waiting for a third.
            if (--state->remaining > 0) {
                state->down.onNext(value);
            } else {
                state->SendLast(value);
            }
        };
        auto onCompleted = [state] {
            state->Complete();
        };
        state->AddUpstream(source.Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)}));
        return self;
    });
}

template <class T> Observable<T> Observable<T>::Skip(int count) const {
    return Observable<T>([source = *this, count](Observer<T> down) {
        // The counter lives in this subscription's callback, so every subscriber skips its own
        // values. Skip(2) on 5, 6, 7 passes only 7; a zero or negative count passes everything.
        auto onNext = [remaining = count, next = std::move(down.onNext)](const T& value) mutable {
            if (remaining > 0) {
                --remaining;
                return;
            }
            next(value);
        };
        return source.Subscribe(Observer<T>{std::move(onNext), std::move(down.onCompleted)});
    });
}

template <class T> template <class U> Observable<T> Observable<T>::TakeUntil(Observable<U> other) const {
    return Observable<T>([source = *this, other = std::move(other)](Observer<T> down) {
        auto state = std::make_shared<RxDetail::SinkState<T>>(std::move(down));
        Subscription self = RxDetail::BindSelf(state);
        // The trigger first, so one that fires while being subscribed keeps the source unsubscribed.
        auto onTrigger = [state](const U&) {
            state->Complete();
        };
        // The completion callback is left empty so that a trigger ending without a value does not
        // end this stream.
        state->AddUpstream(other.Subscribe(Observer<U>{std::move(onTrigger), {}}));
        if (!state->done) {
            auto onNext = [state](const T& value) {
                state->Forward(value);
            };
            auto onCompleted = [state] {
                state->Complete();
            };
            state->AddUpstream(source.Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)}));
        }
        return self;
    });
}

template <class T> Observable<Pair<T>> Observable<T>::Pairwise() const {
    return Observable<Pair<T>>([source = *this](Observer<Pair<T>> down) {
        // Empty until the first value, which is only stored: 1, 4, 9 gives {1, 4} and then {4, 9},
        // and a single value gives nothing.
        auto onNext = [previous = std::optional<T>(), next = std::move(down.onNext)](const T& value) mutable {
            if (!previous) {
                previous = value;
                return;
            }
            // Stored before the call, so a value emitted from inside it pairs with this one.
            Pair<T> pair{std::exchange(*previous, value), value};
            next(pair);
        };
        return source.Subscribe(Observer<T>{std::move(onNext), std::move(down.onCompleted)});
    });
}

template <class T>
template <std::invocable Action>
Observable<T> Observable<T>::DoOnCompleted(Action action) const {
    return Observable<T>([source = *this, action = std::move(action)](Observer<T> down) {
        auto onCompleted = [action, completed = std::move(down.onCompleted)]() mutable {
            action();
            if (completed) {
                completed();
            }
        };
        return source.Subscribe(Observer<T>{std::move(down.onNext), std::move(onCompleted)});
    });
}

template <class T> Observable<T> Observable<T>::DelayFrame(int frames) const {
    return Observable<T>([source = *this, frames](Observer<T> down) {
        auto state = std::make_shared<RxDetail::SinkState<T>>(std::move(down));
        Subscription self = RxDetail::BindSelf(state);
        auto onNext = [state, frames](const T& value) {
            // The value is captured by copy because the reference is good only during this call,
            // while the post runs frames later.
            FrameScheduler::Post([state, value] { state->Forward(value); }, frames);
        };
        // Completion takes the same delay as the values, otherwise it would overtake those still
        // queued and end the stream before they arrive.
        auto onCompleted = [state, frames] {
            FrameScheduler::Post([state] { state->Complete(); }, frames);
        };
        state->AddUpstream(source.Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)}));
        return self;
    });
}

template <class T> Observable<T> Observable<T>::ThrottleFrame(int frames) const {
    struct State : RxDetail::SinkState<T> {
        using RxDetail::SinkState<T>::SinkState;
        std::optional<T> latest;
        std::uint64_t version = 0; // only the post made for the latest value may emit
    };
    return Observable<T>([source = *this, frames](Observer<T> down) {
        auto state = std::make_shared<State>(std::move(down));
        Subscription self = RxDetail::BindSelf(state);
        auto onNext = [state, frames](const T& value) {
            if (state->done) {
                return;
            }
            state->latest = value;
            // Earlier posts are not withdrawn, they just find a newer version. With frames = 2, a
            // value in frame 10 and another in frame 11, the post due in frame 12 holds version 1
            // against 2 and does nothing; the one due in frame 13 emits the second value.
            FrameScheduler::Post(
                [state, version = ++state->version] {
                    // The version alone is not enough: completion sends the waiting value without
                    // raising it, and the post still queued must then find latest empty.
                    if (state->version == version && state->latest) {
                        // Taken out and cleared before Forward, so a value arriving from inside
                        // the callback is kept as the new latest and not wiped by a later reset.
                        T latest = std::move(*state->latest);
                        state->latest.reset();
                        state->Forward(latest);
                    }
                },
                frames);
        };
        auto onCompleted = [state] {
            if (state->latest) {
                T latest = std::move(*state->latest);
                state->latest.reset();
                state->Forward(latest);
            }
            state->Complete();
        };
        state->AddUpstream(source.Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)}));
        return self;
    });
}

template <class T> Observable<T> Merge(std::vector<Observable<T>> sources) {
    struct State : RxDetail::SinkState<T> {
        using RxDetail::SinkState<T>::SinkState;
        std::size_t active = 0;
    };
    return Observable<T>([sources = std::move(sources)](Observer<T> down) -> Subscription {
        // Without sources no completion would ever bring the count to zero, so the stream has to
        // finish here.
        if (sources.empty()) {
            if (down.onCompleted) {
                down.onCompleted();
            }
            return {};
        }
        auto state = std::make_shared<State>(std::move(down));
        Subscription self = RxDetail::BindSelf(state);
        // The full count is set before the first Subscribe. If it grew inside the loop, a first
        // source that completes at once would bring it to zero and end the stream before the
        // others were connected.
        state->active = sources.size();
        for (const auto& source : sources) {
            // A source connected earlier may already have led to the end of the stream, and the
            // remaining ones are then left unsubscribed.
            if (state->done) {
                break;
            }
            auto onNext = [state](const T& value) {
                state->Forward(value);
            };
            auto onCompleted = [state] {
                // Relies on each source completing at most once. Three sources count 2, 1, 0 and
                // only the last completes the stream; a default-constructed source never completes
                // and so keeps it open.
                if (--state->active == 0) {
                    state->Complete();
                }
            };
            state->AddUpstream(source.Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)}));
        }
        return self;
    });
}

} // namespace Engine
