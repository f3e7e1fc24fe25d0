#pragma once
// The find bonus level's scene: a crowd view over one of the places of FindSet, the girl's
// picture card, the task texts, the bonus offer and the VIP bouquet and money.
//
//   SceneManager::Register("Find", [] { Scenes::BuildFind(); });
//
// Object names: "FindGirl" (the girl to tap), "Person" (each of the crowd), "GirlPictureCard",
// "PurposeUI2", "BonusBouquet", "BonusMoney", the bonus offer's names (content/ui/BonusOffer.h)
// and those of content/ui/GameUi.h.

#include "game/flow/StageMaster.h"

#include <array>

namespace Velmora::Content::Scenes {

// Loads data/FindStageMaster.json, checks every row and registers its stage templates; throws
// Engine::ContentError naming the file and the row.
std::array<Game::StageMaster, 3> LoadFindStageMasters();

void BuildFind();

} // namespace Velmora::Content::Scenes
