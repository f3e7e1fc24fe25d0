#pragma once
// Ref<T>: a non-owning handle to a scene object or component.
//
// Store a Ref wherever a field refers to another object across frames; it reads as null once
// its target has been destroyed (after the end-of-frame destruction). Plain references are for
// the duration of a call only.
//
//   Ref<Transform> target = someTransform;     // from T& or T*
//   if (target) target->SetPosition(...);

#include "engine/core/Object.h"

#include <type_traits>

namespace Engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    Ref(T& target) : id_(static_cast<const Object&>(target).Id()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.Id()) {}

    [[nodiscard]] T* Get() const {
        if (id_.IsNull()) {
            return nullptr;
        }
        Object* object = FindObject(id_);
        if constexpr (std::is_same_v<T, Object>) {
            return object;
        } else {
            return dynamic_cast<T*>(object);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    [[nodiscard]] ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId id_;
};

} // namespace Engine
