#pragma once
// The headwear and accessories of the skins, worn on the Head bone of a character.
//
//   GameObject& model = Models::BuildCharacter(look.character, anchor);
//   Models::BuildExtra(look, *model.transform().FindDeep("Head"));

#include "content/models/SkinLooks.h"

namespace Velmora::Content::Models {

// Builds the look's extra under `head` as one object named "Extra"; null for Extra::None.
Engine::GameObject* BuildExtra(const SkinLook& look, Engine::Transform& head);

} // namespace Velmora::Content::Models
