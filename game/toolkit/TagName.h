/*
 * Gives tag texts a single spelling that code can compare against, plus an array for walking
 * through them all. The constants are compile-time views of string literals, so they own no memory
 * and stay valid for the whole run. Nothing here registers a tag or checks one; callers pass a
 * constant to a comparison, as the projectile code does with ShootTarget.
 */
#pragma once
// The object tags the game knows, each constant named exactly as its tag text. Mini-games compare
// colliders' tags against these. "HepledMan" and "HelpedManBody" are two different tags; both
// spellings are in saved scenes and content, so neither may be corrected.

#include <array>
#include <string_view>

// A new tag needs two edits: its constant, placed above the array because the array's initializer
// can only use members already declared, and an entry in the array with its size raised. If the
// size grows without an entry, the last element is silently an empty view; an entry without the
// size does not compile.
struct TagName {
    // First in the array, at index 0; moving a constant here without moving its entry there breaks
    // the matching order.
    static constexpr std::string_view Untagged = "Untagged";
    static constexpr std::string_view Respawn = "Respawn";
    static constexpr std::string_view Finish = "Finish";
    static constexpr std::string_view EditorOnly = "EditorOnly";
    static constexpr std::string_view MainCamera = "MainCamera";
    // Compare whole texts, not beginnings: a prefix test for "Player" would also accept
    // "PlayerBullet" and "PlayerParent".
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view GameController = "GameController";
    // Some tags are lower case, with or without underscores. The case is part of the text, so
    // "Floor" would not equal "floor".
    static constexpr std::string_view block_row = "block_row";
    static constexpr std::string_view floor = "floor";
    static constexpr std::string_view floor_plate = "floor_plate";
    static constexpr std::string_view ball = "ball";
    static constexpr std::string_view Shooter = "Shooter";
    static constexpr std::string_view WorldCanvas = "WorldCanvas";
    static constexpr std::string_view background = "background";
    static constexpr std::string_view EffectCanvas = "EffectCanvas";
    static constexpr std::string_view Pin = "Pin";
    static constexpr std::string_view Obstacle = "Obstacle";
    static constexpr std::string_view Stage = "Stage";
    static constexpr std::string_view Hole = "Hole";
    static constexpr std::string_view endwall = "endwall";
    // Contains "Pin", which is a tag of its own, so a substring search for that one would match
    // both.
    static constexpr std::string_view LongPin = "LongPin";
    static constexpr std::string_view PlayerBullet = "PlayerBullet";
    static constexpr std::string_view ScreenFader = "ScreenFader";
    static constexpr std::string_view HepledMan = "HepledMan";
    static constexpr std::string_view HelpedManBody = "HelpedManBody";
    static constexpr std::string_view MainCameraParent = "MainCameraParent";
    static constexpr std::string_view EnemyHead = "EnemyHead";
    static constexpr std::string_view TextHeadShot = "TextHeadShot";
    static constexpr std::string_view PlayerParent = "PlayerParent";
    static constexpr std::string_view Lip = "Lip";
    static constexpr std::string_view Face = "Face";
    static constexpr std::string_view Boy = "Boy";
    static constexpr std::string_view GirlFriend = "GirlFriend";
    static constexpr std::string_view FailedLipParticle = "FailedLipParticle";
    // Decides whether a projectile's contact is published as a hit or a miss. If this text and the
    // tag on the scene's targets differ, their contacts arrive as misses.
    static constexpr std::string_view ShootTarget = "ShootTarget";
    static constexpr std::string_view Vip = "Vip";
    static constexpr std::string_view Thorn = "Thorn";
    static constexpr std::string_view Enemy = "Enemy";
    static constexpr std::string_view Missile = "Missile";
    static constexpr std::string_view Table = "Table";
    // Last of the 41 tags, so it sits at index 40 of the array.
    static constexpr std::string_view CorrectFlower = "CorrectFlower";

    // Every tag above, in this order.
    static constexpr std::array<std::string_view, 41> All = {Untagged,       Respawn,
                                                             Finish,         EditorOnly,
                                                             MainCamera,     Player,
                                                             GameController, block_row,
                                                             floor,          floor_plate,
                                                             ball,           Shooter,
                                                             WorldCanvas,    background,
                                                             EffectCanvas,   Pin,
                                                             Obstacle,       Stage,
                                                             Hole,           endwall,
                                                             LongPin,        PlayerBullet,
                                                             ScreenFader,    HepledMan,
                                                             HelpedManBody,  MainCameraParent,
                                                             EnemyHead,      TextHeadShot,
                                                             PlayerParent,   Lip,
                                                             Face,           Boy,
                                                             GirlFriend,     FailedLipParticle,
                                                             ShootTarget,    Vip,
                                                             Thorn,          Enemy,
                                                             Missile,        Table,
                                                             CorrectFlower};
};
