#pragma once
// The outside SDKs' settings, content resource "ThirdPartySdkSettings"
// (data/ThirdPartySdkSettings.json):
//
//   { "attribution": { "iosAppToken": "...", "androidAppToken": "..." } }
//
// The tokens are secrets: never log them or write them to the trace.

#include <string>

namespace Orrisk::Sdks {

class ThirdPartySdkSettings {
public:
    struct AttributionSettings {
        std::string iosAppToken;
        std::string androidAppToken;
        [[nodiscard]] const std::string& AppToken() const { return androidAppToken; }
    };

    AttributionSettings attribution;

    // Loaded by resource name on first use and cached; throws Engine::ContentError naming the file
    // and the field when the asset is missing or malformed.
    [[nodiscard]] static const ThirdPartySdkSettings& Instance();

    static void Reset();
};

} // namespace Orrisk::Sdks
