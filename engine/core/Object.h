#pragma once
// Base of everything that lives in a scene (game objects and components).
//
// Every object gets an id made of a slot index and a generation; `Ref<T>` stores that id and
// resolves it through the registry, so a reference to a destroyed object reads as null instead
// of dangling. Objects are destroyed at the end of the frame (see World); until then they stay
// enumerable and `IsDestroying()` is true.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

// Zero is never a valid id.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    [[nodiscard]] bool IsNull() const { return generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectId Id() const { return id_; }
    // True from the call to Destroy until the object is gone at the end of the frame.
    [[nodiscard]] bool IsDestroying() const { return destroying_; }

    // Called once, when the object is really destroyed (end of frame or world reset), before
    // its memory is released. Used to bind subscriptions, routines and tweens to an object's life.
    void AddDestroyListener(std::function<void()> listener);

    std::string name;

protected:
    // Runs the destroy listeners; idempotent. Called by the world.
    void NotifyDestroyed();

private:
    friend class World;
    friend Object* FindObject(ObjectId id);
    ObjectId id_;
    bool destroying_ = false;
    bool doomed_ = false; // callbacks done, memory freed at the next compaction; resolves as null
    bool notified_ = false;
    std::vector<std::function<void()>> destroyListeners_;
};

// Resolves an id to a live object; nullptr when it was destroyed or never existed.
[[nodiscard]] Object* FindObject(ObjectId id);

} // namespace Engine
