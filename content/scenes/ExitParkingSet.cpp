/*
 * Turns a parsed lot grid into scene objects and places two cameras to suit its size. CellCentre
 * is the one mapping from column and row to position, shared by tiles, walls, cars, exit and
 * cameras, so they agree with each other. BuildLot walks the grid first, then adds the exit with
 * its gate and road, then the cars, whose root holds the collider and body while the visible model
 * hangs below it. The surroundings do not depend on the lot and lie slightly under its floor.
 */
#include "ExitParkingSet.h"

#include "content/models/Parts.h"
#include "content/scenes/Props.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Font.h"
#include "engine/ui/WorldLabel.h"
#include "game/minigames/exitparking/Car.h"
#include "game/minigames/exitparking/DateCar.h"
#include "game/minigames/exitparking/FloorObject.h"
#include "game/minigames/exitparking/Markers.h"

#include <cmath>
#include <string>

namespace Velmora::Content::Scenes::ExitParkingSet {
namespace {

using namespace Engine;
using Game::ExitParking::Lot;
using Game::ExitParking::LotCar;
using Models::Bone;
using Models::Kit;
using Models::Lit;
using Models::Part;

// Twelve entries, matching the % 12 in BuildLot; change both together. A thirteenth ordinary car
// gets the first colour again.
constexpr unsigned CarColours[] = {0x9CCBFF, 0x9ED3AE, 0xFFD39C, 0xC9B8F0, 0xFFF1A8, 0x7FD6A4,
                                   0xE9A27C, 0xB8C8E8, 0xFFB36B, 0xA8D59F, 0xD6B8E8, 0x8FD3FF};

// The tile's origin lies on its top surface: the collider is 0.1 thick and centred at -0.05, so it
// spans -0.1 to 0 and cars stand at y = 0. The exit flag changes only the object's name.
void Tile(Transform& root, const Vector3& at, bool exit) {
    GameObject& tile = World::CreateGameObject(exit ? "ExitTile" : "Tile", &root);
    tile.transform().SetLocalPosition(at);
    auto& box = tile.AddComponent<BoxCollider>();
    box.size = {Cell, 0.1f, Cell};
    box.center = {0, -0.05f, 0};
    tile.AddComponent<Velmora::Scenes::Game::ExitParking::FloorObject>();
    Part("Asphalt", tile.transform(), Kit().box, Lit("Asphalt", 0x8C84A8), {0, -0.05f, 0},
         {Cell, 0.1f, Cell});
    // Painted bay lines on two edges, so the grid reads at a glance.
    const auto paint = Lit("BayLine", 0xF4F0FF);
    // Centred 0.04 inside the edge and 0.08 wide, so the line ends flush with the cell border at
    // -1.25 and does not spill onto the next tile.
    Part("LineX", tile.transform(), Kit().box, paint, {0, 0.005f, -Cell * 0.5f + 0.04f},
         {Cell * 0.8f, 0.01f, 0.08f});
    Part("LineZ", tile.transform(), Kit().box, paint, {-Cell * 0.5f + 0.04f, 0.005f, 0},
         {0.08f, 0.01f, Cell * 0.8f});
}

// Both kinds get a collider that fills the whole cell. A side wall carries SideWall in addition to
// Wall, so code looking for Wall finds both.
void WallBlock(Transform& root, const Vector3& at, bool side) {
    GameObject& wall = World::CreateGameObject(side ? "SideWall" : "Wall", &root);
    wall.transform().SetLocalPosition(at);
    auto& box = wall.AddComponent<BoxCollider>();
    box.size = {Cell, 1.2f, Cell};
    box.center = {0, 0.6f, 0};
    wall.AddComponent<Game::ExitParking::Wall>();
    const auto& kit = Kit();
    if (side) {
        // A striped barrier: told apart from a plain kerb by its stripes and posts, not colour alone.
        wall.AddComponent<Game::ExitParking::SideWall>();
        Part("Base", wall.transform(), kit.rounded, Lit("BarrierBase", 0xB8ACD6), {0, 0.15f, 0},
             {2.3f, 0.3f, 2.3f});
        // Stripe centres are one stripe width apart, so they touch: -0.86, -0.285, 0.29 and 0.865,
        // together covering about -1.15 to 1.15, the width of the base.
        for (int i = 0; i < 4; ++i) {
            Part("Stripe", wall.transform(), kit.box, Lit("Stripe", i % 2 == 0 ? 0xFFD36B : 0x4A3D63),
                 {-0.86f + 0.575f * static_cast<float>(i), 0.7f, 0}, {0.575f, 0.35f, 0.5f});
        }
        for (int s : {-1, 1}) {
            Part("Post", wall.transform(), kit.cylinder, Lit("Post", 0xFFFFFF),
                 {1.0f * static_cast<float>(s), 0.5f, 0}, {0.16f, 1.0f, 0.16f});
        }
        return;
    }
    Part("Kerb", wall.transform(), kit.rounded, Lit("Kerb", 0xE8D8F0), {0, 0.2f, 0}, {2.4f, 0.4f, 2.4f});
    Part("Hedge", wall.transform(), kit.sphere, Lit("Hedge", 0x86BE8C), {0, 0.75f, 0}, {2.1f, 0.9f, 2.1f});
    Part("HedgeLit", wall.transform(), kit.sphere, Lit("HedgeLit", 0xA8D59F), {-0.3f, 1.0f, -0.3f},
         Vector3{0.9f});
}

// The 90-degree roll lays the cylinder's axis across the car. With a diameter of 0.62 and its
// centre at 0.3 the tyre just reaches the ground.
void Wheel(Transform& car, const Vector3& at) {
    Part("Wheel", car, Kit().cylinder, Lit("Tyre", 0x4A3D63), at, {0.62f, 0.28f, 0.62f}, {0, 0, 90});
}

// A car's body along its local +Z, its front at +Z.
void CarBody(Transform& model, float length, const Color& paint, bool truck) {
    const auto& kit = Kit();
    const auto body = Lit("CarPaint", paint);
    Part("Body", model, kit.rounded, body, {0, 0.5f, 0}, {1.9f, 0.6f, length});
    for (int s : {-1, 1}) {
        const float fs = static_cast<float>(s);
        Wheel(model, {0.92f * fs, 0.3f, length * 0.3f});
        Wheel(model, {0.92f * fs, 0.3f, -length * 0.3f});
        Part("Headlight", model, kit.sphere, Models::Flat("Headlight", Color::Hex(0xFFF6D8)),
             {0.6f * fs, 0.55f, length * 0.5f}, {0.3f, 0.2f, 0.1f});
        Part("Taillight", model, kit.sphere, Models::Flat("Taillight", Color::Hex(0xFF6F6F)),
             {0.6f * fs, 0.55f, -length * 0.5f}, {0.3f, 0.16f, 0.08f});
    }
    if (truck) {
        // Worked for length 7.1, a three-cell truck: the cab is centred at z = 2.75 and spans 2.1
        // to 3.4, the windscreen sits at 3.41 just in front of it, and the cargo box spans -3.35
        // to 1.95, leaving a 0.15 gap behind the cab.
        Part("Cab", model, kit.rounded, body, {0, 1.1f, length * 0.5f - 0.8f}, {1.8f, 0.8f, 1.3f});
        Part("Windscreen", model, kit.box, Models::Flat("Glass", Color::Hex(0xDDF0FF)),
             {0, 1.2f, length * 0.5f - 0.14f}, {1.5f, 0.45f, 0.04f});
        Part("Cargo", model, kit.rounded, Lit("Cargo", 0xFFFFFF), {0, 1.25f, -0.7f},
             {1.85f, 1.1f, length - 1.8f});
        Part("CargoStripe", model, kit.box, Lit("CargoStripe", paint), {0, 1.25f, -0.7f},
             {1.9f, 0.25f, length - 1.9f});
    } else {
        Part("Cabin", model, kit.rounded, Lit("Cabin", 0xFFFFFF), {0, 1.05f, -0.1f},
             {1.6f, 0.55f, length * 0.5f});
        // A little wider than the cabin but lower and shorter, so the glass surfaces as a window
        // band along the sides instead of covering the cabin.
        Part("Glass", model, kit.rounded, Models::Flat("Glass", Color::Hex(0xDDF0FF)), {0, 1.07f, -0.1f},
             {1.64f, 0.36f, length * 0.44f});
        Part("Roof", model, kit.rounded, body, {0, 1.34f, -0.1f}, {1.5f, 0.08f, length * 0.46f});
    }
}

// Shared by ordinary cars and the date car. The root goes midway between the car's first and last
// cell. In a lot 7 wide, a two-cell car along a row from column 2 has cells at x = -2.5 and 0, so
// it stands at -1.25.
GameObject& CarRoot(Transform& root, const Lot& lot, const LotCar& car, const std::string& name) {
    const Vector3 first = CellCentre(lot, car.col, car.row);
    const Vector3 last = car.alongRow ? CellCentre(lot, car.col + car.length - 1, car.row)
                                      : CellCentre(lot, car.col, car.row + car.length - 1);
    GameObject& go = World::CreateGameObject(name, &root);
    go.transform().SetLocalPosition((first + last) * 0.5f);
    // Along a row it faces +X; along a column +Z (up the rows).
    go.transform().SetLocalEulerAngles({0, car.alongRow ? 90.0f : 0.0f, 0});
    auto& box = go.AddComponent<BoxCollider>();
    // The long side is local Z whichever way the car faces, as the root itself is turned. Two
    // cells give 5 - 0.35 = 4.65, which leaves 0.175 free at each end, so cars parked end to end
    // do not overlap.
    box.size = {1.9f, 1.2f, Cell * static_cast<float>(car.length) - 0.35f};
    box.center = {0, 0.6f, 0};
    auto& body = go.AddComponent<Rigidbody>();
    // Kinematic and without gravity, so the physics step neither pushes nor drops the car; it
    // moves only when code moves it.
    body.isKinematic = true;
    body.useGravity = false;
    auto& c = go.AddComponent<Game::ExitParking::Car>();
    c.length = car.length;
    return go;
}

// Gets the same root as an ordinary car, then its own model and a DateCar component beside the Car
// one. The couple are children of the model, so they ride along with it.
void BuildDateCar(Transform& root, const Lot& lot, const LotCar& car) {
    GameObject& go = CarRoot(root, lot, car, "DateCar");
    const float length = Cell * static_cast<float>(car.length) - 0.4f;
    const auto& kit = Kit();
    Transform& model = Bone("Model", go.transform(), {0, 0, 0}).transform();
    const auto paint = Lit("DatePaint", 0xFF6F9C);
    // A convertible: open seats, so the couple shows from above.
    Part("Body", model, kit.rounded, paint, {0, 0.5f, 0}, {1.95f, 0.6f, length});
    Part("Seats", model, kit.rounded, Lit("Seats", 0xFFF4E6), {0, 0.82f, -0.35f}, {1.6f, 0.1f, 1.2f});
    Part("Windscreen", model, kit.box, Models::Flat("Glass", Color::Hex(0xDDF0FF, 0.7f)), {0, 1.05f, 0.55f},
         {1.6f, 0.4f, 0.05f}, {-20, 0, 0});
    for (int s : {-1, 1}) {
        const float fs = static_cast<float>(s);
        Wheel(model, {0.94f * fs, 0.3f, length * 0.3f});
        Wheel(model, {0.94f * fs, 0.3f, -length * 0.3f});
        Part("Headlight", model, kit.sphere, Models::Flat("Headlight", Color::Hex(0xFFF6D8)),
             {0.6f * fs, 0.55f, length * 0.5f}, {0.3f, 0.2f, 0.1f});
    }
    GameObject& heart = Models::BuildHeart("BackHeart", &model, Color::Hex(0xFFFFFF));
    heart.transform().SetLocalPosition({0, 0.95f, -length * 0.5f + 0.1f});
    heart.transform().SetLocalEulerAngles({0, 180, 0});
    heart.transform().SetLocalScale({0.5f, 0.5f, 0.2f});
    auto& date = go.AddComponent<Game::ExitParking::DateCar>();
    auto& boy = Props::Character<BoyController>(model, "Boy", {-0.42f, 0.4f, -0.35f}, 0.0f);
    auto& girl = Props::Character<GirlController>(model, "Girl", {0.42f, 0.4f, -0.35f}, 0.0f);
    boy.transform().SetLocalScale(Vector3{0.9f});
    girl.transform().SetLocalScale(Vector3{0.9f});
    // With root motion on, an animation could carry the figures off their seats.
    boy.applyRootMotion = false;
    girl.applyRootMotion = false;
    date.boyCtrl = boy;
    date.girlCtrl = girl;
}

void BuildExit(Transform& root, const Lot& lot) {
    const Vector3 at = CellCentre(lot, lot.exitCol, lot.exitRow);
    Tile(root, at, true);
    GameObject& goal = World::CreateGameObject("Exit", &root);
    goal.transform().SetLocalPosition(at);
    auto& trigger = goal.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    // 0.15 smaller than the cell on each side, so a car waiting in the next cell does not touch
    // the trigger.
    trigger.size = {Cell - 0.3f, 2.0f, Cell - 0.3f};
    trigger.center = {0, 1.0f, 0};
    goal.AddComponent<Game::ExitParking::GoalObject>();
    // Outwards from the lot, the road the date car leaves by.
    Vector3 out{0, 0, 0};
    // Columns are tested before rows, so an exit in a corner leads sideways. Row 0 is the far
    // edge, hence +Z; whatever matches none of the three tests leads towards -Z.
    if (lot.exitCol == lot.width - 1) {
        out = {1, 0, 0};
    } else if (lot.exitCol == 0) {
        out = {-1, 0, 0};
    } else if (lot.exitRow == 0) {
        out = {0, 0, 1};
    } else {
        out = {0, 0, -1};
    }
    const auto& kit = Kit();
    // At the cell's outer edge, where the lot meets the road: over the middle, its bar would
    // cross out the word painted there.
    Transform& gate = Bone("Gate", goal.transform(), out * (Cell * 0.45f)).transform();
    // Turning local Z outwards puts the two posts on either side of the way, whichever of the four
    // directions was chosen.
    gate.LookAt(gate.Position() + out);
    for (int s : {-1, 1}) {
        Part("GatePost", gate, kit.cylinder, Lit("GatePost", 0xFFFFFF),
             {1.25f * static_cast<float>(s), 1.2f, 0}, {0.22f, 2.4f, 0.22f});
    }
    Part("GateBar", gate, kit.rounded, Lit("GateBar", 0x7FD6A4), {0, 2.4f, 0}, {2.7f, 0.25f, 0.25f});
    // "EXIT" painted across the exit cell, readable from the play view.
    GameObject& paint = World::CreateGameObject("ExitPaint", &root);
    paint.transform().SetLocalPosition(at + Vector3{0, 0.03f, 0});
    paint.transform().SetLocalEulerAngles({90, 0, 0});
    auto& word = paint.AddComponent<WorldLabel>();
    word.font = Fonts::Bold();
    word.fontSize = 0.75f;
    word.color = Color::Hex(0xFFF1A8);
    word.SetText("EXIT");
    Transform& road = Bone("Road", root, at).transform();
    road.LookAt(road.Position() + out);
    // The slab is 37.5 long and centred 20 out, so it runs from 1.25, the cell's outer edge, to
    // 38.75. Its top lies at -0.01, just under the tiles.
    Part("Asphalt", road, kit.box, Lit("Road", 0x7E7498), {0, -0.06f, Cell * 8.0f},
         {Cell, 0.1f, Cell * 15.0f});
    for (int i = 0; i < 7; ++i) {
        Part("Dash", road, kit.box, Lit("RoadDash", 0xFFF1A8),
             {0, 0.0f, Cell * (2.0f + 2.0f * static_cast<float>(i))}, {0.15f, 0.01f, 1.2f});
    }
}

} // namespace

// Taking off half of width - 1 centres the grid: with 7 columns, column 3 is at x = 0 and column 0
// at -7.5; with 6, columns 2 and 3 lie at -1.25 and 1.25. The row is subtracted, so higher rows
// come nearer.
Vector3 CellCentre(const Lot& lot, int col, int row) {
    return {(static_cast<float>(col) - 0.5f * static_cast<float>(lot.width - 1)) * Cell, 0.0f,
            (0.5f * static_cast<float>(lot.height - 1) - static_cast<float>(row)) * Cell};
}

void PlaceCameras(const Lot& lot, Transform& playCam, Transform& clearCam) {
    // Far enough that the lot's width fits a 9:16 screen at 40 degrees (tan 20 * 9 / 16 = 0.205),
    // looking down at 62 degrees, the lot a little below the middle, under the top buttons.
    const float width = Cell * static_cast<float>(std::max(lot.width, lot.height - 1)) + 1.5f;
    // For a lot 6 wide and 7 high: width 6 x 2.5 + 1.5 = 16.5 and distance 8.25 / 0.205 = about
    // 40.2, which puts the camera about 35.5 up and 18.9 back from the point it aims at.
    const float distance = width * 0.5f / 0.205f;
    const float angle = 62.0f * 3.14159265f / 180.0f;
    const Vector3 centre{0, 0, 1.2f};
    playCam.SetPosition(centre + Vector3{0, distance * std::sin(angle), -distance * std::cos(angle)});
    playCam.LookAt(centre);
    // CellCentre is local to the lot, yet the cameras are set in world space, so the two match
    // only while the lot stands unmoved at the origin.
    const Vector3 exit = CellCentre(lot, lot.exitCol, lot.exitRow);
    // Stands on the side away from the exit and aims beyond it: an exit at x = 7.5 gives a camera
    // at -4.5 looking at 10.5, along the road.
    clearCam.SetPosition(Vector3{-exit.x * 0.6f, distance * 0.55f, -distance * 0.45f + exit.z * 0.2f});
    clearCam.LookAt(exit * 1.4f);
}

GameObject& BuildLot(const Lot& lot, const std::string& name, Transform* parent) {
    GameObject& root = World::CreateGameObject(name, parent);
    Transform& t = root.transform();
    for (int r = 0; r < lot.height; ++r) {
        for (int c = 0; c < lot.width; ++c) {
            const char cell = lot.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            const Vector3 at = CellCentre(lot, c, r);
            if (cell == '#' || cell == 'S') {
                WallBlock(t, at, cell == 'S');
            } else if (cell == '.') {
                Tile(t, at, false);
            }
        }
    }
    BuildExit(t, lot);
    int colour = 0;
    for (const LotCar& car : lot.cars) {
        if (car.IsDateCar()) {
            BuildDateCar(t, lot, car);
            continue;
        }
        GameObject& go = CarRoot(t, lot, car, std::string("Car_") + car.id);
        Transform& model = Bone("Model", go.transform(), {0, 0, 0}).transform();
        // Only ordinary cars reach this point, so the date car uses up no colour. Three cells make
        // a truck, any other length a car; the model is 0.4 shorter than its cells.
        CarBody(model, Cell * static_cast<float>(car.length) - 0.4f, Color::Hex(CarColours[colour++ % 12]),
                car.length == 3);
    }
    return root;
}

namespace {

// Sixteen steps of 0.39 radians make 6.24, just under a full turn, so the ring closes evenly. The
// radius swings between 16 and 21. Nothing is random: seed shifts the start angle and with it the
// radii, so a place looks the same each time.
void Trees(Transform& env, unsigned crown, int seed) {
    const auto& kit = Kit();
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 0.39f + static_cast<float>(seed);
        const float r = 16.0f + 5.0f * std::fabs(std::sin(a * 3.1f));
        const Vector3 at{r * std::cos(a), 0, r * std::sin(a)};
        Transform& tree = Bone("Tree", env, at).transform();
        Part("Trunk", tree, kit.cylinder, Lit("Trunk", 0xB98A6E), {0, 1.0f, 0}, {0.5f, 2.0f, 0.5f});
        Part("Crown", tree, kit.sphere, Lit("Crown", crown), {0, 2.8f, 0},
             Vector3{2.6f + 0.4f * std::sin(a)});
    }
}

} // namespace

GameObject& BuildTown(Transform& parent) {
    const auto& kit = Kit();
    GameObject& env = World::CreateGameObject("Town", &parent);
    Transform& t = env.transform();
    Part("Grass", t, kit.plane, Lit("Grass", 0xBFE3A0), {0, -0.12f, 0}, {140, 1, 140});
    // Stacked in thin layers to avoid flicker: grass at -0.12, pavement top at -0.1, which is
    // where the tiles begin.
    Part("Pavement", t, kit.box, Lit("Pavement", 0xE8D8F0), {0, -0.11f, 0}, {24, 0.02f, 24});
    Trees(t, 0x9ED3AE, 0);
    const unsigned walls[] = {0xFFE0D6, 0xFFF1DC, 0xD6E8FF, 0xE6F0FF};
    for (int i = 0; i < 6; ++i) {
        const float x = -17.5f + 7.0f * static_cast<float>(i);
        Part("House", t, kit.box, Lit("House", walls[i % 4]), {x, 3.0f, 26.0f}, {6.0f, 6.0f, 5.0f});
        Part("Roof", t, kit.box, Lit("Roof", i % 2 == 0 ? 0xE46A5E : 0x8C7BB0), {x, 6.3f, 26.0f},
             {6.4f, 0.6f, 5.4f});
    }
    return env;
}

GameObject& BuildRiverside(Transform& parent) {
    const auto& kit = Kit();
    GameObject& env = World::CreateGameObject("Riverside", &parent);
    Transform& t = env.transform();
    Part("Grass", t, kit.plane, Lit("EveningGrass", 0xA8C4A0), {0, -0.12f, 0}, {140, 1, 140});
    Part("Pavement", t, kit.box, Lit("Pavement", 0xD6C8E0), {0, -0.11f, 0}, {24, 0.02f, 24});
    // The river covers z from 19 to 29, which leaves the lamps below, at 17.5, on its near bank.
    Part("River", t, kit.box, Lit("River", 0x7FA8E0), {0, -0.1f, 24.0f}, {140, 0.02f, 10});
    Trees(t, 0xF2A6BE, 3);
    for (int i = 0; i < 6; ++i) {
        const float x = -15.0f + 6.0f * static_cast<float>(i);
        Part("LampPole", t, kit.cylinder, Lit("LampIron", 0x6F5B8E), {x, 1.6f, 17.5f}, {0.18f, 3.2f, 0.18f});
        Part("LampGlow", t, kit.sphere, Models::Flat("LampGlow", Color::Hex(0xFFF1C4)), {x, 3.3f, 17.5f},
             Vector3{0.6f});
    }
    return env;
}

} // namespace Velmora::Content::Scenes::ExitParkingSet
