#pragma once
// CompositeDisposable: a bag of subscriptions disposed together, e.g. everything a screen
// subscribed to while it was open.
//
//   CompositeDisposable disposables_;
//   button.OnClick().Subscribe(...).AddTo(disposables_);
//   disposables_.Clear();   // screen closed: dispose all, keep using the bag
//
// Dispose() disposes everything and every later Add at once; the destructor disposes too.
// Calls may come from inside the callbacks of the subscriptions it holds.

#include "engine/rx/Subscription.h"

#include <cstddef>
#include <vector>

namespace Engine {

class CompositeDisposable {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable();
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    void Add(Subscription subscription);
    // Disposes what it holds and everything added later.
    void Dispose();
    // Disposes what it holds; later adds are kept as usual.
    void Clear();

    [[nodiscard]] bool IsDisposed() const { return disposed_; }
    // Subscriptions held that are not disposed yet.
    [[nodiscard]] std::size_t Count() const;

private:
    void DisposeHeld();

    std::vector<Subscription> subscriptions_;
    bool disposed_ = false;
};

} // namespace Engine
