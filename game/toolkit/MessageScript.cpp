/*
 * Picks the line that answers a player's choice, tells whether that choice leads to a miss, and
 * verifies a script's endings at load. CheckEnds walks the script with the same Variant lookup, so
 * its paths include the fallback to variant 0.
 */
#include "MessageScript.h"

#include "game/flow/ContentJson.h"

#include <set>
#include <utility>

namespace Velmora::Game {

const std::string& MessageScript::Variant(const MessageData& entry, int selectIndex) {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    if (entry.messages.empty()) {
        return none;
    }
    if (selectIndex >= 0 && static_cast<std::size_t>(selectIndex) < entry.messages.size()) {
        return entry.messages[static_cast<std::size_t>(selectIndex)];
    }
    return entry.messages.front();
}

bool MessageScript::IsWrongChoice(const std::vector<MessageData>& script, int index, int selectIndex) {
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < script.size() && !script[i].player; ++i) {
        const auto& variants = script[i].messages;
        // A line with too few variants for this choice is passed over rather than read out of
        // range.
        if (selectIndex >= 0 && static_cast<std::size_t>(selectIndex) < variants.size() &&
            variants[static_cast<std::size_t>(selectIndex)] == MissMessage) {
            return true;
        }
    }
    return false;
}

void MessageScript::CheckEnds(const std::vector<MessageData>& script, const ContentJson& check,
                              const std::string& row) {
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (!script[i].player) {
            continue;
        }
        for (const std::string& reply : script[i].messages) {
            if (IsMarker(reply)) {
                check.Fail(ContentJson::Row(row, "messages", i), "a reply cannot be \"" + reply + "\"");
            }
        }
    }
    // Every reachable (entry, latest choice) pair; each step either ends or moves on by one.
    std::set<std::pair<std::size_t, int>> seen;
    std::vector<std::pair<std::size_t, int>> open{{0, 0}};
    while (!open.empty()) {
        const auto [index, select] = open.back();
        open.pop_back();
        // Tested before script[index] is read; an empty script fails here at once, from the
        // starting pair (0, 0).
        if (index >= script.size()) {
            check.Fail(
                row,
                "a path through the conversation runs past its last entry without \"CLEAR\" or \"MISS\"");
        }
        // Paths that meet at the same entry with the same latest choice go on identically, so one
        // walk is enough. Without this, ten turns of two replies would mean 1024 paths.
        if (!seen.insert({index, select}).second) {
            continue;
        }
        const MessageData& entry = script[index];
        if (entry.player) {
            // A line, a two-reply turn and an answer give the pairs (0,0), (1,0), then (2,0) and
            // (2,1).
            for (std::size_t c = 0; c < entry.messages.size(); ++c) {
                open.emplace_back(index + 1, static_cast<int>(c));
            }
        } else if (index == 0 && IsMarker(Variant(entry, select))) {
            check.Fail(ContentJson::Row(row, "messages", 0),
                       "the conversation cannot start with an end marker");
        } else if (!IsMarker(Variant(entry, select))) {
            // A line passes the latest choice on unchanged; a marker pushes nothing, which ends
            // its path.
            open.emplace_back(index + 1, select);
        }
    }
}

} // namespace Velmora::Game
