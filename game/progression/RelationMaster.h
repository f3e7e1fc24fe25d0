#pragma once
// The relationship stage table, loaded once from the content table "RelationMaster"
// (data/RelationMaster.json):
//
//   {"relations": [{"name": "First.Date", "dramaTemplate": "RelationDrama"}, ...]}
//
// Row i (from 0) describes stage i + 1. `name` with every "." removed is the animation state the
// couple plays in the stage's drama; the name shown to the player is the localisation key
// "RELATION_<stage>". `dramaTemplate` names the prefab placed when the stage is reached.
//
//   const RelationData& row = RelationMaster::Get(SaveData::Relation()); // clamped, never fails

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::Relation {

struct RelationData {
    std::string name;
    std::string dramaTemplate;
};

class RelationMaster {
public:
    std::vector<RelationData> relations;

    // Loaded on first use; throws Engine::ContentError when missing or malformed.
    [[nodiscard]] static const RelationMaster& Instance();
    // Number of stages.
    [[nodiscard]] static int Max();
    // The row of `relation` clamped to [1, Max].
    [[nodiscard]] static const RelationData& Get(int relation);

    // Checks a parsed table (at least one row); `source` names the file in errors.
    [[nodiscard]] static RelationMaster FromJson(const nlohmann::json& json, const std::string& source);
    static void SetInstance(RelationMaster master);
    static void Reset();
};

} // namespace Velmora::Relation
