#pragma once
// Observer<T>: the receiving end of a stream, as operators and sources see it.
//
// Game code rarely builds one: Observable<T>::Subscribe takes the callbacks directly. An
// observer gets any number of OnNext calls, then at most one OnCompleted, then nothing.

#include "engine/rx/Unit.h"

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace Engine {

template <class T> struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted; // may be empty
};

namespace RxDetail {

// A callback for values of T: takes const T&, or (for Unit streams only) nothing at all.
template <class F, class T>
concept ValueCallback = std::invocable<F&, const T&> ||(std::same_as<T, Unit>&& std::invocable<F&>);

template <class T, class F> decltype(auto) InvokeWith(F& f, const T& value) {
    if constexpr (std::invocable<F&, const T&>) {
        return std::invoke(f, value);
    } else {
        return std::invoke(f);
    }
}

template <class T, class F>
using InvokeResult = std::decay_t<decltype(InvokeWith<T>(std::declval<F&>(), std::declval<const T&>()))>;

template <class T, class F> std::function<void(const T&)> MakeOnNext(F&& onNext) {
    if constexpr (std::invocable<std::decay_t<F>&, const T&>) {
        return std::function<void(const T&)>(std::forward<F>(onNext));
    } else {
        return [f = std::forward<F>(onNext)](const T&) mutable {
            f();
        };
    }
}

// Logs the exception being handled; call only from inside a catch block.
void LogCallbackException(const char* where) noexcept;

} // namespace RxDetail
} // namespace Engine
