/*
 * Keeps an ordered list of resolver callbacks and asks them in turn for an object's screen
 * position.
 */
#include "ScreenPoints.h"

#include <utility>
#include <vector>

namespace Engine {
namespace {
struct Entry {
    int id;
    ScreenPoints::Resolver resolve;
};
struct Registry {
    std::vector<Entry> entries;
    int nextId = 1;
};
Registry& R() {
    static Registry registry;
    return registry;
}
} // namespace

int ScreenPoints::Register(Resolver resolver) {
    // Ids count up from 1 and are not reused until Reset.
    const int id = R().nextId++;
    R().entries.push_back({id, std::move(resolver)});
    return id;
}

void ScreenPoints::Unregister(int id) {
    std::erase_if(R().entries, [id](const Entry& e) { return e.id == id; });
}

std::optional<Vector2> ScreenPoints::Resolve(GameObject& object) {
    // Copy: a resolver may register or unregister others.
    const std::vector<Entry> entries = R().entries;
    // Walking the copy means a resolver removed during this call may still be asked, and one added
    // waits for the next call.
    for (const Entry& entry : entries) {
        if (auto point = entry.resolve(object)) {
            return point;
        }
    }
    return std::nullopt;
}

void ScreenPoints::Reset() {
    R() = Registry{};
}

} // namespace Engine
