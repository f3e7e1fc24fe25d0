#include "CharacterClips.h"

#include "content/models/Character.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Velmora::Content::Models {

using namespace Engine;

namespace {

constexpr const char* Hips = "Hips";
constexpr const char* Spine = "Hips/Spine";
constexpr const char* Head = "Hips/Spine/Neck/Head";
constexpr const char* ArmL = "Hips/Spine/Arm_L";
constexpr const char* ArmR = "Hips/Spine/Arm_R";
constexpr const char* LegL = "Hips/Leg_L";
constexpr const char* LegR = "Hips/Leg_R";
constexpr const char* KneeL = "Hips/Leg_L/Knee_L";
constexpr const char* KneeR = "Hips/Leg_R/Knee_R";
constexpr const char* FootL = "Hips/Leg_L/Knee_L/Foot_L";
constexpr const char* FootR = "Hips/Leg_R/Knee_R/Foot_R";
constexpr const char* HandL = "Hips/Spine/Arm_L/Hand_L";
constexpr const char* HandR = "Hips/Spine/Arm_R/RightHand";

// Signs on these bones: X below 0 raises an arm or a leg forwards (above 0, backwards); an
// arm's Z away from 0 lifts it out to the side (left arm negative, right arm positive); a
// spine or head X above 0 bows forwards; Z above 0 tilts towards the character's left.
struct Pose {
    Vector3 hips{0, HipsHeight, 0};
    Vector3 hipsTurn{0, 0, 0};
    Vector3 spine{0, 0, 0};
    Vector3 head{0, 0, 0};
    Vector3 armL{0, 0, -ArmRestAngle};
    Vector3 armR{0, 0, ArmRestAngle};
    Vector3 legL{0, 0, 0};
    Vector3 legR{0, 0, 0};
    Vector3 kneeL{0, 0, 0}; // X above 0 bends the shin back
    Vector3 kneeR{0, 0, 0};
    Vector3 footL{0, 0, 0};
    Vector3 footR{0, 0, 0};
    // Hands follow their arms unless levelled (LevelHands): a held box then stays upright.
    Quaternion handL = Math::Euler(0, 0, 0);
    Quaternion handR = Math::Euler(0, 0, 0);

    // Turns the hands so that they keep the body's upright, whatever the arms do.
    Pose& LevelHands() {
        handL = glm::inverse(Math::Euler(spine) * Math::Euler(armL));
        handR = glm::inverse(Math::Euler(spine) * Math::Euler(armR));
        return *this;
    }

    Pose& Lift(float y) {
        hips.y += y;
        return *this;
    }
};

// Keys every bone, so that a cross-fade between any two full-body clips never leaves a limb
// where the previous state put it.
void Key(AnimationClip& clip, float time, const Pose& pose) {
    clip.AddPositionKey(Hips, time, pose.hips)
        .AddRotationKey(Hips, time, pose.hipsTurn)
        .AddRotationKey(Spine, time, pose.spine)
        .AddRotationKey(Head, time, pose.head)
        .AddRotationKey(ArmL, time, pose.armL)
        .AddRotationKey(ArmR, time, pose.armR)
        .AddRotationKey(LegL, time, pose.legL)
        .AddRotationKey(LegR, time, pose.legR)
        .AddRotationKey(KneeL, time, pose.kneeL)
        .AddRotationKey(KneeR, time, pose.kneeR)
        .AddRotationKey(FootL, time, pose.footL)
        .AddRotationKey(FootR, time, pose.footR)
        .AddRotationKey(HandL, time, pose.handL)
        .AddRotationKey(HandR, time, pose.handR);
}

std::shared_ptr<AnimationClip> MakeClip(const char* name, bool loop) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->wrapMode = loop ? ClipWrapMode::Loop : ClipWrapMode::Clamp;
    return clip;
}

// A sway to -1, 0, +1 over five keys of a loop.
constexpr std::array<float, 5> Swing = {0.0f, 1.0f, 0.0f, -1.0f, 0.0f};

std::shared_ptr<const AnimationClip> HappyIdle() {
    auto clip = MakeClip("HappyIdle", true);
    // Hips and spine lean the same way, so the head (and a target on it) travels about 0.16
    // units from side to side.
    constexpr float Length = 1.6f;
    for (std::size_t k = 0; k < Swing.size(); ++k) {
        const float s = Swing[k];
        Pose p;
        p.hips.x = 0.05f * s;
        p.Lift(s != 0.0f ? 0.02f : 0.0f);
        p.spine = {2, 0, -9.0f * s};
        p.head = {-3, 0, -6.0f * s};
        p.armL.z = -ArmRestAngle - 10.0f + 8.0f * s;
        p.armR.z = ArmRestAngle + 10.0f + 8.0f * s;
        Key(*clip, Length * 0.25f * static_cast<float>(k), p);
    }
    return clip;
}

std::shared_ptr<const AnimationClip> Talking() {
    auto clip = MakeClip("Talking", false);
    Pose rest;
    Pose lips; // the fingertips at the lips
    lips.armR = {-130, -45, 0};
    lips.spine = {4, 0, 0};
    lips.head = {5, 0, 3};
    Pose hold = lips;
    hold.armR = {-124, -40, 0};
    Pose thrown; // the arm flung out towards where the kiss goes
    thrown.armR = {-98, 15, 4};
    thrown.spine = {-3, -6, 0};
    thrown.head = {-6, 0, 0};
    thrown.armL = {0, 0, -ArmRestAngle - 10};
    Key(*clip, 0.0f, rest);
    Key(*clip, TalkingPickTime, lips);
    Key(*clip, 0.6f, hold);
    Key(*clip, TalkingReleaseTime, thrown);
    Key(*clip, 1.2f, rest);
    clip->AddEvent(TalkingPickTime, "OnEvent", "OnPick").AddEvent(TalkingReleaseTime, "OnEvent", "OnRelease");
    return clip;
}

std::shared_ptr<const AnimationClip> FistPump() {
    auto clip = MakeClip("FistPump", true);
    Pose up;
    up.armR = {-10, 0, 170};
    up.armL = {0, 0, -25};
    up.head = {-8, 0, 0};
    Pose down = up;
    down.armR = {-20, 0, 135};
    down.armL = {-10, 0, -32};
    down.spine = {-4, 0, 0};
    down.Lift(0.04f);
    Key(*clip, 0.0f, up);
    Key(*clip, 0.3f, down);
    Key(*clip, 0.6f, up);
    return clip;
}

std::shared_ptr<const AnimationClip> Kiss() {
    auto clip = MakeClip("Kiss", false);
    Pose lean; // up on her toes, hands behind her back, one foot popped
    lean.Lift(0.02f);
    lean.spine = {16, 0, 0};
    lean.head = {-12, 0, -10}; // chin up towards him
    lean.armL = {35, 0, -18};
    lean.armR = {35, 0, 18};
    lean.legR = {40, 0, 0};
    lean.footR = {20, 0, 0};
    Key(*clip, 0.0f, Pose{});
    Key(*clip, 0.5f, lean);
    Key(*clip, 0.9f, lean);
    return clip;
}

std::shared_ptr<const AnimationClip> CrossPunch() {
    auto clip = MakeClip("CrossPunch", false);
    Pose windup;
    windup.armR = {-40, 0, 45};
    windup.armL = {-60, 30, -20};
    windup.spine = {0, 15, 0};
    Pose punch;
    punch.armR = {-88, -28, 0};
    punch.armL = {-55, 35, -15};
    punch.spine = {8, -28, 0};
    punch.legL = {-15, 0, 0};
    punch.legR = {10, 0, 0};
    Key(*clip, 0.0f, Pose{});
    Key(*clip, 0.15f, windup);
    Key(*clip, 0.32f, punch);
    Key(*clip, 0.6f, punch);
    return clip;
}

std::shared_ptr<const AnimationClip> KnockedDown() {
    auto clip = MakeClip("KnockedDown", false);
    Pose recoil;
    recoil.hips.z = -0.06f;
    recoil.spine = {-18, 0, 0};
    recoil.head = {-20, 0, 0};
    recoil.armL = {-30, 0, -70};
    recoil.armR = {-30, 0, 70};
    Pose floor; // flat on his back, the legs towards where he stood
    floor.hips = {0, 0.17f, -0.3f};
    floor.hipsTurn = {-85, 0, 0};
    floor.head = {10, 0, 0};
    floor.armL = {0, 0, -100};
    floor.armR = {0, 0, 100};
    floor.legL = {-20, 0, 0};
    floor.legR = {-15, 0, 0};
    Pose bounce = floor;
    bounce.hipsTurn = {-78, 0, 0};
    bounce.legL = {-38, 0, 0};
    bounce.legR = {-32, 0, 0};
    Pose rest = floor;
    rest.hipsTurn = {-88, 0, 0};
    Key(*clip, 0.0f, Pose{});
    Key(*clip, 0.2f, recoil);
    Key(*clip, 0.6f, floor);
    Key(*clip, 0.75f, bounce);
    Key(*clip, 0.95f, rest);
    return clip;
}

std::shared_ptr<const AnimationClip> GiftPose() {
    auto clip = MakeClip("GiftPose", true);
    // The left hand stays put and level (the box sits on it); the rest of her breathes.
    constexpr float Length = 2.4f;
    for (std::size_t k = 0; k < Swing.size(); ++k) {
        const float s = Swing[k];
        Pose p;
        p.armL = {-62, 18, 0};
        p.armR = {-58, -40, 0}; // steadying the box from below
        p.spine = {4, 0, 0};
        p.head = {4, 0, 6.0f + 3.0f * s};
        p.Lift(s != 0.0f ? 0.01f : 0.0f);
        p.LevelHands();
        Key(*clip, Length * 0.25f * static_cast<float>(k), p);
    }
    return clip;
}

std::shared_ptr<const AnimationClip> LeftArmUp() {
    auto clip = MakeClip("LeftArmUp", false);
    Pose up;
    up.Lift(0.03f);
    up.armL = {-10, 0, -165};
    up.armR = {0, 0, 20};
    up.head = {-8, 0, 6};
    up.spine = {0, 0, -5};
    Pose settled = up;
    settled.armL = {-10, 0, -158};
    settled.Lift(-0.02f);
    Key(*clip, 0.0f, Pose{});
    Key(*clip, 0.4f, up);
    Key(*clip, 0.7f, settled);
    return clip;
}

// Relationship stages.

std::shared_ptr<const AnimationClip> Acquaintance() {
    auto clip = MakeClip("Acquaintance", true);
    // A small wave beside the face, the other hand at the tummy, looking down a little.
    for (int k = 0; k <= 4; ++k) {
        Pose p;
        p.armR = {-40, 0, k % 2 ? 150.0f : 128.0f};
        p.armL = {-25, 35, -5};
        p.head = {10, 0, -8};
        p.spine = {3, 0, 3};
        Key(*clip, 0.4f * static_cast<float>(k), p);
    }
    return clip;
}

std::shared_ptr<const AnimationClip> Friends() {
    auto clip = MakeClip("Friends", true);
    // A raised palm waiting for a high five, with a bounce.
    Pose p;
    p.armR = {-150, 0, 20};
    p.armL = {0, 0, -35};
    p.head = {-6, 0, -6};
    p.spine = {0, 0, -4};
    Pose up = p;
    up.Lift(0.03f);
    up.armR = {-156, 0, 14};
    Key(*clip, 0.0f, p);
    Key(*clip, 0.5f, up);
    Key(*clip, 1.0f, p);
    return clip;
}

std::shared_ptr<const AnimationClip> FirstDate() {
    auto clip = MakeClip("FirstDate", true);
    // Happy hops on the spot.
    Pose ground;
    ground.spine = {6, 0, 0};
    ground.armL = {0, 0, -30};
    ground.armR = {0, 0, 30};
    Pose air;
    air.Lift(0.14f);
    air.legL = {-12, 0, 0};
    air.legR = {12, 0, 0};
    air.armL = {-10, 0, -60};
    air.armR = {-10, 0, 60};
    air.head = {-8, 0, 0};
    Key(*clip, 0.0f, ground);
    Key(*clip, 0.35f, air);
    Key(*clip, 0.7f, ground);
    return clip;
}

std::shared_ptr<const AnimationClip> HoldingHands() {
    auto clip = MakeClip("HoldingHands", true);
    constexpr float Length = 2.0f;
    for (std::size_t k = 0; k < Swing.size(); ++k) {
        const float s = Swing[k];
        Pose p;
        p.armR = {-35, 0, 40.0f + 3.0f * s};
        p.spine = {0, 0, 3.0f * s};
        p.head = {0, 0, 6.0f * s};
        p.Lift(s != 0.0f ? 0.01f : 0.0f);
        Key(*clip, Length * 0.25f * static_cast<float>(k), p);
    }
    return clip;
}

std::shared_ptr<const AnimationClip> Couple() {
    auto clip = MakeClip("Couple", true);
    // Leaning in with open arms, as if into a hug; one foot pops up on the lean.
    constexpr float Length = 2.4f;
    for (std::size_t k = 0; k < Swing.size(); ++k) {
        const float s = Swing[k];
        Pose p;
        p.Lift(0.02f);
        p.armL = {-70, 28, -5};
        p.armR = {-70, -28, 5};
        p.spine = {10, 0, 4.0f * s};
        p.head = {0, 0, -8.0f * s};
        p.legR = {s > 0 ? 25.0f : 0.0f, 0, 0};
        Key(*clip, Length * 0.25f * static_cast<float>(k), p);
    }
    return clip;
}

std::shared_ptr<const AnimationClip> Engaged() {
    auto clip = MakeClip("Engaged", false);
    // Down on one knee (the left foot forward, the right knee down), the right hand held out
    // at chest height: whatever hangs from "RightHand" is offered.
    Pose kneel;
    // Without knees, the back leg stands straight down into the floor (the knee rests on it,
    // the shoe is hidden below) and the front leg slants forward to its foot.
    kneel.hips = {0, 0.4f, -0.02f};
    kneel.legL = {-40, 0, 0};
    kneel.footL = {40, 0, 0};
    kneel.legR = {10, 0, 0};
    kneel.footR = {-10, 0, 0};
    kneel.spine = {-4, 0, 0};
    kneel.armR = {-85, -5, 5};
    kneel.armL = {-20, 10, -15};
    kneel.head = {-10, 0, 0};
    kneel.LevelHands(); // the ring box sits upright on the palm
    Key(*clip, 0.0f, Pose{});
    Key(*clip, 0.5f, kneel);
    Key(*clip, 0.9f, kneel);
    return clip;
}

std::shared_ptr<const AnimationClip> Married() {
    auto clip = MakeClip("Married", true);
    // A twirl with the arms out, then a cheer. The turn keeps increasing to 360 and stays there
    // (the same rotation as 0, so the loop joins without a spin back).
    for (int k = 0; k <= 4; ++k) {
        Pose p;
        p.Lift(0.03f);
        p.hipsTurn = {0, 90.0f * static_cast<float>(k), 0};
        p.armL = {0, 0, -80};
        p.armR = {0, 0, 80};
        p.head = {0, 0, 8};
        Key(*clip, 0.25f * static_cast<float>(k), p);
    }
    Pose cheer;
    cheer.hipsTurn = {0, 360, 0};
    cheer.armL = {-10, 0, -150};
    cheer.armR = {-10, 0, 150};
    cheer.head = {-8, 0, 0};
    Pose hop = cheer;
    hop.Lift(0.06f);
    Pose last = cheer;
    last.Lift(0.03f);
    last.armL = {0, 0, -80};
    last.armR = {0, 0, 80};
    last.head = {0, 0, 8};
    Key(*clip, 1.3f, cheer);
    Key(*clip, 1.5f, hop);
    Key(*clip, 1.7f, cheer);
    Key(*clip, 2.0f, last);
    return clip;
}

// Sitting and throwing (the bee and the can).

// The thighs' angle forward (degrees) that brings the feet to the floor from hips at `hipsY`,
// with the shins hanging straight down from the knees.
float ThighPitch(float hipsY) {
    const float drop = std::clamp(hipsY - (HipsHeight - 0.52f) - KneeDepth, 0.0f, KneeDepth);
    return std::acos(drop / KneeDepth) * 57.29578f;
}

// Thighs forward, knees bent, shins down and the shoes flat on the floor.
void SitLegs(Pose& p) {
    const float pitch = ThighPitch(p.hips.y);
    p.legL = p.legR = {-pitch, 0, 0};
    p.kneeL = p.kneeR = {pitch, 0, 0};
    p.footL = p.footR = {0, 0, 0};
}

// On a chair or a bench: the hips at seat height, the thighs forward and the shoes flat.
Pose Seated() {
    Pose p;
    p.hips.y = SittingHipsHeight;
    SitLegs(p);
    p.armL = {-30, 0, -ArmRestAngle};
    p.armR = {-30, 0, ArmRestAngle};
    return p;
}

std::shared_ptr<const AnimationClip> SittingIdle() {
    auto clip = MakeClip("SittingIdle", true);
    constexpr float Length = 2.4f;
    for (int k = 0; k <= 4; ++k) {
        const float breath = (k == 1 || k == 2) ? 1.0f : 0.0f;
        const float sway = k == 1 ? 2.0f : k == 3 ? -2.0f : 0.0f;
        Pose p = Seated();
        p.spine = {2.0f * breath, 0, sway};
        p.head = {-2.0f * breath, 0, -1.5f * sway};
        Key(*clip, Length * 0.25f * static_cast<float>(k), p);
    }
    return clip;
}

// Seated and hands-busy poses (a dinner table, a car seat, a phone).

// The seat is about 0.45 above the feet: the hips drop onto it and the legs reach forward.
Pose ChairSeated() {
    Pose p;
    p.hips.y = 0.48f;
    SitLegs(p);
    return p;
}

std::shared_ptr<const AnimationClip> SittingPose() {
    auto clip = MakeClip("SittingPose", true);
    // Hands resting forward on the table (or her lap), a slow breath and a little head tilt.
    for (int k = 0; k <= 2; ++k) {
        Pose p = ChairSeated();
        const float b = k == 1 ? 1.0f : 0.0f;
        p.armL = {-48 - 4 * b, 10, -6};
        p.armR = {-48 - 4 * b, -10, 6};
        p.spine = {4 + b, 0, 0};
        p.head = {-2, 0, 4 * b};
        Key(*clip, 1.5f * static_cast<float>(k), p);
    }
    return clip;
}

std::shared_ptr<const AnimationClip> ThrowingFork() {
    auto clip = MakeClip("ThrowingFork", false);
    const Pose rest = Seated();
    Pose reach = rest; // the hand down on the table in front of him
    reach.spine = {16, 0, 0};
    reach.head = {8, 0, 0};
    reach.armR = {-62, 0, 6};
    Pose windUp = rest; // the fork raised behind his head
    windUp.spine = {-8, 12, 0};
    windUp.head = {-6, -8, 0};
    windUp.armR = {-168, 0, 12};
    Pose thrown = rest; // the arm flung out straight ahead
    thrown.spine = {10, -6, 0};
    thrown.armR = {-92, 0, 4};
    Key(*clip, 0.0f, rest);
    Key(*clip, ThrowingForkPickTime, reach);
    Key(*clip, 0.8f, windUp);
    Key(*clip, ThrowingForkReleaseTime, thrown);
    Key(*clip, 1.6f, rest);
    clip->AddEvent(ThrowingForkPickTime, "OnEvent", "OnPick")
        .AddEvent(ThrowingForkReleaseTime, "OnEvent", "OnRelease");
    return clip;
}

// Standing with the can held out in the right hand at chest height.
Pose HoldingCan() {
    Pose p;
    p.armR = {-55, 0, 6};
    return p;
}

std::shared_ptr<const AnimationClip> ThrowingIdle() {
    auto clip = MakeClip("ThrowingIdle", true);
    constexpr float Length = 2.0f;
    for (int k = 0; k <= 4; ++k) {
        const float breath = (k == 1 || k == 2) ? 1.0f : 0.0f;
        Pose p = HoldingCan();
        p.Lift(0.01f * breath);
        p.head = {-2.0f * breath, 0, k == 1 ? 3.0f : k == 3 ? -3.0f : 0.0f};
        p.armL.z = -(ArmRestAngle + 3.0f * breath);
        Key(*clip, Length * 0.25f * static_cast<float>(k), p);
    }
    return clip;
}

std::shared_ptr<const AnimationClip> Driving() {
    auto clip = MakeClip("Driving", true);
    // Both hands on the wheel, steering a little one way and the other.
    for (std::size_t k = 0; k < Swing.size(); ++k) {
        const float s = Swing[k];
        Pose p = ChairSeated();
        p.armL = {-72 + 6 * s, 8, -4};
        p.armR = {-72 - 6 * s, -8, 4};
        p.spine = {2, 0, 3 * s};
        p.head = {-2, 4 * s, 0};
        Key(*clip, 0.6f * static_cast<float>(k), p);
    }
    return clip;
}

std::shared_ptr<const AnimationClip> Texting() {
    auto clip = MakeClip("Texting", true);
    // The phone held in both hands at the chest, head bowed over it, thumbs tapping away.
    for (int k = 0; k <= 4; ++k) {
        const float tap = k % 2 == 1 ? 1.0f : 0.0f;
        Pose p;
        p.armR = {-78 - 5 * tap, -32, 4};
        p.armL = {-74 + 3 * tap, 34, -4};
        p.spine = {6, 0, 0};
        p.head = {20 + 2 * tap, 0, k == 2 ? 3.0f : 0.0f};
        Key(*clip, 0.25f * static_cast<float>(k), p);
    }
    return clip;
}

std::shared_ptr<const AnimationClip> ThrowingCan() {
    auto clip = MakeClip("ThrowingCan", false);
    const Pose hold = HoldingCan();
    Pose back = hold; // the arm swung low behind him, weight on the back foot
    back.spine = {-6, 18, 0};
    back.armR = {40, 0, 10};
    back.legL = {-12, 0, 0};
    back.legR = {8, 0, 0};
    Pose thrown = hold; // underarm, let go at shoulder height
    thrown.spine = {8, -12, 0};
    thrown.armR = {-100, 0, 4};
    thrown.legL = {-8, 0, 0};
    thrown.legR = {10, 0, 0};
    Pose after = thrown;
    after.armR = {-120, 0, 8};
    Key(*clip, 0.0f, hold);
    Key(*clip, 0.4f, back);
    Key(*clip, ThrowingCanReleaseTime, thrown);
    Key(*clip, 1.0f, after);
    Key(*clip, 1.5f, Pose{});
    clip->AddEvent(ThrowingCanReleaseTime, "OnEvent", "OnRelease");
    return clip;
}

// Arms flung up and legs kicking while dropping through the air; loops every 0.5 s.
std::shared_ptr<const AnimationClip> Fall() {
    auto clip = MakeClip("Fall", true);
    Pose a;
    a.armL = {-20, 0, -150};
    a.armR = {-20, 0, 150};
    a.legL = {-25, 0, 0};
    a.legR = {15, 0, 0};
    a.head = {-12, 0, 0};
    Pose b = a;
    b.armL = {-10, 0, -130};
    b.armR = {-10, 0, 130};
    b.legL = {15, 0, 0};
    b.legR = {-25, 0, 0};
    Key(*clip, 0.0f, a);
    Key(*clip, 0.25f, b);
    Key(*clip, 0.5f, a);
    return clip;
}

// A happy hop from side to side with the arms waving overhead; loops every 1 s.
std::shared_ptr<const AnimationClip> Dance() {
    auto clip = MakeClip("Dance", true);
    for (int k = 0; k <= 4; ++k) {
        const float side = Swing[static_cast<std::size_t>(k)];
        Pose p;
        p.hips.y += (k % 2) ? 0.06f : 0.0f;
        p.hipsTurn = {0, 12.0f * side, 0};
        p.spine = {0, 0, 8.0f * side};
        p.head = {0, 0, -10.0f * side};
        p.armL = {0, 0, -140.0f + 20.0f * side};
        p.armR = {0, 0, 140.0f + 20.0f * side};
        p.legL = {side > 0 ? -25.0f : 0.0f, 0, 0};
        p.legR = {side < 0 ? -25.0f : 0.0f, 0, 0};
        Key(*clip, 0.25f * static_cast<float>(k), p);
    }
    return clip;
}

// The right arm raised straight ahead at shoulder height, with a small recoil; holds.
std::shared_ptr<const AnimationClip> Shoot() {
    auto clip = MakeClip("Shoot", false);
    Pose aim;
    aim.armR = {-90, 0, 5};
    aim.spine = {0, -10, 0};
    Pose recoil = aim;
    recoil.armR = {-105, 0, 5};
    recoil.head = {-6, 0, 0};
    Key(*clip, 0.0f, Pose{});
    Key(*clip, 0.15f, aim);
    Key(*clip, 0.3f, recoil);
    Key(*clip, 0.5f, aim);
    return clip;
}

struct StateDef {
    const char* name;
    std::shared_ptr<const AnimationClip> (*clip)();
};

const std::array<StateDef, 28>& States() {
    static const std::array<StateDef, 28> states = {{
        {"Idle", IdleClip},
        {"Wave", WaveClip},
        {"Walk", WalkClip},
        {"Talking", Talking},
        {"HappyIdle", HappyIdle},
        {"FistPump", FistPump},
        {"Kiss", Kiss},
        {"CrossPunch", CrossPunch},
        {"KnockedDown", KnockedDown},
        {"GiftPose", GiftPose},
        {"LeftArmUp", LeftArmUp},
        {"Acquaintance", Acquaintance},
        {"Friends", Friends},
        {"FirstDate", FirstDate},
        {"HoldingHands", HoldingHands},
        {"Couple", Couple},
        {"Engaged", Engaged},
        {"Married", Married},
        {"SittingIdle", SittingIdle},
        {"ThrowingFork", ThrowingFork},
        {"ThrowingIdle", ThrowingIdle},
        {"ThrowingCan", ThrowingCan},
        {"SittingPose", SittingPose},
        {"Driving", Driving},
        {"Texting", Texting},
        {"Fall", Fall},
        {"Dance", Dance},
        {"Shoot", Shoot},
    }};
    return states;
}

} // namespace

std::shared_ptr<const AnimationClip> IdleClip() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        auto idle = std::make_shared<AnimationClip>("Idle");
        idle->wrapMode = ClipWrapMode::Loop;
        // One breath per loop: the body rises a touch and the arms float out on the in-breath, while
        // the upper body sways to one side and back over the same period.
        constexpr float Length = 2.4f;
        for (int k = 0; k <= 4; ++k) {
            const float t = Length * 0.25f * static_cast<float>(k);
            const float breath = (k == 1 || k == 2) ? 1.0f : 0.0f;
            const float sway = k == 1 ? 1.5f : k == 3 ? -1.5f : 0.0f;
            idle->AddPositionKey(Hips, t, Vector3{0, HipsHeight + 0.012f * breath, 0})
                .AddRotationKey(Hips, t, Vector3{0, 0, 0})
                .AddRotationKey(Spine, t, Vector3{0, 0, sway})
                .AddRotationKey(Head, t, Vector3{-1.5f * breath, 0, -1.2f * sway})
                .AddRotationKey(ArmL, t, Vector3{0, 0, -(ArmRestAngle + 3.0f * breath)})
                .AddRotationKey(ArmR, t, Vector3{0, 0, ArmRestAngle + 3.0f * breath})
                .AddRotationKey(HandL, t, Vector3{0, 0, 0})
                .AddRotationKey(HandR, t, Vector3{0, 0, 0});
        }
        return idle;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> WaveClip() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        auto wave = std::make_shared<AnimationClip>("Wave");
        // The arm swings up and out, waves from the shoulder twice, then drops back.
        wave->AddRotationKey(ArmR, 0.0f, Vector3{0, 0, ArmRestAngle})
            .AddRotationKey(ArmR, 0.3f, Vector3{-10, 0, 150})
            .AddRotationKey(ArmR, 0.55f, Vector3{-10, 0, 125})
            .AddRotationKey(ArmR, 0.8f, Vector3{-10, 0, 155})
            .AddRotationKey(ArmR, 1.05f, Vector3{-10, 0, 125})
            .AddRotationKey(ArmR, 1.3f, Vector3{-10, 0, 145})
            .AddRotationKey(ArmR, 1.6f, Vector3{0, 0, ArmRestAngle})
            .AddRotationKey(Head, 0.0f, Vector3{0, 0, 0})
            .AddRotationKey(Head, 0.4f, Vector3{0, 0, -8})
            .AddRotationKey(Head, 1.2f, Vector3{0, 0, -8})
            .AddRotationKey(Head, 1.6f, Vector3{0, 0, 0})
            .AddRotationKey(Spine, 0.0f, Vector3{0, 0, 0})
            .AddRotationKey(Spine, 0.4f, Vector3{0, 0, -3})
            .AddRotationKey(Spine, 1.2f, Vector3{0, 0, -3})
            .AddRotationKey(Spine, 1.6f, Vector3{0, 0, 0});
        return wave;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> WalkClip() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        auto walk = std::make_shared<AnimationClip>("Walk");
        walk->wrapMode = ClipWrapMode::Loop;
        constexpr float Length = 0.8f;
        for (int k = 0; k <= 4; ++k) {
            const float t = Length * 0.25f * static_cast<float>(k);
            const float swing = k == 1 ? 28.0f : k == 3 ? -28.0f : 0.0f;
            // Lowest as the legs pass, highest mid-stride: a bounce on every step.
            const float bounce = (k % 2) ? 0.04f : 0.0f;
            walk->AddRotationKey(LegL, t, Vector3{swing, 0, 0})
                .AddRotationKey(LegR, t, Vector3{-swing, 0, 0})
                .AddRotationKey(ArmL, t, Vector3{-0.8f * swing, 0, -ArmRestAngle})
                .AddRotationKey(ArmR, t, Vector3{0.8f * swing, 0, ArmRestAngle})
                .AddRotationKey(Spine, t, Vector3{4, 0.15f * swing, 0})
                .AddPositionKey(Hips, t, Vector3{0, HipsHeight + bounce, 0});
        }
        return walk;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> CharacterClip(std::string_view stateName) {
    // Built once each on first use and shared by every animator.
    static const auto clips = [] {
        std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> built;
        for (const StateDef& def : States()) {
            built.emplace_back(def.name, def.clip());
        }
        return built;
    }();
    for (const auto& [name, clip] : clips) {
        if (name == stateName) {
            return clip;
        }
    }
    return nullptr;
}

std::shared_ptr<const AnimatorController> CharacterController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto ctrl = std::make_shared<AnimatorController>("Character");
        ctrl->AddTrigger("Wave");
        for (const StateDef& def : States()) {
            ctrl->AddState(def.name, CharacterClip(def.name));
        }
        ctrl->AddTransition("Idle", "Wave").When("Wave").SetDuration(0.2f);
        ctrl->AddTransition("Wave", "Idle").AfterExitTime(1.0f).SetDuration(0.25f);
        ctrl->AddTransition("Talking", "Idle").AfterExitTime(1.0f).SetDuration(0.25f);
        return ctrl;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> CrowdController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto ctrl = std::make_shared<AnimatorController>("Crowd");
        ctrl->AddBool("walk");
        ctrl->AddBool("look_around");
        for (const StateDef& def : States()) {
            ctrl->AddState(def.name, CharacterClip(def.name));
        }
        // A slow look to either side and back, as someone waiting for a friend does.
        auto look = MakeClip("LookAround", true);
        const float turns[] = {0, 35, 35, 0, -35, -35, 0};
        for (int k = 0; k < 7; ++k) {
            Pose p;
            p.head = {-4, turns[k], 0};
            p.spine = {0, turns[k] * 0.3f, 0};
            p.armL.z = -ArmRestAngle - 4.0f;
            p.armR.z = ArmRestAngle + 4.0f;
            Key(*look, 0.6f * static_cast<float>(k), p);
        }
        ctrl->AddState("LookAround", look);
        ctrl->AddTransition("Idle", "Walk").When("walk", ConditionMode::If).SetDuration(0.15f);
        ctrl->AddTransition("Walk", "Idle").When("walk", ConditionMode::IfNot).SetDuration(0.2f);
        ctrl->AddTransition("Idle", "LookAround").When("look_around", ConditionMode::If).SetDuration(0.3f);
        ctrl->AddTransition("LookAround", "Idle").When("look_around", ConditionMode::IfNot).SetDuration(0.3f);
        return ctrl;
    }();
    return controller;
}

} // namespace Velmora::Content::Models
