#pragma once
// The look of every skin of the skin tables, by skin name: what its model, its shop icon and its
// gift gauge picture are drawn from.
//
//   const Models::SkinLook& look = Models::LookOf("girl_05");
//   Models::BuildCharacter(look.character, anchor);

#include "content/models/Character.h"

#include <string_view>

namespace Velmora::Content::Models {

struct SkinLook {
    CharacterLook character;
    // A headwear or accessory shown on the model and the icon (none, cap, ribbon, glasses, ...).
    enum class Extra { None, Cap, Ribbon, Glasses, Flower, Crown, Headphones, Beanie } extra = Extra::None;
    Engine::Color extraColor = Engine::Color::White;
};

// Throws Engine::ContentError naming the skin when no look is defined for it.
[[nodiscard]] const SkinLook& LookOf(std::string_view skinName);

} // namespace Velmora::Content::Models
