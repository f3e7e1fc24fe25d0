#pragma once
// Names the result screen shares with its content: localization keys and the page trigger.

#include "game/toolkit/LocalizeTextMaster.h"

#include <algorithm>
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

// The localized name of a relationship stage ("RELATION_3"). The stage keeps rising for as long
// as the player plays, beyond the named ones: past the last name it counts on from that name
// ("Forever 2", "Forever 3", ...), so the result screen never shows a blank.
[[nodiscard]] inline std::string RelationName(int stage) {
    const auto name = [](int s) {
        return LocalizeTextMaster::Get("RELATION_" + std::to_string(s));
    };
    stage = std::max(stage, 1);
    if (std::string own = name(stage); !own.empty()) {
        return own;
    }
    int last = 0;
    std::string lastName;
    for (std::string next = name(1); !next.empty() && last < stage; next = name(last + 1)) {
        ++last;
        lastName = std::move(next);
    }
    return last == 0 ? std::string() : lastName + " " + std::to_string(stage - last + 1);
}

} // namespace Velmora::Result
