#include "CompositeDisposable.h"

#include <algorithm>
#include <utility>

namespace Engine {

CompositeDisposable::~CompositeDisposable() {
    DisposeHeld();
}

void CompositeDisposable::Add(Subscription subscription) {
    if (disposed_) {
        subscription.Dispose();
        return;
    }
    if (subscription.IsDisposed()) {
        return;
    }
    // Long-lived bags collect many finished one-shot subscriptions: drop those before growing.
    if (subscriptions_.size() == subscriptions_.capacity()) {
        std::erase_if(subscriptions_, [](const Subscription& s) { return s.IsDisposed(); });
    }
    subscriptions_.push_back(std::move(subscription));
}

void CompositeDisposable::Dispose() {
    disposed_ = true;
    DisposeHeld();
}

void CompositeDisposable::Clear() {
    DisposeHeld();
}

std::size_t CompositeDisposable::Count() const {
    return static_cast<std::size_t>(std::count_if(subscriptions_.begin(), subscriptions_.end(),
                                                  [](const Subscription& s) { return !s.IsDisposed(); }));
}

void CompositeDisposable::DisposeHeld() {
    // Moved out first: a disposal may add to or clear this composite again.
    auto held = std::exchange(subscriptions_, {});
    for (const auto& subscription : held) {
        subscription.Dispose();
    }
}

} // namespace Engine
