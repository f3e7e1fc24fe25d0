#pragma once
// The talk mini-game's stage table, loaded from the content table "TalkStageMaster"
// (data/TalkStageMaster.json):
//
//   {"stages": [{"background": "TalkSet_Cafe",
//                "messages": [{"player": false, "messages": ["TALK_1_HELLO"]},
//                             {"player": true, "messages": ["TALK_1_A", "TALK_1_B"]}, ...]}]}
//
// Loading checks the shape, that the background prefab is registered (so the scene's content
// registers its prefabs first), that every text key is in the localization table, and that
// every path through each conversation ends in "CLEAR" or "MISS"; problems throw
// Engine::ContentError naming the file and the row.

#include "game/toolkit/MessageData.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::Game::Talk {

struct StageData {
    std::string background; // prefab of the stage's setting, instantiated once at its own placement
    std::vector<MessageData> messages;
};

struct StageMaster {
    std::vector<StageData> stages;

    [[nodiscard]] int Max() const { return static_cast<int>(stages.size()); }
    // stages[stage - 1]; throws std::out_of_range outside 1..Max().
    [[nodiscard]] const StageData& Get(int stage) const;

    [[nodiscard]] static StageMaster FromJson(const nlohmann::json& json, const std::string& source);
    // The content table "TalkStageMaster", loaded and checked (the start-up table check calls this).
    [[nodiscard]] static StageMaster Load();
};

} // namespace Velmora::Game::Talk
