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
//     Hips                         Leg_L/R > Knee_L/R > Foot_L/R
//       Spine                      Arm_L > Hand_L, Arm_R > RightHand (props attach to the hands)
//         Neck > Head              Face (the skin), Cheek_L/R, FaceBase (eyes and mouth), hair
// Bones carry no mesh of their own. "_L" is the character's left (its -X).

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <string>

namespace Velmora::Content::Models {

enum class HairStyle {
    Short,     // a tousled cap with a side fringe
    Buns,      // round hair with two buns and a bow
    Bob,       // a chin-length bob with a straight fringe
    Spiky,     // short hair standing up in tufts
    Swept,     // a tall quiff swept to one side
    Curly,     // a round mop of curls
    Long,      // straight hair down the back with a parted fringe
    Ponytail,  // tied high at the back with a scrunchie
    Twintails, // two tails at the sides with scrunchies
};

// What the shirt is: its cut and its second colour (`detail`).
enum class TopStyle {
    Plain,
    Hoodie,  // a hood behind the neck and a pocket
    Jacket,  // open front over a shirt of the detail colour
    Stripes, // bands of the detail colour
};

// A face variant: the girl's model carries one object of each (FaceType order).
enum class Expression {
    Base,  // open eyes with a shine, a small smile
    Kiss,  // closed eyes, puckered lips
    Smile, // closed happy eyes, open smile
    Upset, // angry brows, a frown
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
    Engine::Color eyes = Engine::Color::Hex(0x3A2E4A);
    bool lashes = false; // a lash flick at the outer corner of each eye
    TopStyle topStyle = TopStyle::Plain;
    Engine::Color detail = Engine::Color::White; // stripes, the shirt under a jacket, hood strings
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
// From the hip joint down to the knee; the foot is 0.52 below the hip when the leg is straight.
inline constexpr float KneeDepth = 0.26f;
inline constexpr float ArmRestAngle = 12.0f; // degrees away from the body, about Z

// Builds the character under `parent` (the scene root when null) at the parent's origin. The
// face's features hang from Head in one object named by FaceObjectName(Expression::Base).
Engine::GameObject& BuildCharacter(const CharacterLook& look, Engine::Transform* parent = nullptr);

// "FaceBase", "FaceKiss", "FaceSmile", "FaceUpset".
[[nodiscard]] const char* FaceObjectName(Expression expression);
// Adds one more face variant under `head` (active; callers switch them).
Engine::GameObject& BuildFace(Expression expression, const CharacterLook& look, Engine::Transform& head);

} // namespace Velmora::Content::Models
