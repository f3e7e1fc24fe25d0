#pragma once
// The boy and the girl: chibi figures about 1.6 units tall built from rounded primitives, with a
// face (eyes with a shine, blush, mouth) and hair, facing their +Z. Every skin is a CharacterLook.
//
//   auto& girl = Models::BuildCharacter(Models::Looks::Girl(), &scene.transform());
//   girl.transform().SetLocalPosition({0.6f, 0, 0});
//   girl.AddComponent<Engine::Animator>().SetController(Models::CharacterController());
//
// The tree (names are what clips and props look up):
//   <look.name>                    root at the feet
//     Hips                         Leg_L/R > Foot_L/R
//       Spine                      Arm_L/R > Hand_L/R (hands are where props attach)
//         Neck > Head              face and hair parts hang from Head
// Bones carry no mesh of their own. "_L" is the character's left (its -X).

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <string>

namespace Velmora::Content::Models {

enum class HairStyle {
    Short, // a tousled cap with a side fringe
    Buns,  // round hair with two buns and a bow
    Bob,   // a chin-length bob with a straight fringe
};

struct CharacterLook {
    std::string name = "Character";
    Engine::Color skin = Engine::Color::Hex(0xFFDCC6);
    Engine::Color hair = Engine::Color::Hex(0x6B5A8E);
    Engine::Color top = Engine::Color::Hex(0x9CCBFF);
    Engine::Color bottom = Engine::Color::Hex(0x6F86C8);
    Engine::Color shoes = Engine::Color::White;
    // The bow of the buns and the collar of a skirt look.
    Engine::Color accent = Engine::Color::Hex(0xE77FA2);
    HairStyle hairStyle = HairStyle::Short;
    bool skirt = false; // a flared dress instead of trousers
};

// Ready-made looks; callers copy one and change what differs.
namespace Looks {
[[nodiscard]] CharacterLook Boy();
[[nodiscard]] CharacterLook Girl();
[[nodiscard]] CharacterLook BoyWeekend(); // mint hoodie, sand trousers
[[nodiscard]] CharacterLook GirlCasual(); // bob, lemon top and trousers
} // namespace Looks

// The rest pose the clips start from and return to.
inline constexpr float HipsHeight = 0.62f;
inline constexpr float ArmRestAngle = 12.0f; // degrees away from the body, about Z

// Builds the character under `parent` (the scene root when null) at the parent's origin.
Engine::GameObject& BuildCharacter(const CharacterLook& look, Engine::Transform* parent = nullptr);

} // namespace Velmora::Content::Models
