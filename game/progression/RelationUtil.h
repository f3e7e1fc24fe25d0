#pragma once
// Bookkeeping of the relationship: the stage (SaveData::Relation, from 1) and the gauge towards
// the next one (SaveData::RelationGauge, 0..1). Every cleared level adds 1/N, N being the size
// of the first date of the chosen level table; reaching 1 wraps the gauge to 0 and raises the
// stage, which is the one moment the "Relation" scene is due.
//
//   RelationUtil::IncreaseRelationGauge();
//   if (RelationUtil::IsRelationSceneEnable()) GameManager::StartRelation();

namespace Velmora::Relation {

class RelationUtil {
public:
    // Start-up hook: a save without a stage (0) gets the stage of the date that holds the saved
    // level and the gauge of its position in that date. A saved stage is left alone.
    static void Initialize();
    static void IncreaseRelationGauge();
    // The gauge is at 0 or below: right after IncreaseRelationGauge, the stage has just gone up.
    [[nodiscard]] static bool IsRelationGaugeFull();
    // The gauge has just wrapped and the stage still has a row in RelationMaster.
    [[nodiscard]] static bool IsRelationSceneEnable();
};

} // namespace Velmora::Relation
