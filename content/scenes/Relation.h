#pragma once
// The "Relation" scene: a garden stage with a flower arch where the couple acts out the new
// relationship stage, under the stage heart and gauge; "Tap to continue" once the drama is done.
//
// Also the drama prefabs the stage table names: "RelationDrama" (the couple and the base drama)
// and "RelationDrama_Engaged" (the boy walks up with a ring box).

namespace Velmora::Content::Scenes {

inline constexpr const char* RelationDramaPrefab = "RelationDrama";
inline constexpr const char* RelationDramaEngagedPrefab = "RelationDrama_Engaged";

// Registers both drama prefabs (and the skins and effects they use). Idempotent.
void RegisterRelationDramas();

void BuildRelation();

} // namespace Velmora::Content::Scenes
