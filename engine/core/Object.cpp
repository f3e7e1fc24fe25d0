/*
 * Gives each object an id on construction and resolves ids back to objects through a shared slot
 * table. The destructor runs the destroy listeners and then frees the slot for a later object,
 * whose new generation makes the former one's ids resolve to null. Listeners run at most once,
 * whether NotifyDestroyed is called earlier or by the destructor.
 */
#include "Object.h"

#include "engine/platform/Log.h"

#include <exception>
#include <vector>

namespace Engine {
namespace {
// Slot table behind ObjectId: index -> live object, with a generation per slot so that a
// reused slot never resolves an old id.
struct Registry {
    std::vector<Object*> objects{nullptr}; // slot 0 is never used
    std::vector<std::uint32_t> generations{0};
    std::vector<std::uint32_t> freeSlots;
};
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
} // namespace

Object::Object() {
    auto& r = TheRegistry();
    std::uint32_t index = 0;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.objects.size());
        r.objects.push_back(nullptr);
        r.generations.push_back(0);
    }
    std::uint32_t& generation = r.generations[index];
    // Generation 0 marks a null id, so the counter wraps from its maximum to 1. The first object
    // gets {1, 1}; once it is gone, the next to reuse the slot gets {1, 2}.
    generation = generation + 1 == 0 ? 1 : generation + 1;
    r.objects[index] = this;
    id_ = {index, generation};
}

Object::~Object() {
    NotifyDestroyed();
    auto& r = TheRegistry();
    if (id_.index < r.objects.size() && r.objects[id_.index] == this) {
        r.objects[id_.index] = nullptr;
        r.freeSlots.push_back(id_.index);
    }
}

void Object::AddDestroyListener(std::function<void()> listener) {
    if (notified_) {
        listener(); // already gone: bind-to-life means "dispose now"
        return;
    }
    destroyListeners_.push_back(std::move(listener));
}

void Object::NotifyDestroyed() {
    if (notified_) {
        return;
    }
    // Set before the listeners run, so one that adds a listener to this object has it called at
    // once.
    notified_ = true;
    auto listeners = std::move(destroyListeners_);
    destroyListeners_.clear();
    for (auto& listener : listeners) {
        try {
            listener();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a destroy listener of '") + name + "': " + e.what());
        }
    }
}

Object* FindObject(ObjectId id) {
    auto& r = TheRegistry();
    if (id.IsNull() || id.index >= r.objects.size() || r.generations[id.index] != id.generation) {
        return nullptr;
    }
    Object* object = r.objects[id.index];
    return object != nullptr && !object->doomed_ ? object : nullptr;
}

} // namespace Engine
