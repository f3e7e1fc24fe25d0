#include "Sprites.h"

#include "engine/render/sprites/ProceduralSprites.h"
#include "engine/resources/ContentError.h"
#include "engine/time/FrameLoop.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace Engine {
namespace {

struct Registered {
    SpritePtr sprite; // null until a deferred picture is first asked for
    std::shared_ptr<const std::function<SpritePtr()>> draw;
};

struct Registry {
    std::mutex mutex; // guards the maps, not the drawing
    // Deferred pictures are drawn one at a time, whichever thread asks: content's drawing code
    // shares its own caches between pictures and was written for one thread.
    std::recursive_mutex drawing; // a picture may be drawn from others
    std::map<std::string, Registered, std::less<>> registered;
    std::map<std::string, SpritePtr, std::less<>> generated;
};

Registry& R() {
    static Registry registry;
    static const bool resetRegistered = [] {
        FrameLoop::RegisterReset([] { Sprites::Reset(); });
        return true;
    }();
    (void)resetRegistered;
    return registry;
}

bool IsGeneratedName(std::string_view name) {
    const auto names = ProceduralSprites::Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

SpritePtr DrawDeferred(Registry& r, std::string_view name,
                       const std::shared_ptr<const std::function<SpritePtr()>>& draw) {
    const std::lock_guard drawing(r.drawing);
    {
        // Another thread may have drawn it while this one waited.
        const std::lock_guard lock(r.mutex);
        if (auto it = r.registered.find(name);
            it != r.registered.end() && it->second.draw == draw && it->second.sprite) {
            return it->second.sprite;
        }
    }
    SpritePtr sprite = (*draw)();
    if (!sprite) {
        throw ContentError("sprites", 0, "the picture of \"" + std::string(name) + "\" drew nothing");
    }
    const std::lock_guard lock(r.mutex);
    // Kept only while the registration it was drawn for stands (not replaced or reset meanwhile).
    if (auto it = r.registered.find(name); it != r.registered.end() && it->second.draw == draw) {
        it->second.sprite = sprite;
    }
    return sprite;
}

} // namespace

SpritePtr Sprites::Get(std::string_view name) {
    Registry& r = R();
    std::shared_ptr<const std::function<SpritePtr()>> draw;
    {
        const std::lock_guard lock(r.mutex);
        if (auto it = r.registered.find(name); it != r.registered.end()) {
            if (it->second.sprite) {
                return it->second.sprite;
            }
            draw = it->second.draw;
        } else if (auto found = r.generated.find(name); found != r.generated.end()) {
            return found->second;
        }
    }
    if (draw) {
        return DrawDeferred(r, name, draw);
    }
    // Generated pictures are pure: two threads asking at once both draw, and the first kept wins.
    SpritePtr sprite = ProceduralSprites::Generate(name);
    if (!sprite) {
        throw ContentError("sprites", 0, "unknown sprite \"" + std::string(name) + "\"");
    }
    const std::lock_guard lock(r.mutex);
    return r.generated.emplace(std::string(name), std::move(sprite)).first->second;
}

void Sprites::Register(std::string name, SpritePtr sprite) {
    Registry& r = R();
    const std::lock_guard lock(r.mutex);
    if (!sprite) {
        r.registered.erase(name);
        return;
    }
    r.registered.insert_or_assign(std::move(name), Registered{std::move(sprite), {}});
}

void Sprites::RegisterDeferred(std::string name, std::function<SpritePtr()> draw) {
    Registry& r = R();
    const std::lock_guard lock(r.mutex);
    r.registered.insert_or_assign(
        std::move(name),
        Registered{nullptr, std::make_shared<const std::function<SpritePtr()>>(std::move(draw))});
}

bool Sprites::Has(std::string_view name) {
    Registry& r = R();
    {
        const std::lock_guard lock(r.mutex);
        if (r.registered.find(name) != r.registered.end()) {
            return true;
        }
    }
    return IsGeneratedName(name);
}

bool Sprites::IsDrawn(std::string_view name) {
    Registry& r = R();
    const std::lock_guard lock(r.mutex);
    if (auto it = r.registered.find(name); it != r.registered.end()) {
        return it->second.sprite != nullptr;
    }
    return r.generated.find(name) != r.generated.end();
}

std::vector<std::string> Sprites::Names() {
    std::vector<std::string> names = ProceduralSprites::Names();
    {
        Registry& r = R();
        const std::lock_guard lock(r.mutex);
        for (const auto& [name, entry] : r.registered) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void Sprites::Reset() {
    Registry& r = R();
    const std::lock_guard lock(r.mutex);
    r.registered.clear();
}

} // namespace Engine
