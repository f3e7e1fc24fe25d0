#pragma once
// Pair<T>: two consecutive values of a stream, as emitted by Observable<T>::Pairwise().

namespace Engine {

template <class T> struct Pair {
    T previous;
    T current;

    friend bool operator==(const Pair&, const Pair&) = default;
};

} // namespace Engine
