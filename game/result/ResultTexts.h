#pragma once
// Names the result screen shares with its content: localization keys and the page trigger.

#include "game/toolkit/LocalizeTextMaster.h"

#include <string>
#include <string_view>

namespace Velmora::Result {

inline constexpr std::string_view ClaimKey = "RESULT_CLAIM";        // "Claim {0}"
inline constexpr std::string_view NoThanksKey = "RESULT_NO_THANKS"; // decline
inline constexpr std::string_view NextPageTrigger = "next_page";    // page transition

// `format` with its first "{0}" replaced by `value` (unchanged when it has none).
[[nodiscard]] inline std::string FormatFirst(std::string format, const std::string& value) {
    if (const auto slot = format.find("{0}"); slot != std::string::npos) {
        format.replace(slot, 3, value);
    }
    return format;
}

// The localized name of a relationship stage ("RELATION_3").
[[nodiscard]] inline std::string RelationName(int stage) {
    return LocalizeTextMaster::Get("RELATION_" + std::to_string(stage));
}

} // namespace Velmora::Result
