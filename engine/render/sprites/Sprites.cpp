#include "Sprites.h"

#include "engine/render/sprites/ProceduralSprites.h"
#include "engine/resources/ContentError.h"
#include "engine/time/FrameLoop.h"

#include <algorithm>
#include <map>

namespace Engine {
namespace {

struct Registered {
    SpritePtr sprite; // null until a deferred picture is first asked for
    std::function<SpritePtr()> draw;
};

struct Registry {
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

} // namespace

SpritePtr Sprites::Get(std::string_view name) {
    Registry& r = R();
    if (auto it = r.registered.find(name); it != r.registered.end()) {
        if (!it->second.sprite) {
            it->second.sprite = it->second.draw();
            if (!it->second.sprite) {
                throw ContentError("sprites", 0, "the picture of \"" + std::string(name) + "\" drew nothing");
            }
        }
        return it->second.sprite;
    }
    if (auto it = r.generated.find(name); it != r.generated.end()) {
        return it->second;
    }
    SpritePtr sprite = ProceduralSprites::Generate(name);
    if (!sprite) {
        throw ContentError("sprites", 0, "unknown sprite \"" + std::string(name) + "\"");
    }
    r.generated.emplace(std::string(name), sprite);
    return sprite;
}

void Sprites::Register(std::string name, SpritePtr sprite) {
    Registry& r = R();
    if (!sprite) {
        r.registered.erase(name);
        return;
    }
    r.registered.insert_or_assign(std::move(name), Registered{std::move(sprite), {}});
}

void Sprites::RegisterDeferred(std::string name, std::function<SpritePtr()> draw) {
    R().registered.insert_or_assign(std::move(name), Registered{nullptr, std::move(draw)});
}

bool Sprites::Has(std::string_view name) {
    const Registry& r = R();
    return r.registered.find(name) != r.registered.end() || IsGeneratedName(name);
}

std::vector<std::string> Sprites::Names() {
    std::vector<std::string> names = ProceduralSprites::Names();
    for (const auto& [name, entry] : R().registered) {
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void Sprites::Reset() {
    R().registered.clear();
}

} // namespace Engine
