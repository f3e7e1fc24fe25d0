/*
 * Backs the Subscription handle with a state that runs a stored function on disposal, ties handles
 * to the lifetime of an object or a composite, and logs exceptions that stream callbacks let out.
 */
#include "Subscription.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Observer.h"

#include <exception>
#include <string>

namespace Engine {
namespace {

class ActionState final : public RxDetail::SubscriptionState {
public:
    explicit ActionState(std::function<void()> action) : action_(std::move(action)) {}

private:
    void OnDisposed() override {
        // Emptied before the call, so the captures are released when this function returns, even
        // by an exception.
        auto action = std::move(action_);
        action_ = nullptr;
        if (action) {
            action();
        }
    }

    std::function<void()> action_;
};

} // namespace

Subscription Subscription::Create(std::function<void()> onDispose) {
    return Subscription(std::make_shared<ActionState>(std::move(onDispose)));
}

Subscription Subscription::AddTo(Object& owner) const {
    // An empty or ended subscription gets no listener, since there is nothing left to dispose.
    if (state_ && !state_->IsDisposed()) {
        owner.AddDestroyListener([subscription = *this] { subscription.Dispose(); });
    }
    return *this;
}

Subscription Subscription::AddTo(CompositeDisposable& composite) const {
    composite.Add(*this);
    return *this;
}

namespace RxDetail {

void LogCallbackException(const char* where) noexcept {
    try {
        // Rethrows the exception being handled to learn its type; with none in progress this would
        // terminate the program.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + where + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + where + " (not a std::exception)");
    }
}

} // namespace RxDetail
} // namespace Engine
