// The decoration pieces of the room, each in its own place: 01 a floor lamp, 02 a big plant,
// 03 a teddy bear, 04 a flower in a pot (won in the flower mini-game), 05 a bookshelf, 06 a sofa.

#include "content/models/FurnitureBuild.h"

#include <cmath>

namespace Velmora::Content::Models::FurnitureBuild {

using namespace Engine;

namespace {

// Stacked from the floor up: the pole ends at about 1.48, inside the shade, which hides the joint
// and surrounds the bulb. No light is created here; the shade's emission colour alone makes it
// seem lit.
void Lamp(Transform& t) {
    const auto& k = Kit();
    const auto brass = Lit("LampBrass", 0xFFE3A6);
    Part("Base", t, k.cylinder, brass, {0, 0.03f, 0}, {0.36f, 0.06f, 0.36f});
    Part("Pole", t, k.cylinder, brass, {0, 0.75f, 0}, {0.05f, 1.45f, 0.05f});
    auto shade = Lit("LampShade", 0xFFF4D6);
    shade->SetColor("_EmissionColor", Color::Hex(0x4A3A18));
    Part("Shade", t, k.cone, shade, {0, 1.55f, 0}, {0.55f, 0.4f, 0.55f});
    Part("Bulb", t, k.sphere, Flat("Bulb", Color::Hex(0xFFE9A8)), {0, 1.42f, 0}, Vector3{0.14f});
}

void Plant(Transform& t) {
    const auto& k = Kit();
    Part("Pot", t, k.cylinder, Lit("PlantPot", 0xF4B6A0), {0, 0.24f, 0}, {0.46f, 0.48f, 0.46f});
    Part("PotRim", t, k.cylinder, Lit("PlantPotRim", 0xE89D86), {0, 0.49f, 0}, {0.5f, 0.06f, 0.5f});
    const auto leaves = Lit("Leaves", 0x8FD3A0);
    const auto dark = Lit("LeavesDark", 0x6FBF86);
    // The bush starts at 0.5, just below the top of the rim at 0.52, and the upper ball sinks 0.2
    // into it, so no gap shows between the parts.
    Part("Bush", t, k.sphere, leaves, {0, 0.85f, 0}, {0.66f, 0.7f, 0.66f});
    Part("BushTop", t, k.sphere, dark, {-0.05f, 1.25f, 0.02f}, {0.44f, 0.5f, 0.44f});
    for (int i = 0; i < 5; ++i) {
        // 1.2566 is a fifth of a full turn in radians, which spaces the five leaves evenly round
        // the bush. The count and the step must change together.
        const float a = static_cast<float>(i) * 1.2566f;
        Part("Leaf", t, k.sphere, i % 2 ? leaves : dark, {0.32f * std::cos(a), 0.7f, 0.32f * std::sin(a)},
             {0.3f, 0.16f, 0.3f});
    }
}

void Teddy(Transform& t) {
    const auto& k = Kit();
    const auto fur = Lit("TeddyFur", 0xD9A57B);
    const auto light = Lit("TeddyMuzzle", 0xF3D2B3);
    Part("Body", t, k.sphere, fur, {0, 0.25f, 0}, {0.46f, 0.5f, 0.42f});
    // The bear faces negative z, away from the back wall. The belly reaches -0.23 where the body
    // ends at -0.21, so only a thin patch of it shows; muzzle and nose step further out in the
    // same way.
    Part("Belly", t, k.sphere, light, {0, 0.24f, -0.14f}, {0.28f, 0.32f, 0.18f});
    Part("Head", t, k.sphere, fur, {0, 0.64f, 0}, Vector3{0.38f});
    Part("Muzzle", t, k.sphere, light, {0, 0.6f, -0.17f}, {0.16f, 0.12f, 0.1f});
    Part("Nose", t, k.sphere, Lit("TeddyNose", 0x5B4A78), {0, 0.63f, -0.22f}, Vector3{0.05f});
    for (int side : {-1, 1}) {
        // The sign mirrors the x positions and also the arm's tilt, so both arms lean outwards
        // alike.
        const float s = static_cast<float>(side);
        Part("Ear", t, k.sphere, fur, {0.15f * s, 0.82f, 0}, Vector3{0.14f});
        Part("Eye", t, k.sphere, Flat("TeddyEye", Color::Hex(0x3F3350)), {0.08f * s, 0.7f, -0.17f},
             Vector3{0.045f});
        Part("Arm", t, k.capsule, fur, {0.24f * s, 0.32f, -0.04f}, {0.13f, 0.12f, 0.13f}, {0, 0, 40 * s});
        Part("Leg", t, k.sphere, fur, {0.15f * s, 0.07f, -0.16f}, {0.17f, 0.14f, 0.22f});
    }
    Part("Bow", t, k.sphere, Lit("TeddyBow", 0xFF6F9C), {0, 0.46f, -0.15f}, {0.16f, 0.08f, 0.06f});
}

void Flower(Transform& t) {
    const auto& k = Kit();
    // Heights follow on from each other: the stand ends at 0.5, the pot at 0.74, and the stem runs
    // from there to 1.10, up into the blossom centred at 1.14. Moving one part means moving those
    // above it.
    Part("Stand", t, k.cylinder, Lit("StandWhite", 0xFFFFFF), {0, 0.25f, 0}, {0.36f, 0.5f, 0.36f});
    Part("Pot", t, k.cylinder, Lit("FlowerPot", 0x9CCBFF), {0, 0.62f, 0}, {0.26f, 0.24f, 0.26f});
    Part("Soil", t, k.cylinder, Lit("Soil", 0x8A6A58), {0, 0.74f, 0}, {0.22f, 0.02f, 0.22f});
    Part("Stem", t, k.cylinder, Lit("Stem", 0x6FBF86), {0, 0.92f, 0}, {0.03f, 0.36f, 0.03f});
    Part("LeafA", t, k.sphere, Lit("Leaf", 0x8FD3A0), {0.07f, 0.88f, 0}, {0.14f, 0.05f, 0.07f}, {0, 0, 25});
    Part("LeafB", t, k.sphere, Lit("Leaf", 0x8FD3A0), {-0.07f, 0.95f, 0}, {0.14f, 0.05f, 0.07f}, {0, 0, -25});
    const auto petal = Lit("Petal", 0xFF6F9C);
    for (int i = 0; i < 6; ++i) {
        // 1.0472 is a sixth of a turn. Unlike the plant's leaves, this ring stands upright in x
        // and y, so the blossom faces the room. Neighbouring petals are 0.08 apart and 0.11 wide,
        // so they overlap into a closed flower.
        const float a = static_cast<float>(i) * 1.0472f;
        Part("Petal", t, k.sphere, petal, {0.08f * std::cos(a), 1.14f + 0.08f * std::sin(a), -0.02f},
             {0.11f, 0.11f, 0.05f});
    }
    // Set further forward than the petals, or they would cover it.
    Part("Heart", t, k.sphere, Lit("FlowerHeart", 0xFFF1A8), {0, 1.14f, -0.05f}, {0.08f, 0.08f, 0.04f});
}

void Bookshelf(Transform& t) {
    const auto& k = Kit();
    const auto wood = Lit("ShelfWood", 0xE6B98F);
    Part("SideA", t, k.box, wood, {-0.45f, 0.8f, 0}, {0.05f, 1.6f, 0.34f});
    Part("SideB", t, k.box, wood, {0.45f, 0.8f, 0}, {0.05f, 1.6f, 0.34f});
    Part("Back", t, k.box, Lit("ShelfBack", 0xF3D6B3), {0, 0.8f, 0.15f}, {0.9f, 1.6f, 0.03f});
    static constexpr unsigned Books[] = {0x9CCBFF, 0xFFF1A8, 0xB7A3EE, 0x9FE0C4, 0xFF9EBB, 0xFFC79E};
    for (int shelf = 0; shelf < 4; ++shelf) {
        // Boards sit at 0.04, 0.56, 1.08 and 1.60. The last one is the top of the case, so the
        // loop leaves before putting books on it.
        const float y = 0.04f + 0.52f * static_cast<float>(shelf);
        Part("Shelf", t, k.box, wood, {0, y, 0}, {0.92f, 0.05f, 0.34f});
        if (shelf == 3) {
            break;
        }
        for (int b = 0; b < 6; ++b) {
            // Heights cycle through 0.30, 0.36 and 0.42, shifted by one on each shelf. The clear
            // space between boards is 0.47, so the tallest book still fits; a bigger step here
            // would push it through the board above.
            const float h = 0.3f + 0.06f * static_cast<float>((b + shelf) % 3);
            // The colour start moves by two per shelf, so the first book is colour 0, then 2, then
            // 4, and no shelf repeats a colour. The row also slides 0.03 to the right per shelf;
            // even on the third it ends at 0.325, well inside the side panel at 0.425.
            Part("Book", t, k.rounded, Lit("Book", Color::Hex(Books[(b + 2 * shelf) % 6])),
                 {-0.33f + 0.11f * static_cast<float>(b) + 0.03f * static_cast<float>(shelf),
                  y + 0.03f + h / 2, 0},
                 {0.09f, h, 0.24f});
        }
    }
    Part("Globe", t, k.sphere, Lit("Globe", 0x9CCBFF), {0.2f, 1.72f, 0}, Vector3{0.2f});
}

void Sofa(Transform& t) {
    const auto& k = Kit();
    const auto fabric = Lit("Sofa", 0xFFA8C5);
    const auto deep = Lit("SofaDeep", 0xF58FB0);
    Part("Base", t, k.rounded, deep, {0, 0.22f, 0}, {1.8f, 0.3f, 0.72f});
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        // Two cushions mirrored about the middle, with a gap of 0.02 between them as the seam;
        // their outer ends run into the arms.
        Part("Seat", t, k.rounded, fabric, {0.43f * s, 0.42f, -0.04f}, {0.84f, 0.14f, 0.64f});
        Part("Arm", t, k.rounded, deep, {0.88f * s, 0.45f, 0}, {0.2f, 0.5f, 0.72f});
        Part("Pillow", t, k.rounded,
             Lit(side < 0 ? "PillowMint" : "PillowCream", side < 0 ? 0x9FE0C4 : 0xFFF4D6),
             {0.56f * s, 0.66f, 0.14f}, {0.34f, 0.32f, 0.1f}, {-10, 20 * s, 0});
    }
    Part("Back", t, k.rounded, fabric, {0, 0.72f, 0.28f}, {1.76f, 0.66f, 0.18f});
    for (int x : {-1, 1}) {
        Part("Foot", t, k.cylinder, Lit("SofaFoot", 0xB9825A), {0.78f * static_cast<float>(x), 0.04f, 0},
             {0.08f, 0.08f, 0.08f});
    }
}

} // namespace

// Places each decoration in room coordinates, so the parent is expected to sit at the room's
// origin. Any style outside 1 to 5 gives the sofa; the caller folds styles into 1 to 6 beforehand.
GameObject& Interior(int style, Transform* parent) {
    switch (style) {
    case 1: {
        GameObject& root = Root("Lamp", parent, {-RoomHalf + 0.4f, 0, RoomHalf - 0.4f});
        Lamp(root.transform());
        return root;
    }
    case 2: {
        GameObject& root = Root("Plant", parent, {RoomHalf - 0.45f, 0, RoomHalf - 0.45f});
        Plant(root.transform());
        return root;
    }
    case 3: {
        GameObject& root = Root("Teddy", parent, {0.45f, 0.02f, RoomHalf - 0.5f});
        root.transform().SetLocalEulerAngles({0, 10, 0});
        Teddy(root.transform());
        return root;
    }
    case 4: {
        GameObject& root = Root("Flower", parent, {RoomHalf - 0.45f, 0, -RoomHalf + 0.6f});
        Flower(root.transform());
        return root;
    }
    case 5: {
        GameObject& root = Root("Bookshelf", parent, {-RoomHalf + 0.2f, 0, -0.55f});
        // The shelf is modelled with its back towards positive z, and this turn brings it to the
        // left wall. Its depth of 0.34 then lies along x, reaching -2.17 and stopping 0.03 short
        // of the wall.
        root.transform().SetLocalEulerAngles({0, -90, 0});
        Bookshelf(root.transform());
        return root;
    }
    default: {
        // The sofa's back reaches 0.37 behind its root, so 0.42 leaves 0.05 to the back wall.
        GameObject& root = Root("Sofa", parent, {-0.75f, 0, RoomHalf - 0.42f});
        Sofa(root.transform());
        return root;
    }
    }
}

} // namespace Velmora::Content::Models::FurnitureBuild
