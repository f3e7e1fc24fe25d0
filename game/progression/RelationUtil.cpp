/*
 * Keeps the relationship stage and its gauge in SaveData, seeding both from the current level and
 * then advancing them step by step.
 */
#include "RelationUtil.h"

#include "game/flow/LevelMasterPack.h"
#include "game/persistence/SaveData.h"
#include "game/progression/RelationMaster.h"

#include <algorithm>

namespace Velmora::Relation {

void RelationUtil::Initialize() {
    if (SaveData::Relation() != 0) {
        return;
    }
    const Game::LevelMaster& table = Game::LevelMasterPack::Get();
    const int level = SaveData::Level();
    // The added 1 turns date index 0 into stage 1, leaving 0 as the mark of an unset save.
    SaveData::SetRelation(table.GetDateIndex(level) + 1);
    // Level index 2 in a date of five levels starts the gauge at 0.4.
    SaveData::SetRelationGauge(static_cast<float>(table.GetLevelIndexInDate(level)) /
                               static_cast<float>(table.GetLevelNumInDate(level)));
}

void RelationUtil::IncreaseRelationGauge() {
    // The step is the first date's, whatever date the player is in.
    const float step = 1.0f / static_cast<float>(Game::LevelMasterPack::Get().GetLevelNumInDate(1));
    // With four levels in the first date the step is 0.25; the fourth step from empty reaches 1,
    // which becomes gauge 0 and one stage more.
    SaveData::SetRelationGauge(std::min(SaveData::RelationGauge() + step, 1.0f));
    if (SaveData::RelationGauge() >= 1.0f) {
        SaveData::SetRelationGauge(0.0f);
        SaveData::SetRelation(SaveData::Relation() + 1);
    }
}

bool RelationUtil::IsRelationGaugeFull() {
    // IncreaseRelationGauge puts a gauge that reaches 1 straight back to 0, so an empty gauge is
    // how a just completed stage looks.
    return SaveData::RelationGauge() <= 0.0f;
}

bool RelationUtil::IsRelationSceneEnable() {
    if (SaveData::Relation() > RelationMaster::Max()) {
        return false;
    }
    return IsRelationGaugeFull();
}

} // namespace Velmora::Relation
