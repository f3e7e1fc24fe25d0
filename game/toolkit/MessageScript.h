#pragma once
// Walking a scripted conversation (a list of MessageData), shared by the talk and chat scenes.
//
//   const std::string& line = MessageScript::Variant(script[i], selectIndex);
//   bool right = !MessageScript::IsWrongChoice(script, playerEntry, choice);
//   MessageScript::CheckEnds(script, check, "stages[2].messages");   // at load
//
// A line's variant is picked by the player's latest choice, falling back to variant 0. A choice
// is wrong when a line after the player's entry, up to the next player's entry, has "MISS" at
// that choice's index (the girl answers first, then the date ends).

#include "game/toolkit/MessageData.h"

#include <string>
#include <vector>

namespace Velmora::Game {

class ContentJson;

class MessageScript {
public:
    static constexpr const char* ClearMessage = "CLEAR";
    static constexpr const char* MissMessage = "MISS";

    [[nodiscard]] static bool IsMarker(const std::string& text) {
        return text == ClearMessage || text == MissMessage;
    }

    // Variant `selectIndex` of the entry, or variant 0 when it has fewer (empty for none).
    [[nodiscard]] static const std::string& Variant(const MessageData& entry, int selectIndex);

    // Whether choice `selectIndex` of the player's entry at `index` leads to "MISS".
    [[nodiscard]] static bool IsWrongChoice(const std::vector<MessageData>& script, int index,
                                            int selectIndex);

    // Content checks: the script starts with no marker, offers no marker as a reply, and every
    // path through it (every choice at every turn) meets "CLEAR" or "MISS" before running off
    // its end. Problems throw Engine::ContentError naming `row` and the entry.
    static void CheckEnds(const std::vector<MessageData>& script, const ContentJson& check,
                          const std::string& row);
};

} // namespace Velmora::Game
