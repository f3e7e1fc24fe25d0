/*
 * Builds simple vehicles from kit meshes, facing +Z with their wheels touching y 0. Traffic cars
 * are chosen by a kind name: the Kinds table links each name to a body function and a size, and
 * the public traffic functions all read that table. The cab and the limousine instead share one
 * open body and add their own trimmings. Wheels and Lamps serve both families. Materials are
 * function statics, created at the first build and reused by later vehicles, so changing one at
 * run time would recolour every vehicle that uses it.
 */
#include "Cars.h"

#include "content/models/Parts.h"
#include "engine/core/World.h"

#include <stdexcept>

namespace Velmora::Content::Models {

using namespace Engine;

namespace {

// Places four wheels with their centres one radius up, so they rest on y 0. The cylinders are
// turned 90 degrees about Z to lay their axis across the car, which makes the middle size value
// the wheel's width.
void Wheels(Transform& body, float halfWidth, float front, float back, float radius) {
    const auto& kit = Kit();
    static const MaterialPtr tyre = Lit("Tyre", 0x4A4458);
    static const MaterialPtr hub = Lit("Hub", 0xE8E4F0);
    int n = 0;
    for (float z : {front, back}) {
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 at{side * halfWidth, radius, z};
            Part("Wheel" + std::to_string(n), body, kit.cylinder, tyre, at, {radius * 2, 0.22f, radius * 2},
                 {0, 0, 90});
            // The hub is narrower than the tyre but moved 0.02 outwards, so its face stands 0.01
            // proud of it. The counter goes up only here, after the tyre has used it, so both get
            // the same number.
            Part("Hub" + std::to_string(n++), body, kit.cylinder, hub, at + Vector3{side * 0.02f, 0, 0},
                 {radius * 0.9f, 0.2f, radius * 0.9f}, {0, 0, 90});
        }
    }
}

// The front and back values are the z of the car's two ends. The lamps sit 0.2 in from each side:
// a half width of 0.75 puts them at x -0.55 and 0.55.
void Lamps(Transform& body, float halfWidth, float y, float front, float back) {
    const auto& kit = Kit();
    static const MaterialPtr head = Flat("HeadLamp", Color::Hex(0xFFF6D0));
    static const MaterialPtr tail = Flat("TailLamp", Color::Hex(0xFF5A6E));
    for (float side : {-1.0f, 1.0f}) {
        Part("HeadLamp", body, kit.sphere, head, {side * (halfWidth - 0.2f), y, front},
             {0.22f, 0.16f, 0.08f});
        Part("TailLamp", body, kit.rounded, tail, {side * (halfWidth - 0.2f), y, back}, {0.22f, 0.1f, 0.06f});
    }
}

GameObject& Root(const std::string& name, Transform* parent) {
    return World::CreateGameObject(name, parent);
}

// A low saloon with a glass cabin.
void Sedan(Transform& t) {
    const auto& kit = Kit();
    static const MaterialPtr paint = Lit("SedanBlue", 0x7FA8F0);
    static const MaterialPtr glass = Lit("CarGlass", 0xCFE8F7);
    // The body spans y 0.2 to 0.7 and the cabin starts at 0.65, so the parts sink into each other
    // and leave no gap. The roof overlaps the cabin in the same way.
    Part("Body", t, kit.rounded, paint, {0, 0.45f, 0}, {1.5f, 0.5f, 2.9f});
    Part("Cabin", t, kit.rounded, glass, {0, 0.86f, -0.15f}, {1.3f, 0.42f, 1.5f});
    Part("Roof", t, kit.rounded, paint, {0, 1.1f, -0.15f}, {1.32f, 0.08f, 1.4f});
    Wheels(t, 0.72f, 0.95f, -0.95f, 0.28f);
    Lamps(t, 0.75f, 0.5f, 1.46f, -1.46f);
}

// A tall box van with a sliding-door stripe.
void Van(Transform& t) {
    const auto& kit = Kit();
    static const MaterialPtr paint = Lit("VanMint", 0x8FD9B6);
    static const MaterialPtr stripe = Lit("VanStripe", 0xFFFFFF);
    static const MaterialPtr glass = Lit("CarGlass", 0xCFE8F7);
    Part("Body", t, kit.rounded, paint, {0, 0.95f, -0.1f}, {1.6f, 1.5f, 3.2f});
    Part("Windscreen", t, kit.rounded, glass, {0, 1.3f, 1.45f}, {1.4f, 0.55f, 0.1f});
    // Slightly wider than the body, so it shows 0.02 on each side as a raised stripe.
    Part("Stripe", t, kit.box, stripe, {0, 0.85f, -0.1f}, {1.64f, 0.16f, 3.0f});
    Wheels(t, 0.76f, 1.05f, -1.1f, 0.3f);
    // The two ends differ because the body is centred at z -0.1 and runs from -1.7 to 1.5. Each
    // lamp is centred 0.02 beyond its end.
    Lamps(t, 0.8f, 0.55f, 1.52f, -1.72f);
}

// A long bus with a row of windows.
void Bus(Transform& t) {
    const auto& kit = Kit();
    static const MaterialPtr paint = Lit("BusOrange", 0xFFB470);
    static const MaterialPtr glass = Lit("CarGlass", 0xCFE8F7);
    static const MaterialPtr roof = Lit("BusRoof", 0xFFF1E0);
    Part("Body", t, kit.rounded, paint, {0, 1.15f, 0}, {1.8f, 1.8f, 5.6f});
    Part("Roof", t, kit.rounded, roof, {0, 2.08f, 0}, {1.7f, 0.12f, 5.4f});
    // Windows 0.8 long at steps of 1.05 leave pillars of 0.25 between them, spread evenly from z
    // -2.1 to 2.1.
    for (int i = 0; i < 5; ++i) {
        for (float side : {-1.0f, 1.0f}) {
            Part("Window", t, kit.box, glass, {side * 0.91f, 1.45f, -2.1f + 1.05f * static_cast<float>(i)},
                 {0.04f, 0.55f, 0.8f});
        }
    }
    Part("Windscreen", t, kit.box, glass, {0, 1.4f, 2.81f}, {1.5f, 0.8f, 0.04f});
    Wheels(t, 0.86f, 1.9f, -1.9f, 0.36f);
    Lamps(t, 0.9f, 0.55f, 2.8f, -2.8f);
}

// A round bubble car, short and tall.
void Mini(Transform& t) {
    const auto& kit = Kit();
    static const MaterialPtr paint = Lit("MiniLilac", 0xC7A6F0);
    static const MaterialPtr glass = Lit("CarGlass", 0xCFE8F7);
    // The body is a stretched sphere reaching y 1.12. The glass one begins at 0.72, so its lower
    // part is buried and only a dome shows.
    Part("Body", t, kit.sphere, paint, {0, 0.62f, 0}, {1.4f, 1.0f, 2.1f});
    Part("Bubble", t, kit.sphere, glass, {0, 1.02f, -0.1f}, {1.1f, 0.6f, 1.2f});
    Wheels(t, 0.6f, 0.62f, -0.62f, 0.24f);
    Lamps(t, 0.62f, 0.6f, 1.0f, -1.0f);
}

// A cab and a cargo box with a chequered band.
void Truck(Transform& t) {
    const auto& kit = Kit();
    static const MaterialPtr cab = Lit("TruckRed", 0xF27D8C);
    static const MaterialPtr cargo = Lit("TruckCargo", 0xF5F0FA);
    static const MaterialPtr band = Lit("TruckBand", 0x6F5B8E);
    static const MaterialPtr glass = Lit("CarGlass", 0xCFE8F7);
    Part("Cab", t, kit.rounded, cab, {0, 0.95f, 1.5f}, {1.7f, 1.4f, 1.3f});
    Part("Windscreen", t, kit.box, glass, {0, 1.25f, 2.16f}, {1.5f, 0.5f, 0.04f});
    Part("Cargo", t, kit.rounded, cargo, {0, 1.3f, -0.75f}, {1.8f, 2.0f, 3.1f});
    // The blocks are 0.26 long at steps of 0.52, so each gap is as long as a block and the cargo's
    // pale paint forms the other half of the pattern.
    for (int i = 0; i < 6; ++i) {
        Part("Band", t, kit.box, band, {0, 1.25f, -2.05f + 0.52f * static_cast<float>(i)},
             {1.84f, 0.26f, 0.26f});
    }
    Wheels(t, 0.82f, 1.45f, -1.5f, 0.34f);
    Lamps(t, 0.85f, 0.55f, 2.16f, -2.32f);
}

// One row per kind: the builder only adds parts below the transform it is given, and the caller
// creates the root object.
struct KindDef {
    const char* name;
    void (*build)(Transform&);
    Vector3 size; // half width, height, half length
};

// The order here is the order TrafficCarKinds reports. The sizes are written by hand, not
// measured, so a change to a body must be carried over: the truck's cargo box tops out at 1.3 +
// 1.0, hence its height of 2.3.
const KindDef Kinds[] = {
    {"sedan", Sedan, {0.78f, 1.15f, 1.48f}}, {"van", Van, {0.82f, 1.7f, 1.72f}},
    {"bus", Bus, {0.92f, 2.1f, 2.82f}},      {"mini", Mini, {0.7f, 1.3f, 1.05f}},
    {"truck", Truck, {0.92f, 2.3f, 2.32f}},
};

// The name must match exactly, including case; an unknown or empty one throws. The returned
// reference points into the static table, so it stays valid.
const KindDef& Kind(const std::string& kind) {
    for (const KindDef& def : Kinds) {
        if (kind == def.name) {
            return def;
        }
    }
    throw std::invalid_argument("no traffic car kind \"" + kind + "\"");
}

// The open-top body shared by both rides: a tub, a bonnet, a boot, two seats and a wheel.
void OpenTop(Transform& t, const MaterialPtr& paint, const MaterialPtr& trim) {
    const auto& kit = Kit();
    // These colours are the same for both rides and can be static. Paint and trim are parameters
    // because a static here would keep the first caller's colour for the second.
    static const MaterialPtr seat = Lit("CarSeat", 0xFFF3E6);
    static const MaterialPtr glass = Lit("CarGlass", 0xCFE8F7);
    static const MaterialPtr dark = Lit("Dash", 0x5B4A78);
    Part("Tub", t, kit.rounded, paint, {0, 0.5f, 0}, {1.8f, 0.55f, 3.4f});
    // The bonnet ends at z 0.65 and the boot at -0.95, which leaves the stretch between them open
    // for the seats.
    Part("Bonnet", t, kit.rounded, paint, {0, 0.8f, 1.15f}, {1.7f, 0.12f, 1.0f});
    Part("Boot", t, kit.rounded, paint, {0, 0.8f, -1.3f}, {1.7f, 0.12f, 0.7f});
    // The negative tilt leans the top edge back, over the seats.
    Part("Windscreen", t, kit.rounded, glass, {0, 1.1f, 0.6f}, {1.6f, 0.5f, 0.06f}, {-15, 0, 0});
    Part("TrimFront", t, kit.rounded, trim, {0, 0.42f, 1.72f}, {1.7f, 0.16f, 0.1f});
    Part("TrimBack", t, kit.rounded, trim, {0, 0.42f, -1.72f}, {1.7f, 0.16f, 0.1f});
    for (float side : {-1.0f, 1.0f}) {
        Part("SeatBack", t, kit.rounded, seat, {side * 0.4f, 0.95f, -0.55f}, {0.62f, 0.6f, 0.14f});
        Part("Seat", t, kit.rounded, seat, {side * 0.4f, 0.62f, -0.2f}, {0.62f, 0.14f, 0.6f});
    }
    Part("Dash", t, kit.rounded, dark, {0, 0.86f, 0.45f}, {1.5f, 0.16f, 0.22f});
    // It shares x -0.4 with one of the seats, which makes that the driver's side.
    Part("SteeringWheel", t, kit.cylinder, dark, {-0.4f, 0.98f, 0.3f}, {0.36f, 0.04f, 0.36f}, {60, 0, 0});
    Wheels(t, 0.86f, 1.1f, -1.1f, 0.32f);
    Lamps(t, 0.9f, 0.55f, 1.72f, -1.72f);
}

} // namespace

// The list is copied from the table once, on the first call, and later calls return the same
// vector, so a caller may keep the reference.
const std::vector<std::string>& TrafficCarKinds() {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> names;
        for (const KindDef& def : Kinds) {
            names.emplace_back(def.name);
        }
        return names;
    }();
    return kinds;
}

Vector3 TrafficCarSize(const std::string& kind) {
    return Kind(kind).size;
}

GameObject& BuildTrafficCar(const std::string& kind, Transform* parent) {
    // The lookup comes before the root is created, so an unknown kind throws without leaving an
    // empty object in the scene.
    const KindDef& def = Kind(kind);
    GameObject& root = Root("Car_" + kind, parent);
    def.build(root.transform());
    return root;
}

GameObject& BuildTaxiCab(Transform* parent) {
    GameObject& root = Root("TaxiCab", parent);
    Transform& t = root.transform();
    static const MaterialPtr paint = Lit("CabYellow", 0xFFD66B);
    static const MaterialPtr trim = Lit("CabTrim", 0x5B4A78);
    OpenTop(t, paint, trim);
    // The chequered band and the roof sign on its bar tell the cab from any traffic car.
    const auto& kit = Kit();
    static const MaterialPtr light = Lit("CabChequerLight", 0xFFFFFF);
    // Eight squares of 0.4 at steps of 0.4 join into an unbroken band from z -1.6 to 1.6. Even
    // ones are dark, and both sides use the same order.
    for (int i = 0; i < 8; ++i) {
        for (float side : {-1.0f, 1.0f}) {
            Part("Chequer", t, kit.box, i % 2 == 0 ? trim : light,
                 {side * 0.91f, 0.6f, -1.4f + 0.4f * static_cast<float>(i)}, {0.03f, 0.18f, 0.4f});
        }
    }
    // Turned 90 degrees about Z, the cylinder lies across the car, so its 0.9 is the bar's width
    // and not its height.
    Part("SignBar", t, kit.cylinder, trim, {0, 1.3f, -0.9f}, {0.08f, 0.9f, 0.08f}, {0, 0, 90});
    Part("Sign", t, kit.rounded, paint, {0, 1.55f, -0.9f}, {0.8f, 0.32f, 0.3f});
    // The sign's front is at z -0.75 and this panel starts there, so the dark face shows only
    // towards the front.
    Part("SignFace", t, kit.box, trim, {0, 1.55f, -0.74f}, {0.6f, 0.14f, 0.02f});
    return root;
}

GameObject& BuildBonusLimo(Transform* parent) {
    GameObject& root = Root("BonusLimo", parent);
    // Built 1.2 below its pivot: the ride puts it at (0, 1.2, 0) on the car.
    Transform& t = World::CreateGameObject("Body", &root.transform()).transform();
    // The shift sits on this inner object, so the parts keep their heights above the ground while
    // the returned root stays the pivot. A root left at y 0 would put the wheels 1.2 below it.
    t.SetLocalPosition({0, -1.2f, 0});
    static const MaterialPtr paint = Lit("LimoPink", 0xFF8FB8);
    static const MaterialPtr trim = Lit("LimoGold", 0xFFD27A);
    OpenTop(t, paint, trim);
    const auto& kit = Kit();
    static const MaterialPtr heart = Lit("LimoHeart", 0xFF5C93);
    for (float side : {-1.0f, 1.0f}) {
        Part("Fin", t, kit.rounded, trim, {side * 0.8f, 0.95f, -1.55f}, {0.12f, 0.35f, 0.5f});
        // BuildHeart takes a colour, not a material, so the value of LimoHeart is repeated here.
        // Change both to keep the side hearts and the crown alike.
        GameObject& h = BuildHeart("Heart", &t, Color::Hex(0xFF5C93));
        h.transform().SetLocalPosition({side * 0.93f, 0.55f, 0.3f});
        h.transform().SetLocalScale(Vector3{0.35f});
        // The sign turns the two hearts opposite ways, so each shows the same face outwards from
        // its own side.
        h.transform().SetLocalEulerAngles({0, side * 90.0f, 0});
    }
    Part("Crown", t, kit.sphere, heart, {0, 1.05f, 1.55f}, {0.3f, 0.3f, 0.3f});
    return root;
}

} // namespace Velmora::Content::Models
