// The tables, the chairs, the floors and the walls of the room. Decorations:
// FurnitureInteriorModels.cpp.

#include "content/models/Furniture.h"
#include "content/models/FurnitureBuild.h"

#include <cmath>
#include <string>

namespace Velmora::Content::Models::FurnitureBuild {

using namespace Engine;

// ---- Tables (around TableAt) -------------------------------------------------------------------

GameObject& Table(int style, Transform* parent) {
    // Every position below is relative to the middle of the table, because the root itself takes
    // the TableAt spot. Height 0 is where the feet stand.
    GameObject& root = Root("Table", parent, TableAt);
    Transform& t = root.transform();
    const auto& k = Kit();
    // Styles 1 to 4 have a branch each. Any other number, 0 and negatives included, builds the
    // dining table of the default branch, so the root never comes back without parts.
    switch (style) {
    case 1: { // a little round white table on a lilac stem
        // Heights are centre plus or minus half the scale, and neighbours are matched by hand. The
        // top is 0.07 thick around 0.72, so it ends at 0.755; the cup, 0.1 tall around 0.8, starts
        // at 0.75 and sinks in slightly, which leaves no gap. Moving one means moving the other.
        Part("Top", t, k.cylinder, Lit("TableWhite", 0xFFFFFF), {0, 0.72f, 0}, {1.0f, 0.07f, 1.0f});
        Part("Stem", t, k.cylinder, Lit("TableLilac", 0xB7A3EE), {0, 0.36f, 0}, {0.1f, 0.72f, 0.1f});
        Part("Foot", t, k.cylinder, Lit("TableLilac", 0xB7A3EE), {0, 0.02f, 0}, {0.45f, 0.04f, 0.45f});
        Part("Cup", t, k.cylinder, Lit("Cup", 0xFFF4D6), {0.2f, 0.8f, -0.1f}, Vector3{0.1f});
        break;
    }
    case 2: { // a square wooden table on four legs
        const auto wood = Lit("TableOak", 0xD9A173);
        Part("Top", t, k.rounded, wood, {0, 0.72f, 0}, {1.05f, 0.08f, 0.85f});
        // The two signs give the four corners. A leg centred at 0.44 and 0.08 wide ends at 0.48,
        // inside the top's half width of 0.525; in depth it ends at 0.38 against 0.425.
        for (int x : {-1, 1}) {
            for (int z : {-1, 1}) {
                Part("Leg", t, k.box, Lit("TableOakDark", 0xB9825A),
                     {0.44f * static_cast<float>(x), 0.35f, 0.34f * static_cast<float>(z)},
                     {0.08f, 0.7f, 0.08f});
            }
        }
        // Centred at 0.765 and 0.01 thick, the cloth strip lies exactly on the top's surface at
        // 0.76. Its depth of 0.86 against 0.85 lets it stick out 0.005 at the front and back.
        Part("Runner", t, k.box, Lit("Runner", 0xFFF1A8), {0, 0.765f, 0}, {0.3f, 0.01f, 0.86f});
        Part("Bowl", t, k.sphere, Lit("Bowl", 0x9FE0C4), {0, 0.8f, 0}, {0.3f, 0.12f, 0.3f});
        for (int i = 0; i < 3; ++i) {
            // The fruits sit at x -0.06, 0.01 and 0.08. The i % 2 term moves just the middle one
            // 0.03 along z, so the three don't stand in a straight row.
            Part("Fruit", t, k.sphere, Lit("Apple", 0xFF7A85),
                 {-0.06f + 0.07f * static_cast<float>(i), 0.87f, 0.03f * static_cast<float>(i % 2)},
                 Vector3{0.09f});
        }
        break;
    }
    case 3: { // a glass top on slim silver legs
        // The 0.6 is the alpha of the glass. The pane covers heights 0.72 to 0.76 and the silver
        // rim 0.70 to 0.72, so they touch without overlapping, and the rim is 0.02 wider to show
        // around the edge.
        Part("Glass", t, k.rounded, Flat("Glass", Color::Hex(0xBFE8FF, 0.6f)), {0, 0.74f, 0},
             {1.15f, 0.04f, 0.8f});
        Part("Rim", t, k.rounded, Lit("Silver", 0xE3E7F2), {0, 0.71f, 0}, {1.17f, 0.02f, 0.82f});
        for (int x : {-1, 1}) {
            // The sign goes into the tilt as well as the place, which makes the two legs lean as
            // mirror images. With a fixed angle both would lean the same way.
            Part("LegA", t, k.cylinder, Lit("Silver", 0xE3E7F2), {0.45f * static_cast<float>(x), 0.35f, 0},
                 {0.05f, 0.7f, 0.05f}, {0, 0, 12.0f * static_cast<float>(x)});
            // A quarter turn about x lays the cylinder down: its 0.7 length, given as the y scale,
            // then runs from front to back just above the floor.
            Part("Bar", t, k.cylinder, Lit("Silver", 0xE3E7F2), {0.5f * static_cast<float>(x), 0.02f, 0},
                 {0.05f, 0.7f, 0.05f}, {90, 0, 0});
        }
        Part("Vase", t, k.cylinder, Flat("VaseGlass", Color::Hex(0x9CCBFF, 0.75f)), {-0.2f, 0.86f, 0},
             {0.1f, 0.22f, 0.1f});
        Part("Tulip", t, k.sphere, Lit("Tulip", 0xFF8FB1), {-0.2f, 1.02f, 0}, {0.12f, 0.15f, 0.12f});
        break;
    }
    case 4: { // a pink heart-shaped table
        // BuildHeart takes no placement, so position, turn and scale are set on the object it
        // returns.
        GameObject& heart = BuildHeart("HeartTop", &t, Color::Hex(0xFF8FB1));
        heart.transform().SetLocalPosition({0, 0.72f, 0});
        // Turned 90 degrees about x, the upright heart lies flat. The scale below still counts
        // along the heart's own axes, so its last number, 0.09, becomes the thickness of the table
        // top and its second the depth.
        heart.transform().SetLocalEulerAngles({90, 0, 0});
        heart.transform().SetLocalScale({1.05f, 1.0f, 0.09f});
        Part("Stem", t, k.cylinder, Lit("TableWhite", 0xFFFFFF), {0, 0.36f, 0}, {0.12f, 0.7f, 0.12f});
        Part("Foot", t, k.cylinder, Lit("TableWhite", 0xFFFFFF), {0, 0.02f, 0}, {0.5f, 0.04f, 0.5f});
        Part("Cake", t, k.cylinder, Lit("Cake", 0xFFF4D6), {0, 0.83f, 0}, {0.22f, 0.12f, 0.22f});
        Part("Cherry", t, k.sphere, Lit("Cherry", 0xFF4F6D), {0, 0.92f, 0}, Vector3{0.06f});
        break;
    }
    default: { // a long dining table with a cloth and candles
        Part("Top", t, k.rounded, Lit("Walnut", 0x9A6A4F), {0, 0.72f, 0}, {1.3f, 0.08f, 0.9f});
        // The cloth box reaches from 0.62 to 0.78 and the wooden top from 0.68 to 0.76, so the
        // cloth covers the wood above and hangs below it at the front and back, where it is 0.02
        // deeper. Along x it is shorter, 1.22 against 1.3, and 0.04 of walnut shows at each end.
        Part("Cloth", t, k.box, Lit("Cloth", 0xFFFFFF), {0, 0.7f, 0}, {1.22f, 0.16f, 0.92f});
        for (int x : {-1, 1}) {
            for (int z : {-1, 1}) {
                // These legs end at 0.62, where the cloth begins, and not at the underside of the
                // wood at 0.68. A thinner or higher cloth needs longer legs, or a gap opens.
                Part("Leg", t, k.cylinder, Lit("Walnut", 0x9A6A4F),
                     {0.55f * static_cast<float>(x), 0.31f, 0.36f * static_cast<float>(z)},
                     {0.08f, 0.62f, 0.08f});
            }
        }
        auto shade = Lit("Candle", 0xFFF4D6);
        // Counting from -1 keeps the row centred, with candles at x -0.28, 0 and 0.28. Each stack
        // overlaps a little: holder up to 0.815, candle from 0.8 to 1.0, flame from 0.995.
        for (int i = -1; i <= 1; ++i) {
            const float x = 0.28f * static_cast<float>(i);
            Part("Holder", t, k.cylinder, Lit("Gold", 0xF2C94C), {x, 0.79f, 0}, {0.09f, 0.05f, 0.09f});
            Part("Candle", t, k.cylinder, shade, {x, 0.9f, 0}, {0.05f, 0.2f, 0.05f});
            Part("Flame", t, k.sphere, Flat("Flame", Color::Hex(0xFFD36B)), {x, 1.03f, 0},
                 {0.04f, 0.07f, 0.04f});
        }
        break;
    }
    }
    return root;
}

// ---- Chairs (one each side of the table) ---------------------------------------------------------

namespace {

// Builds one chair in its own space, with the backrest towards negative z, and leaves it to the
// "Chair" bone to move and turn the whole. `side` is -1 or 1 and also scales the distance from the
// table, so other values would shift the chair.
void OneChair(int style, Transform& parent, float side) {
    const auto& k = Kit();
    // Each faces the table: the back away from it.
    Transform& c = Bone("Chair", parent, {0.78f * side, 0, 0}, {0, side < 0 ? 90.0f : -90.0f, 0}).transform();
    switch (style) {
    case 1: {
        const auto wood = Lit("ChairPine", 0xE6B98F);
        // The seat spans 0.41 to 0.47 and the legs below run from the floor to 0.42, so they end
        // inside the wood and no seam shows.
        Part("Seat", c, k.rounded, wood, {0, 0.44f, 0}, {0.44f, 0.06f, 0.44f});
        Part("Back", c, k.rounded, wood, {0, 0.78f, -0.2f}, {0.44f, 0.4f, 0.06f});
        for (int x : {-1, 1}) {
            for (int z : {-1, 1}) {
                Part("Leg", c, k.cylinder, wood,
                     {0.17f * static_cast<float>(x), 0.21f, 0.17f * static_cast<float>(z)},
                     {0.05f, 0.42f, 0.05f});
            }
        }
        break;
    }
    case 2: {
        const auto wood = Lit("ChairOak", 0xC98B5E);
        Part("Seat", c, k.rounded, wood, {0, 0.44f, 0}, {0.5f, 0.07f, 0.5f});
        // The one place where the two chairs of a set differ: blue on the negative side, pink on
        // the other. Name and colour use the same test, so a material name stays tied to one
        // colour.
        Part("Cushion", c, k.rounded,
             Lit(side < 0 ? "CushionBlue" : "CushionPink", side < 0 ? 0x9CCBFF : 0xFFA8C5), {0, 0.5f, 0},
             {0.44f, 0.07f, 0.44f});
        Part("Back", c, k.rounded, wood, {0, 0.84f, -0.23f}, {0.5f, 0.55f, 0.07f});
        for (int x : {-1, 1}) {
            for (int z : {-1, 1}) {
                Part("Leg", c, k.box, wood,
                     {0.2f * static_cast<float>(x), 0.21f, 0.2f * static_cast<float>(z)},
                     {0.06f, 0.42f, 0.06f});
            }
        }
        break;
    }
    case 3: { // round mint armchairs
        const auto fabric = Lit("Armchair", 0x9FE0C4);
        Part("Seat", c, k.rounded, fabric, {0, 0.3f, 0}, {0.62f, 0.3f, 0.58f});
        // Rolled 90 degrees about z, the capsule lies across the chair. The scale applies before
        // the turn, so 0.62 ends up as the height of the backrest and 0.3 sets its length from
        // side to side.
        Part("Back", c, k.capsule, fabric, {0, 0.66f, -0.24f}, {0.62f, 0.3f, 0.16f}, {0, 0, 90});
        for (int x : {-1, 1}) {
            // Here the turn is about x, so each arm runs from front to back, and the last scale,
            // 0.5, becomes its height.
            Part("Arm", c, k.capsule, fabric, {0.3f * static_cast<float>(x), 0.5f, 0}, {0.14f, 0.24f, 0.5f},
                 {90, 0, 0});
        }
        Part("Pillow", c, k.rounded, Lit("Pillow", 0xFFF1A8), {0, 0.56f, -0.12f}, {0.3f, 0.24f, 0.08f},
             {-12, 0, 0});
        break;
    }
    case 4: { // white chairs with a heart for a back
        const auto white = Lit("ChairWhite", 0xFFFFFF);
        Part("Seat", c, k.cylinder, white, {0, 0.44f, 0}, {0.48f, 0.06f, 0.48f});
        Part("Cushion", c, k.cylinder, Lit("HeartPink", 0xFFC2D6), {0, 0.48f, 0}, {0.42f, 0.04f, 0.42f});
        // Unlike the heart table's top, this heart keeps its upright stance, so it needs a
        // position and a scale but no turn. The 0.08 is its depth.
        GameObject& heart = BuildHeart("HeartBack", &c, Color::Hex(0xFF8FB1));
        heart.transform().SetLocalPosition({0, 0.86f, -0.2f});
        heart.transform().SetLocalScale({0.5f, 0.5f, 0.08f});
        for (int x : {-1, 1}) {
            for (int z : {-1, 1}) {
                Part("Leg", c, k.cylinder, white,
                     {0.16f * static_cast<float>(x), 0.21f, 0.16f * static_cast<float>(z)},
                     {0.045f, 0.42f, 0.045f});
            }
        }
        break;
    }
    default: { // tall velvet chairs with gold trim
        const auto velvet = Lit("Velvet", 0xB04A7A);
        const auto gold = Lit("Gold", 0xF2C94C);
        Part("Seat", c, k.rounded, velvet, {0, 0.46f, 0}, {0.54f, 0.12f, 0.52f});
        // The back spans 0.525 to 1.475 and begins just above the seat, which ends at 0.52. The
        // crown, 0.14 tall around 1.52, starts at 1.45 and so sinks into the velvet.
        Part("Back", c, k.rounded, velvet, {0, 1.0f, -0.24f}, {0.5f, 0.95f, 0.08f});
        Part("Crown", c, k.sphere, gold, {0, 1.52f, -0.24f}, {0.2f, 0.14f, 0.08f});
        // Wider than the seat by 0.04 both ways and reaching from 0.37 to 0.41, the trim shows as
        // a gold band under the velvet and hides the tops of the legs, which end at 0.38.
        Part("Trim", c, k.rounded, gold, {0, 0.39f, 0}, {0.58f, 0.04f, 0.56f});
        for (int x : {-1, 1}) {
            for (int z : {-1, 1}) {
                Part("Leg", c, k.cylinder, gold,
                     {0.22f * static_cast<float>(x), 0.19f, 0.21f * static_cast<float>(z)},
                     {0.06f, 0.38f, 0.06f});
            }
        }
        break;
    }
    }
}

} // namespace

GameObject& Chairs(int style, Transform* parent) {
    // The same origin as the table's root. The chairs' offset of 0.78 is measured from the table's
    // centre, so the two roots must move together. Table and chair styles are chosen separately,
    // so each chair has to fit each table: a velvet seat, 0.52 deep, reaches in to 0.52 and slides
    // under the dining table, whose edge is at 0.65.
    GameObject& root = Root("Chairs", parent, TableAt);
    OneChair(style, root.transform(), -1.0f);
    OneChair(style, root.transform(), 1.0f);
    return root;
}

// ---- Floors ---------------------------------------------------------------------------------------

GameObject& Floor(int style, Transform* parent) {
    GameObject& root = Root("Floor", parent, {0, 0, 0});
    Transform& t = root.transform();
    const auto& k = Kit();
    const float size = 2 * RoomHalf;
    // Each style calls this first. The slab is 0.1 thick and centred at -0.05, which puts its
    // upper face exactly at height 0; the patterns are then laid at small heights above that.
    auto base = [&](unsigned rgb) {
        Part("Base", t, k.box, Lit("FloorBase", rgb), {0, -0.05f, 0}, {size, 0.1f, size});
    };
    switch (style) {
    case 1: // warm boards
        base(0xF0CFA8);
        for (int i = 0; i < 8; ++i) {
            // Centre of board i out of eight equal strips. The half step puts the first one size /
            // 16 in from the edge, and the last one the same distance from the other edge.
            const float x = -RoomHalf + size * (static_cast<float>(i) + 0.5f) / 8.0f;
            // Each board is 0.03 narrower than its strip, and the base shows through as the joint.
            // At 0.004 high and 0.01 thick it rises to 0.009, clear of the slab's face, so the two
            // surfaces don't flicker against each other.
            Part("Board", t, k.box, Lit(i % 2 ? "BoardA" : "BoardB", i % 2 ? 0xE9C194 : 0xF3D6B3),
                 {x, 0.004f, 0}, {size / 8.0f - 0.03f, 0.01f, size});
        }
        break;
    case 2: // mint and white checks
        base(0xFFFFFF);
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) {
                // Only the mint squares are built, 18 of the 36; where i + j is even the white
                // base stays visible. The tiles take up the full step, so they leave no joints.
                if ((i + j) % 2 == 0) {
                    continue;
                }
                const float step = size / 6.0f;
                Part("Tile", t, k.box, Lit("TileMint", 0xA8E6CF),
                     {-RoomHalf + step * (static_cast<float>(i) + 0.5f), 0.004f,
                      -RoomHalf + step * (static_cast<float>(j) + 0.5f)},
                     {step, 0.01f, step});
            }
        }
        break;
    case 3: // soft pink carpet with a round rug
        base(0xF9C5D8);
        Part("Rug", t, k.cylinder, Lit("RugCream", 0xFFF4E6), {-0.3f, 0.01f, -0.4f}, {2.4f, 0.02f, 1.8f});
        // The inner rug reaches 0.025 and the outer one 0.02. That difference of 0.005 keeps the
        // rose on top; at equal heights the two faces would fight. Unequal x and z scales make
        // both of them ovals.
        Part("RugInner", t, k.cylinder, Lit("RugRose", 0xFF9EBB), {-0.3f, 0.015f, -0.4f},
             {1.8f, 0.02f, 1.3f});
        break;
    case 4: // lavender with scattered stars
        base(0xCDBEF5);
        for (int i = 0; i < 14; ++i) {
            // Each star turns about 137.5 degrees on from the last, and the square root makes the
            // radius grow more slowly further out. Together they scatter the stars evenly without
            // random numbers, so the floor is the same at each build. The radius runs from 0.3 for
            // the first star to about 1.94 for the last.
            const float a = static_cast<float>(i) * 2.39996f;
            const float r = 0.3f + 1.7f * std::sqrt(static_cast<float>(i) / 14.0f);
            Part("Star", t, k.cylinder, Lit("StarGold", 0xFFF1A8), {r * std::cos(a), 0.006f, r * std::sin(a)},
                 {0.16f, 0.01f, 0.16f});
        }
        break;
    default: // white marble with a gold border and a heart rug
        base(0xF7F3F8);
        for (int side : {-1, 1}) {
            // The strips run 0.12 inside the room's edges and stop 0.1 short of them. A crossing
            // strip covers 0.09 to 0.15 from the edge, so the ends overlap it and the corners
            // close.
            Part("BorderX", t, k.box, Lit("Gold", 0xF2C94C),
                 {0, 0.005f, (RoomHalf - 0.12f) * static_cast<float>(side)}, {size - 0.2f, 0.01f, 0.06f});
            Part("BorderZ", t, k.box, Lit("Gold", 0xF2C94C),
                 {(RoomHalf - 0.12f) * static_cast<float>(side), 0.005f, 0}, {0.06f, 0.01f, size - 0.2f});
        }
        GameObject& heart = BuildHeart("HeartRug", &t, Color::Hex(0xFF9EBB));
        heart.transform().SetLocalPosition({-0.4f, 0.02f, -0.5f});
        // Laid flat like the heart table's top, so the 0.02 in the scale is the thickness of the
        // rug.
        heart.transform().SetLocalEulerAngles({90, 0, 0});
        heart.transform().SetLocalScale({2.0f, 1.8f, 0.02f});
        break;
    }
    return root;
}

// ---- Walls (the back wall and the left wall) ------------------------------------------------------

namespace {

// Something hung on a wall: `x` along the wall, `y` up, `out` from the wall's face.
Vector3 OnBack(float x, float y, float out = 0) {
    // The back wall's face is at z = RoomHalf and the room lies on the smaller side, so `out` is
    // subtracted. Positive values come into the room, negative ones go into the wall.
    return {x, y, RoomHalf - out};
}
// Here the first value runs along z, and `out` is added because this wall's face is at x =
// -RoomHalf. Both helpers ignore the size of the part: to rest on the wall it needs half its
// thickness as `out`.
Vector3 OnLeft(float z, float y, float out = 0) {
    return {-RoomHalf + out, y, z};
}

// Builds the window in front of the wall, without an opening in it. It fits just the back wall,
// since each offset below counts negative z as towards the room.
void Window(Transform& t, const MaterialPtr& frame, const MaterialPtr& curtain) {
    const auto& k = Kit();
    const Vector3 w = OnBack(0.9f, 1.75f, 0.02f);
    // Depth order does the layering. Measured from the wall, the sky ends at 0.02, the cloud at
    // 0.03 and the bars at 0.065, while the curtains start at 0.08. Keep that order when moving a
    // piece, or one will vanish behind another.
    Part("Sky", t, k.box, Flat("Sky", Color::Hex(0xBFE8FF)), w + Vector3{0, 0, 0.01f}, {1.1f, 1.0f, 0.02f});
    Part("Cloud", t, k.sphere, Flat("Cloud", Color::White), w + Vector3{-0.2f, 0.2f, 0},
         {0.4f, 0.16f, 0.02f});
    // At 1.24 the top rail ends flush with the side posts, whose outer edges are at 0.58 + 0.04 =
    // 0.62 from the centre.
    Part("FrameTop", t, k.rounded, frame, w + Vector3{0, 0.53f, -0.04f}, {1.24f, 0.08f, 0.08f});
    Part("Sill", t, k.rounded, frame, w + Vector3{0, -0.53f, -0.08f}, {1.36f, 0.08f, 0.18f});
    Part("FrameL", t, k.rounded, frame, w + Vector3{-0.58f, 0, -0.04f}, {0.08f, 1.1f, 0.08f});
    Part("FrameR", t, k.rounded, frame, w + Vector3{0.58f, 0, -0.04f}, {0.08f, 1.1f, 0.08f});
    Part("BarV", t, k.box, frame, w + Vector3{0, 0, -0.03f}, {0.04f, 1.0f, 0.03f});
    Part("BarH", t, k.box, frame, w + Vector3{0, 0, -0.03f}, {1.1f, 0.04f, 0.03f});
    for (int side : {-1, 1}) {
        Part("Curtain", t, k.capsule, curtain, w + Vector3{0.7f * static_cast<float>(side), -0.08f, -0.1f},
             {0.22f, 0.62f, 0.08f});
    }
}

// `onLeft` must match the wall `at` lies on. It selects which axis is thin and which way the
// picture is pushed; nothing here checks the two against each other.
void Frame(Transform& t, const Vector3& at, bool onLeft, const MaterialPtr& frame, unsigned inside) {
    const auto& k = Kit();
    const Vector3 size = onLeft ? Vector3{0.05f, 0.6f, 0.5f} : Vector3{0.5f, 0.6f, 0.05f};
    const Vector3 inner = onLeft ? Vector3{0.02f, 0.48f, 0.38f} : Vector3{0.38f, 0.48f, 0.02f};
    // The panel's centre moves 0.03 towards the room and is 0.02 thick, so it ends at 0.04, in
    // front of the frame's face at 0.025. With no push it would be buried in the solid frame.
    const Vector3 out = onLeft ? Vector3{0.03f, 0, 0} : Vector3{0, 0, -0.03f};
    Part("Frame", t, k.rounded, frame, at, size);
    Part("Inside", t, k.box, Flat("FrameInside", Color::Hex(inside)), at + out, inner);
}

} // namespace

GameObject& Walls(int style, Transform* parent) {
    GameObject& root = Root("Walls", parent, {0, 0, 0});
    Transform& t = root.transform();
    const auto& k = Kit();
    const float size = 2 * RoomHalf;
    struct Palette {
        unsigned wall, lower, rail, frame, curtain, accent;
    };
    // One row per style, in order from 1. The wall, lower, rail and accent colours appear again in
    // WallDrawing, so a change here has to be made there too, or the shop picture stops matching
    // the room.
    static constexpr Palette Palettes[] = {
        {0xDCD0F4, 0xF3EEFC, 0xFFFFFF, 0xFFFFFF, 0xFFC2D6, 0xFF8FB1}, // lavender with a white wainscot
        {0xFFE0EA, 0xFFFFFF, 0xFFB3C9, 0xFFFFFF, 0xB7A3EE, 0xFFB3C9}, // pink stripes
        {0xCFF1E4, 0xFFFFFF, 0x9FE0C4, 0xFFFFFF, 0xFFF1A8, 0xFFFFFF}, // mint with dots
        {0x5B5EA6, 0x464A8C, 0xFFF1A8, 0xFFF1A8, 0xB7A3EE, 0xFFF1A8}, // a starry night
        {0xFFF4E6, 0xF6E3CC, 0xF2C94C, 0xF2C94C, 0xFF9EBB, 0xFF8FB1}, // cream with hearts and gold
    };
    // Styles count from 1: style 1 reads row 0 and style 5 row 4. Larger numbers wrap, but the
    // switch below doesn't, so 7 would give the pink colours without stripes. Zero or less is not
    // allowed, since a negative remainder would index before the table.
    const Palette& p = Palettes[(style - 1) % 5];
    const auto wall = Lit("Wall", p.wall);
    const auto lower = Lit("WallLower", p.lower);
    const auto rail = Lit("Rail", p.rail);
    const auto accent = Lit("WallAccent", p.accent);
    // The slab is 0.16 thick and its centre lies 0.08 outside the room, so its inner face is
    // exactly at RoomHalf, where OnBack measures from. It is also 0.16 longer than the room, to
    // reach behind the left wall's corner.
    Part("Back", t, k.box, wall, {0, WallHeight / 2, RoomHalf + 0.08f}, {size + 0.16f, WallHeight, 0.16f});
    Part("Left", t, k.box, wall, {-RoomHalf - 0.08f, WallHeight / 2, 0}, {0.16f, WallHeight, size});
    // The panel fills heights 0 to 0.8 and stands 0.02 out. The rail after it spans 0.79 to 0.85
    // and stands out further, so it hides the panel's top edge.
    Part("BackLower", t, k.box, lower, OnBack(0, 0.4f, 0.01f), {size, 0.8f, 0.02f});
    Part("LeftLower", t, k.box, lower, OnLeft(0, 0.4f, 0.01f), {0.02f, 0.8f, size});
    Part("BackRail", t, k.rounded, rail, OnBack(0, 0.82f, 0.03f), {size, 0.06f, 0.06f});
    Part("LeftRail", t, k.rounded, rail, OnLeft(0, 0.82f, 0.03f), {0.06f, 0.06f, size});
    switch (style) {
    case 2:
        for (int i = 0; i < 9; ++i) {
            // One value serves both walls, as x on the back and z on the left. Stripes start 0.25
            // from the low end and are 0.5 apart.
            const float f = -RoomHalf + 0.25f + 0.5f * static_cast<float>(i);
            // Each stripe starts at 0.82, hidden by the rail. Its face is 0.017 from the wall,
            // just behind the sky panel's 0.02, so a stripe passing the window doesn't cross the
            // sky.
            Part("StripeB", t, k.box, accent, OnBack(f, 1.86f, 0.012f), {0.16f, 2.08f, 0.01f});
            Part("StripeL", t, k.box, accent, OnLeft(f, 1.86f, 0.012f), {0.01f, 2.08f, 0.16f});
        }
        break;
    case 3:
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 4; ++j) {
                // Odd rows move along by 0.27, about half the spacing of 0.55, which staggers the
                // dots.
                const float f =
                    -RoomHalf + 0.3f + 0.55f * static_cast<float>(i) + 0.27f * static_cast<float>(j % 2);
                const float y = 1.2f + 0.45f * static_cast<float>(j);
                Part("DotB", t, k.sphere, accent, OnBack(f, y, 0.01f), {0.12f, 0.12f, 0.02f});
                Part("DotL", t, k.sphere, accent, OnLeft(f, y, 0.01f), {0.02f, 0.12f, 0.12f});
            }
        }
        break;
    case 4:
        for (int i = 0; i < 18; ++i) {
            // Multiplying by 7 modulo 18 visits each of the 18 columns once, in a jumbled order,
            // since 7 and 18 share no factor. Below, 5 modulo 9 uses each height twice. Star 1,
            // for instance, gets column 7 and height step 5, so 1.81 along and 2.05 up.
            const float f = -RoomHalf + 0.2f + static_cast<float>((i * 7) % 18) * 0.23f;
            const float y = 1.1f + static_cast<float>((i * 5) % 9) * 0.19f;
            const auto glow = Flat("Twinkle", Color::Hex(0xFFF1A8));
            Part("StarB", t, k.sphere, glow, OnBack(f, y, 0.01f), Vector3{0.07f, 0.07f, 0.02f});
            Part("StarL", t, k.sphere, glow, OnLeft(f, y + 0.1f, 0.01f), Vector3{0.02f, 0.07f, 0.07f});
        }
        Part("Moon", t, k.sphere, Flat("Moon", Color::Hex(0xFFF4C2)), OnLeft(-0.9f, 2.3f, 0.02f),
             {0.02f, 0.34f, 0.34f});
        break;
    case 5:
        for (int i = 0; i < 6; ++i) {
            const float f = -RoomHalf + 0.45f + 0.72f * static_cast<float>(i);
            GameObject& hb = BuildHeart("HeartB", &t, Color::Hex(p.accent));
            hb.transform().SetLocalPosition(OnBack(f, 2.5f, 0.02f));
            hb.transform().SetLocalScale({0.16f, 0.16f, 0.03f});
            GameObject& hl = BuildHeart("HeartL", &t, Color::Hex(p.accent));
            hl.transform().SetLocalPosition(OnLeft(f, 2.5f, 0.02f));
            // The heart is built facing along z. A quarter turn about y lays it against the left
            // wall; without it the heart would stand out edge-on.
            hl.transform().SetLocalEulerAngles({0, -90, 0});
            hl.transform().SetLocalScale({0.16f, 0.16f, 0.03f});
        }
        break;
    // Style 1 comes here as well: it has no pattern, just its palette.
    default:
        break;
    }
    // From here on the pieces are the same in each style; only the colours of the frames and
    // curtains follow the palette.
    const auto frame = Lit("WindowFrame", p.frame);
    Window(t, frame, Lit("Curtain", p.curtain));
    Frame(t, OnLeft(0.8f, 1.8f, 0.03f), true, frame, 0xFFE3EC);
    GameObject& heart = BuildHeart("FrameHeart", &t, Color::Hex(0xFF8FB1));
    // The same spot as the frame above, but 0.07 out, which is where the front of the frame's
    // inner panel ends. Move the frame and this has to follow.
    heart.transform().SetLocalPosition(OnLeft(0.8f, 1.8f, 0.07f));
    heart.transform().SetLocalEulerAngles({0, -90, 0});
    heart.transform().SetLocalScale({0.22f, 0.22f, 0.04f});
    Frame(t, OnLeft(-0.2f, 2.0f, 0.03f), true, frame, 0xBFE8FF);
    return root;
}

} // namespace Velmora::Content::Models::FurnitureBuild
