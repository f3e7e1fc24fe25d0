#pragma once
// One turn of a scripted conversation (talk, chat): either the other person's line, with its
// variants indexed by the player's latest choice, or the player's turn with one reply per button.
//
//   {"player": false, "messages": ["TALK_1_HELLO"]}
//   {"player": true,  "messages": ["TALK_1_REPLY_A", "TALK_1_REPLY_B"]}
//   {"player": false, "messages": ["TALK_1_GLAD", "MISS"]}     // reply B ends the date badly
//
// Texts are localization keys, or one of the end markers the walking scene compares raw.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::Game {

class ContentJson;

struct MessageData {
    bool player = false;
    std::vector<std::string> messages;

    // Checks one row of a script: an object with a "player" flag and a non-empty array of
    // non-empty texts; problems throw Engine::ContentError naming `row`.
    [[nodiscard]] static MessageData FromJson(const nlohmann::json& json, const ContentJson& check,
                                              const std::string& row);
};

} // namespace Velmora::Game
