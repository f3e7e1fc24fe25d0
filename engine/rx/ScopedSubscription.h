#pragma once
// ScopedSubscription: the owning, move-only form of a Subscription; disposes it when destroyed
// or reassigned. Use it as a member for a subscription that must end with its holder:
//
//   ScopedSubscription watch_;
//   watch_ = EveryValueChanged([this] { return score_; }).Subscribe(...); // ends the previous one

#include "engine/rx/Subscription.h"

#include <utility>

namespace Engine {

class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Subscription subscription) : subscription_(std::move(subscription)) {}
    ~ScopedSubscription() { subscription_.Dispose(); }

    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ScopedSubscription(ScopedSubscription&& other) noexcept
        : subscription_(std::exchange(other.subscription_, {})) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            subscription_.Dispose();
            subscription_ = std::exchange(other.subscription_, {});
        }
        return *this;
    }

    void Dispose() { std::exchange(subscription_, {}).Dispose(); }
    [[nodiscard]] bool IsDisposed() const { return subscription_.IsDisposed(); }
    // Gives up ownership without disposing.
    [[nodiscard]] Subscription Release() { return std::exchange(subscription_, {}); }
    [[nodiscard]] const Subscription& Get() const { return subscription_; }

private:
    Subscription subscription_;
};

} // namespace Engine
