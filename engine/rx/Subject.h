#pragma once
// Subject<T>: a stream that game code pushes values into.
//
//   class GameManager {
//   public:
//       Observable<int> OnLevelClearedAsObservable() const { return levelCleared_.AsObservable(); }
//   private:
//       void ClearLevel() { levelCleared_.OnNext(level_); }
//       Subject<int> levelCleared_;
//   };
//
// Subscribers are called in subscription order, synchronously inside OnNext. During that
// emit they may dispose themselves or others (a disposed one is not called again, not even
// later in the same emit) and subscribe new ones (those get the next value, not this one).
// An exception thrown by a subscriber is logged and the emit goes on with the next one.
// After OnCompleted, OnNext does nothing and a new subscriber is completed at once.
//
// The subject may be destroyed while subscriptions to it (and observables of it) are still
// held, even from inside its own emit: they become inert and read as disposed. Destroying it
// does not complete its subscribers.

#include "engine/rx/Observable.h"
#include "engine/rx/Observer.h"
#include "engine/rx/Subscription.h"
#include "engine/rx/Unit.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {
namespace RxDetail {

template <class T> class SubjectCore {
public:
    // One subscriber. Its callbacks are released when it is disposed, but never while they run
    // (`calling` counts the calls in progress): a callback may dispose its own subscription.
    class Node final : public SubscriptionState {
    public:
        Node(SubjectCore* owner, Observer<T> observer) : observer_(std::move(observer)), owner_(owner) {}

    private:
        friend class SubjectCore;
        void OnDisposed() override {
            owner_->OnNodeDisposed();
            ReleaseIfIdle();
        }
        // Marked by the subject itself: on completion and when the subject goes away.
        void Detach() {
            MarkDisposed();
            ReleaseIfIdle();
        }
        void ReleaseIfIdle() {
            if (calling_ == 0) {
                // Moved out first: destroying the callbacks may dispose other subscriptions.
                auto released = std::move(observer_);
                observer_ = {};
            }
        }

        Observer<T> observer_;
        SubjectCore* owner_; // valid while not disposed: the subject detaches every node first
        int calling_ = 0;
    };

    SubjectCore() = default;
    SubjectCore(const SubjectCore&) = delete;
    SubjectCore& operator=(const SubjectCore&) = delete;

    Subscription Add(Observer<T> observer) {
        if (closed_) {
            return {};
        }
        if (completed_) {
            if (observer.onCompleted) {
                try {
                    observer.onCompleted();
                } catch (...) {
                    LogCallbackException("a completion callback");
                }
            }
            return {};
        }
        CompactIfIdle();
        auto node = std::make_shared<Node>(this, std::move(observer));
        nodes_.push_back(node);
        ++live_;
        return Subscription(std::move(node));
    }

    void Emit(const T& value) {
        if (completed_ || closed_) {
            return;
        }
        CompactIfIdle();
        ++emitting_;
        // Subscribers added during the emit land past `count`; the vector may grow, so it is
        // indexed afresh each time, and it is only compacted once no emit is running.
        const std::size_t count = nodes_.size();
        for (std::size_t i = 0; i < count && !closed_; ++i) {
            Node& node = *nodes_[i];
            if (node.IsDisposed()) {
                continue;
            }
            ++node.calling_;
            try {
                node.observer_.onNext(value);
            } catch (...) {
                LogCallbackException("a subscriber");
            }
            if (--node.calling_ == 0 && node.IsDisposed()) {
                node.ReleaseIfIdle();
            }
        }
        --emitting_;
        CompactIfIdle();
    }

    void Complete() {
        if (completed_ || closed_) {
            return;
        }
        completed_ = true;
        ++emitting_;
        const std::size_t count = nodes_.size();
        for (std::size_t i = 0; i < count && !closed_; ++i) {
            Node& node = *nodes_[i];
            if (node.IsDisposed()) {
                continue;
            }
            node.MarkDisposed();
            ++node.calling_;
            try {
                if (node.observer_.onCompleted) {
                    node.observer_.onCompleted();
                }
            } catch (...) {
                LogCallbackException("a completion callback");
            }
            --node.calling_;
            node.ReleaseIfIdle();
        }
        --emitting_;
        live_ = 0; // only now: a completion callback may still dispose others
        dirty_ = true;
        CompactIfIdle();
    }

    // The subject is going away: every subscription becomes inert.
    void Close() {
        closed_ = true;
        for (auto& node : nodes_) {
            node->Detach(); // released callbacks may dispose nodes further on, which counts them off
        }
        live_ = 0;
        dirty_ = true;
        CompactIfIdle();
    }

    [[nodiscard]] bool HasObservers() const { return live_ > 0; }
    [[nodiscard]] bool IsCompleted() const { return completed_; }

private:
    void OnNodeDisposed() {
        --live_;
        dirty_ = true;
    }
    void CompactIfIdle() {
        if (dirty_ && emitting_ == 0) {
            dirty_ = false;
            std::erase_if(nodes_, [](const std::shared_ptr<Node>& node) { return node->IsDisposed(); });
        }
    }

    std::vector<std::shared_ptr<Node>> nodes_;
    std::size_t live_ = 0;
    int emitting_ = 0;
    bool dirty_ = false;
    bool completed_ = false;
    bool closed_ = false;
};

} // namespace RxDetail

template <class T> class Subject {
public:
    Subject() : core_(std::make_shared<Core>()) {}
    ~Subject() { core_->Close(); }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) {
        // Held for the emit: a subscriber may destroy this subject.
        std::shared_ptr<Core> core = core_;
        core->Emit(value);
    }
    void OnNext() requires std::same_as<T, Unit> { OnNext(Unit{}); }
    void OnCompleted() {
        std::shared_ptr<Core> core = core_;
        core->Complete();
    }

    // True while at least one subscription is neither disposed nor completed.
    [[nodiscard]] bool HasObservers() const { return core_->HasObservers(); }
    [[nodiscard]] bool IsCompleted() const { return core_->IsCompleted(); }

    // The read side, for handing out. It does not keep the subject alive.
    [[nodiscard]] Observable<T> AsObservable() const {
        if (!observable_) {
            observable_ = Observable<T>([weak = std::weak_ptr<Core>(core_)](Observer<T> observer) {
                auto core = weak.lock();
                return core ? core->Add(std::move(observer)) : Subscription();
            });
        }
        return *observable_;
    }

    Subscription Subscribe(Observer<T> observer) { return core_->Add(std::move(observer)); }
    template <RxDetail::ValueCallback<T> OnNext> Subscription Subscribe(OnNext&& onNext) {
        return core_->Add(Observer<T>{RxDetail::MakeOnNext<T>(std::forward<OnNext>(onNext)), {}});
    }
    template <RxDetail::ValueCallback<T> OnNext, std::invocable OnCompleted>
    Subscription Subscribe(OnNext&& onNext, OnCompleted&& onCompleted) {
        return core_->Add(Observer<T>{RxDetail::MakeOnNext<T>(std::forward<OnNext>(onNext)),
                                      std::function<void()>(std::forward<OnCompleted>(onCompleted))});
    }

private:
    using Core = RxDetail::SubjectCore<T>;
    std::shared_ptr<Core> core_;
    mutable std::optional<Observable<T>> observable_;
};

} // namespace Engine
