/*
 * Loads two attribution tokens from a JSON resource on first use and keeps them in an optional
 * shared by later calls. Instance checks the document's shape, reads each token through a helper
 * that insists on a string, and stores the result only when everything succeeded. Reset empties
 * the cache, so the next call loads again.
 */
#include "ThirdPartySdkSettings.h"

#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "engine/time/FrameLoop.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace Orrisk::Sdks {
namespace {

std::optional<ThirdPartySdkSettings>& Cached() {
    static std::optional<ThirdPartySdkSettings> instance;
    return instance;
}

// Never puts a token's value in the message.
std::string Text(const nlohmann::json& object, const char* key, const std::string& file) {
    auto it = object.find(key);
    // A missing key and a value of another type give the same error, which names the field but not
    // its content.
    if (it == object.end() || !it->is_string()) {
        throw Engine::ContentError(file, 0, std::string("attribution.") + key + " must be a string");
    }
    return it->get<std::string>();
}

} // namespace

const ThirdPartySdkSettings& ThirdPartySdkSettings::Instance() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        Engine::FrameLoop::RegisterReset([] { ThirdPartySdkSettings::Reset(); });
    }
    auto& cached = Cached();
    if (!cached) {
        const std::string file = Engine::Resources::PathOf("ThirdPartySdkSettings", "json").string();
        const nlohmann::json& root = Engine::Resources::Json("ThirdPartySdkSettings");
        auto attribution = root.find("attribution");
        // Calling find on a root that is not an object gives end() instead of throwing, so it can
        // come before this check.
        if (!root.is_object() || attribution == root.end() || !attribution->is_object()) {
            throw Engine::ContentError(file, 0, "expected an object with an \"attribution\" object");
        }
        ThirdPartySdkSettings settings;
        settings.attribution.iosAppToken = Text(*attribution, "iosAppToken", file);
        settings.attribution.androidAppToken = Text(*attribution, "androidAppToken", file);
        // Reached only after both tokens were read; a throw above leaves the cache empty and the
        // next call tries again.
        cached = std::move(settings);
    }
    return *cached;
}

void ThirdPartySdkSettings::Reset() {
    // Ends the life of the cached object, so references obtained from Instance must not be kept
    // across a reset.
    Cached().reset();
}

} // namespace Orrisk::Sdks
