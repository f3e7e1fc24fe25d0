/*
 * Builds the drinks machine, its cans and the eight stages, and draws the badges and can labels in
 * code. A drink's colour, badge and label key live in one table that Look reads, so machine,
 * buttons and cans stay consistent. Building a stage creates the place, its dressing and the
 * machine, then the can that drops, and at that point also configures the interface's buttons for
 * the stage's drinks. The panel should therefore exist first. Can label textures are cached behind
 * a lock, since a loading worker may ask for them too.
 */
#include "VendorSet.h"

#include "content/models/Parts.h"
#include "content/scenes/OutdoorSets.h"
#include "content/scenes/Props.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/sprites/SpriteCanvas.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/vendor/DrinkButton.h"
#include "game/toolkit/LocalizeText.h"

#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Velmora::Content::Scenes::VendorSet {
namespace {

using namespace Engine;
using Models::Bone;
using Models::Flat;
using Models::Kit;
using Models::Lit;
using Models::Part;
namespace Sets = OutdoorSets;

// Indexed by the numeric value of CanColor, so the rows must keep the order of the enum. The
// badges are drawn in white and take on a colour where they are used.
const std::array<DrinkLook, 4> Looks = {{
    {0x4F9DEB, "DrinkBadgeBubbles", "VENDOR_DRINK_BLUE"},
    {0xE8505B, "DrinkBadgeStar", "VENDOR_DRINK_RED"},
    {0x5CBF6A, "DrinkBadgeLeaf", "VENDOR_DRINK_GREEN"},
    {0xFF9A3C, "DrinkBadgeSlice", "VENDOR_DRINK_ORANGE"},
}};

// ---- Badges: one shape per drink, drawn in white -------------------------------------------

float Bubbles(Vector2 p, Vector2 c, float s) {
    // Like the other badge functions, it returns a signed distance, negative inside the shape, for
    // a centre c and a scale s. The union of three circles of different sizes gives the bubbles.
    return SdfShapes::Union(SdfShapes::Union(SdfShapes::Circle(p, c + Vector2{-0.3f, -0.25f} * s, 0.34f * s),
                                             SdfShapes::Circle(p, c + Vector2{0.38f, 0.05f} * s, 0.24f * s)),
                            SdfShapes::Circle(p, c + Vector2{-0.12f, 0.52f} * s, 0.2f * s));
}

// The points reach 0.9 of the scale and the notches 0.42. At the scale of 56 used for the sprites
// that is about 50 and 24 pixels, which stays within the 64 from centre to edge.
float Star(Vector2 p, Vector2 c, float s) {
    const std::vector<Vector2> star = SdfShapes::StarPolygon(c, 5, 0.9f * s, 0.42f * s);
    return SdfShapes::Polygon(p, star);
}

float Leaf(Vector2 p, Vector2 c, float s) {
    // Two overlapping discs make a pointed leaf; a thin vein is cut out of it.
    const Vector2 q = p - c;
    // The discs have radius 0.85 and centres 0.5 to either side, so their overlap is 0.7 wide and
    // about 1.37 tall in units of s. At s = 56 the leaf measures roughly 39 by 77 pixels.
    const float leaf = SdfShapes::Intersect(SdfShapes::Circle(q, {-0.5f * s, 0}, 0.85f * s),
                                            SdfShapes::Circle(q, {0.5f * s, 0}, 0.85f * s));
    return SdfShapes::Subtract(leaf, SdfShapes::Segment(q, {0, -0.6f * s}, {0, 0.6f * s}, 0.05f * s));
}

float Slice(Vector2 p, Vector2 c, float s) {
    // A round slice with its segments cut out as spokes.
    float d = SdfShapes::Circle(p, c, 0.85f * s);
    // Each line runs through the centre, so four of them at steps of 45 degrees cut eight
    // segments. They end at 0.72 plus their radius of 0.06, which is 0.78, short of the slice's
    // edge at 0.85; this leaves an unbroken rim.
    for (int i = 0; i < 4; ++i) {
        const float a = Math::Pi * static_cast<float>(i) / 4.0f;
        const Vector2 dir{std::cos(a) * 0.72f * s, std::sin(a) * 0.72f * s};
        d = SdfShapes::Subtract(d, SdfShapes::Segment(p, c - dir, c + dir, 0.06f * s));
    }
    return SdfShapes::Subtract(d, SdfShapes::Circle(p, c, 0.12f * s));
}

using Badge = float (*)(Vector2, Vector2, float);
// Blue leaves the switch and takes the final return, which also gives a value that isn't listed a
// badge.
Badge BadgeOf(CanColor color) {
    switch (color) {
    case CanColor::Red:
        return Star;
    case CanColor::Green:
        return Leaf;
    case CanColor::Orange:
        return Slice;
    case CanColor::Blue:
        break;
    }
    return Bubbles;
}

// The canvas is 128 pixels square, so the badge is centred at 64 and its scale of 56 leaves a
// margin. White paint lets an Image's colour tint it freely.
SpritePtr DrawBadge(CanColor color) {
    SpriteCanvas canvas(128, 128);
    const Badge badge = BadgeOf(color);
    canvas.Paint(Color::White, [badge](Vector2 p) { return badge(p, {64, 64}, 56); });
    return Sprite::Make(Look(color).badgeSprite, canvas.ToTexture(Look(color).badgeSprite));
}

// RegisterSprites loops over this list; a colour missing here would get neither a badge nor a can
// label sprite.
constexpr std::array<CanColor, 4> AllColors = {CanColor::Blue, CanColor::Red, CanColor::Green,
                                               CanColor::Orange};

// ---- The machine -----------------------------------------------------------------------------

struct MachineLook {
    // Used for the body, the front pieces and the stripes of the picture.
    unsigned body;
    // Used for the roof, tray lip, shelf and coin panel, and for the dots on the sign.
    unsigned trim;
    const char* sign; // a short word on the lit sign above the display; empty: no sign
};

// The display cans stand on a shelf behind glass, in button order, each over its little button.
void Display(Transform& machine, const std::vector<CanColor>& drinks, const MachineLook& look) {
    const auto& kit = Kit();
    Part("Glass", machine, kit.box, Flat("MachineGlass", Color::Hex(0xE8F6FF, 0.35f)), {0, 1.34f, 0.47f},
         {0.78f, 0.62f, 0.02f});
    Part("DisplayBack", machine, kit.box, Lit("DisplayBack", 0xFFFDF4), {0, 1.34f, 0.36f},
         {0.8f, 0.64f, 0.02f});
    Part("Shelf", machine, kit.box, Lit("MachineTrim", look.trim), {0, 1.13f, 0.42f}, {0.78f, 0.03f, 0.1f});
    // Converted to a signed type before the subtraction below; with size_t the arithmetic on an
    // index could wrap around.
    const auto n = static_cast<float>(drinks.size());
    for (std::size_t i = 0; i < drinks.size(); ++i) {
        // The machine faces the couple, so its local -x is on their right: slot 0 goes left.
        const float x = ((n - 1) * 0.5f - static_cast<float>(i)) * 0.18f;
        // The can is built at its normal size under the slot and then enlarged through the slot,
        // so side and lids grow together by 1.15.
        Transform& slot = Bone("DisplayCan" + std::to_string(i), machine, {x, 1.27f, 0.41f}).transform();
        BuildCanMesh(slot, drinks[i]);
        slot.SetLocalScale(Vector3{1.15f});
        Part("Button" + std::to_string(i), machine, kit.rounded, Lit("DrinkButton", Look(drinks[i]).color),
             {x, 1.07f, 0.475f}, {0.11f, 0.06f, 0.03f});
    }
}

// `drinks` decides the order on the shelf and `look` the colours. The returned transform becomes
// the parent of the dropping can, so that can's position is in the machine's frame.
Transform& Machine(Transform& root, const std::vector<CanColor>& drinks, const MachineLook& look) {
    const auto& kit = Kit();
    Transform& machine = Bone("Machine", root, MachineAt, {0, MachineYaw, 0}).transform();
    const auto body = Lit("MachineBody", look.body);
    const auto trim = Lit("MachineTrim", look.trim);
    // The back of the body, then the front around the tray's opening so a dropped can shows.
    Part("Body", machine, kit.box, body, {0, 0.98f, -0.08f}, {1.0f, 1.96f, 0.66f});
    // The front pieces leave an opening between the sill's top at 0.12 and this piece's lower edge
    // at 0.44. The pillars end at x = -0.35 and 0.35, so the hole is 0.7 wide, and they overlap
    // the pieces above and below by 0.01 to close the seams.
    Part("FrontUpper", machine, kit.box, body, {0, 1.2f, 0.36f}, {1.0f, 1.52f, 0.2f});
    Part("FrontSill", machine, kit.box, body, {0, 0.06f, 0.36f}, {1.0f, 0.12f, 0.2f});
    for (int side : {-1, 1}) {
        Part(side < 0 ? "PillarLeft" : "PillarRight", machine, kit.box, body,
             {0.425f * static_cast<float>(side), 0.28f, 0.36f}, {0.15f, 0.34f, 0.2f});
    }
    Part("TrayBack", machine, kit.box, Lit("Tray", 0x4A3B5C), {0, 0.28f, 0.255f}, {0.72f, 0.36f, 0.02f});
    // Half transparent, so a can lying in the tray can be seen behind it.
    Part("TrayFlap", machine, kit.box, Flat("TrayFlap", Color::Hex(0x8B7FA8, 0.45f)), {0, 0.38f, 0.455f},
         {0.68f, 0.12f, 0.01f}, {-20, 0, 0});
    Part("TrayLip", machine, kit.rounded, trim, {0, 0.13f, 0.46f}, {0.74f, 0.04f, 0.06f});
    Part("Roof", machine, kit.rounded, trim, {0, 1.98f, 0.02f}, {1.06f, 0.08f, 0.8f});
    Part("Plinth", machine, kit.box, Lit("Plinth", 0x8C7FA6), {0, 0.02f, -0.02f}, {1.04f, 0.04f, 0.82f});
    // The coin slot and the price panel beside the display.
    Part("CoinPanel", machine, kit.rounded, trim, {0.33f, 0.82f, 0.47f}, {0.2f, 0.28f, 0.03f});
    Part("CoinSlot", machine, kit.box, Lit("Slot", 0x4A3B5C), {0.33f, 0.88f, 0.49f}, {0.03f, 0.08f, 0.01f});
    Part("Keypad", machine, kit.rounded, Lit("Keypad", 0xFFFFFF), {0.33f, 0.75f, 0.49f},
         {0.12f, 0.08f, 0.01f});
    Part("Picture", machine, kit.rounded, Lit("MachinePicture", 0xFFFFFF), {-0.14f, 0.78f, 0.47f},
         {0.5f, 0.34f, 0.02f});
    for (int i = 0; i < 3; ++i) {
        Part("PictureStripe" + std::to_string(i), machine, kit.box, Lit("MachineStripe", look.body),
             {-0.14f, 0.7f + 0.08f * static_cast<float>(i), 0.485f}, {0.42f, 0.035f, 0.01f});
    }
    // Only the first character is tested: it decides whether there is a sign, and the sign shows
    // three dots rather than the text.
    if (look.sign[0] != '\0') {
        Part("Sign", machine, kit.rounded, Flat("MachineSign", Color::Hex(0xFFF8E0)), {0, 1.8f, 0.47f},
             {0.8f, 0.2f, 0.02f});
        for (int i = 0; i < 3; ++i) {
            Part("SignDot" + std::to_string(i), machine, kit.sphere, Flat("SignDot", Color::Hex(look.trim)),
                 {-0.2f + 0.2f * static_cast<float>(i), 1.8f, 0.485f}, {0.09f, 0.09f, 0.02f});
        }
    }
    Display(machine, drinks, look);
    return machine;
}

// The can that drops: inside the machine above the tray until a button is pressed.
void DroppingCan(Transform& machine, const std::vector<CanColor>& drinks) {
    // Creates the can and then sets up the panel's buttons, because each button needs a reference
    // to this stage's can. `drinks` should hold at most MaxButtons entries, as further ones would
    // get no button.
    GameObject& can = World::CreateGameObject("VendorCan", &machine);
    can.transform().SetLocalPosition(CanInMachine);
    auto& ctrl = can.AddComponent<Game::Vendor::Can>();
    GameObject& body = BuildCanMesh(can.transform(), CanColor::Blue);
    // BuildCanMesh returns the labelled side without the lids, so a texture change through this
    // renderer affects just the label.
    ctrl.meshRenderer = *body.GetComponent<MeshRenderer>();
    // The can gets all four labels whatever the stage sells, and starts out with the blue one on
    // its mesh.
    ctrl.mainTexture_Blue = LabelTexture(CanColor::Blue);
    ctrl.mainTexture_Red = LabelTexture(CanColor::Red);
    ctrl.mainTexture_Green = LabelTexture(CanColor::Green);
    ctrl.mainTexture_Orange = LabelTexture(CanColor::Orange);
    // The panel starts inactive, so an ordinary search for active objects could miss it. Without a
    // panel the stage is still complete, with machine and can.
    GameObject* panel = World::FindIncludingInactive("PurchaseDrinkUI");
    if (panel == nullptr) {
        return;
    }
    const auto count = static_cast<int>(drinks.size());
    // Integer division rounds up to full rows: two drinks give one row, three or four give two.
    const float rows = static_cast<float>((count + 1) / 2);
    // Runs over the whole panel and not just the drinks, so spare buttons are hidden and buttons
    // hidden by an earlier stage are shown again.
    for (int i = 0; i < MaxButtons; ++i) {
        Transform* slot = panel->transform().Find("DrinkButton" + std::to_string(i));
        if (slot == nullptr) {
            continue;
        }
        slot->gameObject().SetActive(i < count);
        if (i >= count) {
            continue;
        }
        const CanColor drink = drinks[static_cast<std::size_t>(i)];
        const DrinkLook& look = Look(drink);
        auto* button = slot->gameObject().GetComponent<Game::Vendor::DrinkButton>();
        button->can = ctrl;
        button->canColor = drink;
        slot->gameObject().GetComponent<Image>()->color = Color::Hex(look.color);
        // Shape and button get the same colour; the shape remains visible because it sits on the
        // white disc.
        if (Transform* badge = slot->Find("Badge/Shape")) {
            auto* image = badge->gameObject().GetComponent<Image>();
            image->sprite = Sprites::Get(look.badgeSprite);
            image->color = Color::Hex(look.color);
        }
        if (Transform* text = slot->Find("Name/Label")) {
            // The label is fitted again after the key changes, as another drink's name can have a
            // different length.
            text->gameObject().GetComponent<LocalizeUiText>()->key = look.labelKey;
            Props::FitOneLine(*text->gameObject().GetComponent<Label>());
        }
        // Two buttons share a row; an odd last one sits centred.
        const int row = i / 2;
        // True only for the final button of an odd count. With three drinks, i = 2 is alone and
        // gets x = 0, while the first two are at -250 and 250.
        const bool alone = i == count - 1 && count % 2 == 1;
        const float x = alone ? 0.0f : (i % 2 == 0 ? -250.0f : 250.0f);
        // Rows are counted from the bottom, so the last one is always at y = -170. With three
        // drinks the first row is at 80 and the third button below it at -170; with two drinks the
        // single row is at -170.
        slot->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition(
            {x, -170.0f + 250.0f * (rows - 1 - static_cast<float>(row))});
    }
}

// ---- Stages ----------------------------------------------------------------------------------

struct StageDef {
    // Both the prefab's key and the name of the stage's root object.
    const char* name;
    std::vector<CanColor> drinks; // in button order
    MachineLook machine;
    // Held as a function and called when the stage is built, so filling the table doesn't yet
    // create a look.
    std::function<Sets::PlaceLook()> look;
    std::function<void(Transform&)> dress; // in the couple's frame (origin, facing +Z)
};

// Everything hangs below one root, including the can, so the stage can be removed as a whole. The
// place and its dressing come first, then the machine, because DroppingCan needs the machine as a
// parent.
GameObject& BuildStage(const StageDef& def, Transform* parent) {
    GameObject& root = World::CreateGameObject(def.name, parent);
    Sets::BuildPlace(root.transform(), def.look());
    // A pavement under the machine and the couple.
    Part("Pavement", root.transform(), Kit().box, Lit("Pavement", 0xEDE3F0), {0, 0.005f, 0.8f},
         {3.4f, 0.01f, 3.0f});
    def.dress(root.transform());
    Transform& machine = Machine(root.transform(), def.drinks, def.machine);
    DroppingCan(machine, def.drinks);
    return root;
}

const std::vector<StageDef>& Stages() {
    using C = CanColor;
    // Later rows offer more drinks, from two up to four, and vary their order, so a drink has no
    // fixed button. The table isn't changed after it is built, which matters because the
    // registered builders point into it.
    static const std::vector<StageDef> stages = {
        {"VendorStage_Park",
         {C::Blue, C::Red},
         {0xFF9DB5, 0xFFF4E6, "*"},
         Sets::Noon,
         [](Transform& t) {
             // Dressing positions are relative to the stage's root. The pieces in these rows stand
             // behind the machine or to its sides and so leave the space between it and the couple
             // free.
             Sets::Tree(t, {-2.4f, 0, 3.6f}, 1.2f, 0x9ED3AE);
             Sets::Tree(t, {2.6f, 0, 4.2f}, 1.1f, 0xB6DC9A);
             Sets::Bush(t, {1.2f, 0, 2.2f}, 0.8f, 0x8CC39F);
             Sets::FlowerRow(t, {-1.6f, 0, 0.6f}, {-1.4f, 0, 2.8f}, 6);
         }},
        {"VendorStage_Station",
         {C::Red, C::Blue},
         {0x7FCFD6, 0xFFFFFF, "*"},
         Sets::Morning,
         [](Transform& t) {
             Sets::Building(t, {-1.6f, 0, 3.4f}, {2.2f, 2.8f, 1.0f}, 0xE6F0FF, false);
             Sets::Building(t, {2.0f, 0, 3.8f}, {2.0f, 3.4f, 1.0f}, 0xFFE6D6, false);
             Sets::Fence(t, {-2.5f, 0, 2.4f}, {-0.8f, 0, 2.4f}, 0xFFF4E6);
             Sets::Lamp(t, {1.2f, 0, 2.0f}, false);
         }},
        {"VendorStage_Beach",
         {C::Green, C::Blue, C::Orange},
         {0xFFFFFF, 0x7FCFD6, "*"},
         Sets::Beach,
         [](Transform& t) {
             Sets::Parasol(t, {-1.5f, 0, 2.4f}, 0xFF9DB5, 0xFFFFFF);
             Sets::Parasol(t, {1.8f, 0, 3.4f}, 0xFFB347, 0xFFF6E0);
             Sets::Bush(t, {-2.4f, 0, 4.0f}, 0.9f, 0x9ED3AE);
         }},
        {"VendorStage_Street",
         {C::Orange, C::Red, C::Blue},
         {0xFFD166, 0xE8505B, "*"},
         Sets::Sunset,
         [](Transform& t) {
             Sets::Building(t, {-1.7f, 0, 3.0f}, {2.0f, 3.6f, 1.2f}, 0xFFD6C2, true);
             Sets::Building(t, {1.9f, 0, 3.2f}, {2.2f, 3.0f, 1.2f}, 0xF2C6DE, true);
             Sets::Lamp(t, {-0.95f, 0, 1.7f}, true);
             Sets::Garland(t, {-1.0f, 2.3f, 2.3f}, {1.0f, 2.3f, 2.3f}, 8);
         }},
        {"VendorStage_Rooftop",
         {C::Red, C::Green, C::Blue, C::Orange},
         {0xC9B8F0, 0xFFFFFF, "*"},
         Sets::Dusk,
         [](Transform& t) {
             Sets::Building(t, {-2.4f, 0, 6.5f}, {2.2f, 5.0f, 1.5f}, 0xC9B8F0, true);
             Sets::Building(t, {2.6f, 0, 7.0f}, {2.4f, 6.0f, 1.5f}, 0xB3A3D6, true);
             Sets::Fence(t, {-2.5f, 0, 3.2f}, {2.5f, 0, 3.2f}, 0xF4ECF4);
             Sets::Parasol(t, {-1.6f, 0, 1.9f}, 0x7FCFD6, 0xFFFFFF);
         }},
        {"VendorStage_Campus",
         {C::Green, C::Orange, C::Red, C::Blue},
         {0x5CBF6A, 0xFFF4E6, ""},
         Sets::Noon,
         [](Transform& t) {
             Sets::Building(t, {0.0f, 0, 4.6f}, {5.0f, 3.2f, 1.4f}, 0xFFF1DC, false);
             Sets::Tree(t, {-2.3f, 0, 2.6f}, 1.0f, 0xF2A6BE);
             Sets::Tree(t, {2.3f, 0, 2.8f}, 1.1f, 0xF2A6BE);
             Sets::FlowerRow(t, {-1.2f, 0, 3.2f}, {1.2f, 0, 3.2f}, 9);
         }},
        {"VendorStage_NightPark",
         {C::Orange, C::Blue, C::Green, C::Red},
         {0xFF6F9C, 0xFFE0A8, "*"},
         Sets::Night,
         [](Transform& t) {
             Sets::Lamp(t, {-1.0f, 0, 1.6f}, true);
             Sets::Lamp(t, {1.3f, 0, 2.2f}, true);
             Sets::Tree(t, {-2.5f, 0, 3.8f}, 1.3f, 0x6E9A8A);
             Sets::Tree(t, {2.6f, 0, 4.2f}, 1.2f, 0x7A8FB0);
             Sets::Bush(t, {0.0f, 0, 3.6f}, 1.0f, 0x6E9A8A);
         }},
        {"VendorStage_Festival",
         {C::Green, C::Red, C::Orange, C::Blue},
         {0x4F9DEB, 0xFFD166, "*"},
         Sets::Night,
         [](Transform& t) {
             Sets::Garland(t, {-2.0f, 2.5f, 2.0f}, {2.0f, 2.5f, 2.0f}, 14);
             Sets::Garland(t, {-2.0f, 2.3f, 3.0f}, {2.0f, 2.3f, 3.0f}, 14);
             Sets::Building(t, {-2.2f, 0, 4.0f}, {2.0f, 2.2f, 1.4f}, 0xFF9DB5, true);
             Sets::Building(t, {2.2f, 0, 4.2f}, {2.0f, 2.4f, 1.4f}, 0xFFD39C, true);
         }},
    };
    return stages;
}

} // namespace

// Precondition: `color` is one of the four CanColor values, as it is used directly as an index.
const DrinkLook& Look(CanColor color) {
    return Looks[static_cast<std::size_t>(color)];
}

// Returns the label for one drink, painting it on the first request. Later requests get the same
// shared texture.
TexturePtr LabelTexture(CanColor color) {
    // Also painted by the loading scene's worker (the labels are registered as sprites below).
    static std::mutex painting;
    // Held until the function returns, so lookup, painting and storing form one step: a second
    // thread waits and then finds the finished texture. The mutex isn't recursive, so nothing
    // called from here may call LabelTexture again.
    const std::lock_guard lock(painting);
    static std::map<CanColor, TexturePtr> cache;
    // The lookup creates an empty entry on first use. The reference stays valid in a std::map, and
    // the assignment at the end fills the cache through it.
    TexturePtr& texture = cache[color];
    if (texture) {
        return texture;
    }
    // The cylinder's side takes the middle third of the texture (its caps the rest): the drink's
    // colour with a white band carrying four of its badges around the can.
    constexpr int W = 256;
    constexpr int H = 96;
    SpriteCanvas canvas(W, H);
    // A constant distance of -1 counts as inside everywhere, so this fills the whole canvas,
    // including the parts used for the caps.
    canvas.Paint(Color::Hex(Look(color).color), [](Vector2) { return -1.0f; });
    // Negative where y is less than 11 away from 48, so the band runs from 37 to 59. The middle
    // third is 32 to 64, which leaves 5 pixels of the drink's colour above and below.
    canvas.Paint(Color::White, [](Vector2 p) { return std::fabs(p.y - 48.0f) - 11.0f; });
    const Badge badge = BadgeOf(color);
    const Color ink = Color::Hex(Look(color).color);
    canvas.Paint(ink, [badge](Vector2 p) {
        float d = 1e9f;
        // Taking the smallest distance joins the four badges into one shape. Their centres are at
        // x = 32, 96, 160 and 224; the step across the seam, from 224 to 32 + 256, is 64 as well,
        // so they are evenly spaced around the can. A scale of 9 keeps them inside the band.
        for (int i = 0; i < 4; ++i) {
            d = std::min(d, badge(p, {32.0f + 64.0f * static_cast<float>(i), 48.0f}, 9.0f));
        }
        return d;
    });
    const std::string name = std::string("VendorCanLabel_") + Look(color).labelKey;
    texture = canvas.ToTexture(name);
    return texture;
}

// Draws the badges at once but registers the labels with a deferred painter. Names already present
// are skipped, so it can be called repeatedly.
void RegisterSprites() {
    for (CanColor color : AllColors) {
        if (!Sprites::Has(Look(color).badgeSprite)) {
            Sprites::Register(Look(color).badgeSprite, DrawBadge(color));
        }
        // Named so that a loading scene's warm-up paints the can labels, not the first stage.
        const std::string label = std::string("VendorCanLabel_") + Look(color).labelKey;
        if (!Sprites::Has(label)) {
            Sprites::RegisterDeferred(label,
                                      [label, color] { return Sprite::Make(label, LabelTexture(color)); });
        }
    }
}

// Builds side, top and bottom around the parent's origin and returns the side, whose texture the
// caller may replace. The lids are slightly narrower than the side, 0.12 against 0.13, and at y =
// 0.105 they stand out just beyond its ends at 0.1.
GameObject& BuildCanMesh(Transform& parent, CanColor color) {
    const auto& kit = Kit();
    auto label = Lit("VendorCanBody", 0xFFFFFF);
    // The material is white, so the label's own colours aren't tinted.
    label->SetTexture(ShaderProperty::MainTex, LabelTexture(color));
    GameObject& body = Part("Body", parent, kit.cylinder, label, {0, 0, 0}, {0.13f, 0.2f, 0.13f});
    Part("Top", parent, kit.cylinder, Lit("CanTop", 0xD8DDEA), {0, 0.105f, 0}, {0.12f, 0.012f, 0.12f});
    Part("Bottom", parent, kit.cylinder, Lit("CanTop", 0xD8DDEA), {0, -0.105f, 0}, {0.12f, 0.012f, 0.12f});
    return body;
}

void RegisterStagePrefabs() {
    // Must come first, since the stage builders fetch the badge sprites by name.
    RegisterSprites();
    for (const StageDef& def : Stages()) {
        if (!Prefabs::Has(def.name)) {
            // Points into the static table from Stages(), which outlives the registered builder,
            // so the definition with its lists and functions needn't be copied.
            const StageDef* stage = &def;
            Prefabs::Register({def.name, [stage](Transform* parent) -> GameObject& {
                                   return BuildStage(*stage, parent);
                               }});
        }
    }
}

} // namespace Velmora::Content::Scenes::VendorSet
