#pragma once
// The chat mini-game's stage table, loaded from the content table "ChatStageMaster"
// (data/ChatStageMaster.json):
//
//   {"stages": [{"title": "CHAT_1_TITLE", "wallpaper": "ChatWallpaper_Hearts",
//                "messages": [{"player": false, "messages": ["CHAT_1_HELLO"]},
//                             {"player": true, "messages": ["CHAT_1_A", "CHAT_1_B"]}, ...]}]}
//
// Loading checks the shape, that the title and every text key are in the localization table,
// that the wallpaper prefab (optional) is registered (so the scene's content registers its
// prefabs first), and that
// every path through each conversation ends in "CLEAR" or "MISS"; problems throw
// Engine::ContentError naming the file and the row.

#include "game/toolkit/MessageData.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::Game::Chat {

struct StageData {
    std::string title;     // localization key of the chat's title
    std::string wallpaper; // prefab under the message list; empty: the app's plain background
    std::vector<MessageData> messages;
};

struct StageMaster {
    std::vector<StageData> stages;

    [[nodiscard]] int Max() const { return static_cast<int>(stages.size()); }
    // stages[stage - 1]; throws std::out_of_range outside 1..Max().
    [[nodiscard]] const StageData& Get(int stage) const;

    [[nodiscard]] static StageMaster FromJson(const nlohmann::json& json, const std::string& source);
    // The content table "ChatStageMaster", loaded and checked (the start-up table check calls this).
    [[nodiscard]] static StageMaster Load();
};

} // namespace Velmora::Game::Chat
