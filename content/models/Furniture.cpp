/*
 * Connects the rows of the furniture table to their models and pictures. A row's two-digit name
 * gives its style, which is folded into the available looks; the model is registered as a prefab
 * builder and the pictures as deferred sprites, so the costly work waits until something is asked
 * for. The tab icons take the same deferred path. The room shell is separate and is built directly
 * under the given parent.
 */
#include "Furniture.h"

#include "content/models/FurnitureBuild.h"
#include "content/models/FurniturePictures.h"
#include "engine/core/Prefab.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/resources/ContentError.h"
#include "game/room/FurnitureMaster.h"

#include <map>
#include <string>

namespace Velmora::Content::Models {
namespace {

using namespace Engine;

// The style of a piece is its row number in the slot: "03" is the third look.
int StyleOf(const FurnitureData& piece) {
    // Only the first two characters count: "03" gives 3 and "12" gives 12. "00" is refused because
    // styles start at 1, and the lower bound is what keeps the wrap-around in Build from going
    // below the first look.
    const int tens = piece.name[0] - '0';
    const int ones = piece.name[1] - '0';
    if (tens < 0 || tens > 9 || ones < 0 || ones > 9 || tens * 10 + ones < 1) {
        throw ContentError("FurnitureMaster", 0,
                           "piece \"" + piece.name + "\" has no model: names are 01, 02, ...");
    }
    return tens * 10 + ones;
}

GameObject& Build(FurnitureEnum slot, int style, Transform* parent) {
    // Tables of five looks per slot (six decorations); a later row reuses the looks in turn.
    switch (slot) {
    // Taking 1 off before the modulo and adding it back keeps looks counted from 1: style 5 stays
    // 5, style 6 becomes 1 and style 7 becomes 2.
    case FurnitureEnum::Table:
        return FurnitureBuild::Table((style - 1) % 5 + 1, parent);
    case FurnitureEnum::Chair:
        return FurnitureBuild::Chairs((style - 1) % 5 + 1, parent);
    case FurnitureEnum::Floor:
        return FurnitureBuild::Floor((style - 1) % 5 + 1, parent);
    case FurnitureEnum::Wall:
        return FurnitureBuild::Walls((style - 1) % 5 + 1, parent);
    case FurnitureEnum::Interior:
        break;
    }
    return FurnitureBuild::Interior((style - 1) % 6 + 1, parent);
}

int PictureStyle(FurnitureEnum slot, int style) {
    // Must wrap exactly as Build does, or the shop would show a different look from the one placed
    // in the room.
    return slot == FurnitureEnum::Interior ? (style - 1) % 6 + 1 : (style - 1) % 5 + 1;
}

} // namespace

std::string FurnitureTabIcon(FurnitureEnum slot) {
    return "FurnitureTab_" + FurnitureEnumExtensions::ToStringQuick(slot);
}

void RegisterFurniture() {
    // Pictures are drawn on first use, once per process: most runs never open the shop.
    static std::map<std::string, SpritePtr, std::less<>> drawn;
    auto deferred = [](const std::string& name, std::function<SpritePtr()> draw) {
        // The name and the drawing function are captured by value because the sprite may be asked
        // for long after the loop's locals are gone. The map is static, so registering again still
        // finds pictures already drawn. It is keyed by name alone: rows sharing a sprite name
        // share the first picture drawn.
        Sprites::RegisterDeferred(name, [name, draw = std::move(draw)] {
            auto it = drawn.find(name);
            if (it == drawn.end()) {
                it = drawn.emplace(name, draw()).first;
            }
            return it->second;
        });
    };
    for (const FurnitureData& piece : FurnitureMaster::Instance().All()) {
        // Read before the empty-field checks, so a badly named row stops the registration even if
        // it has no model or picture.
        const int style = StyleOf(piece);
        const FurnitureEnum slot = piece.type;
        if (!piece.modelTemplate.empty()) {
            Prefabs::Register({piece.modelTemplate, [slot, style](Transform* parent) -> GameObject& {
                                   return Build(slot, style, parent);
                               }});
        }
        const int look = PictureStyle(slot, style);
        if (!piece.gaugeFill.empty()) {
            const std::string name = piece.gaugeFill;
            deferred(name, [slot, look, name] { return DrawFurniturePicture(slot, look, name); });
        }
        if (!piece.icon.empty()) {
            const std::string name = piece.icon;
            deferred(name, [slot, look, name] { return DrawFurnitureIcon(slot, look, name); });
        }
    }
    // Relies on the slots having the values 0 to 4; a new slot needs this bound raised as well as
    // a case in Build.
    for (int s = 0; s <= 4; ++s) {
        const auto slot = static_cast<FurnitureEnum>(s);
        const std::string name = FurnitureTabIcon(slot);
        deferred(name, [slot, name] { return DrawFurnitureTab(slot, name); });
    }
}

void BuildRoomShell(Transform& parent) {
    const auto& k = Kit();
    const float size = 2 * RoomHalf;
    // A thick base under the floor and the walls' top edges: the room floats as a diorama.
    Part("Plinth", parent, k.rounded, Lit("Plinth", 0xFFFFFF), {-0.08f, -0.28f, 0.08f},
         {size + 0.36f, 0.36f, size + 0.36f});
    // Wider than the plinth by 0.02, so the stripe stands 0.01 proud on each side and does not
    // share a face with it.
    Part("PlinthBand", parent, k.box, Lit("PlinthBand", 0xFFC2D6), {-0.08f, -0.16f, 0.08f},
         {size + 0.38f, 0.06f, size + 0.38f});
    Part("BackTop", parent, k.box, Lit("WallTop", 0xFFFFFF), {0, WallHeight + 0.02f, RoomHalf + 0.08f},
         {size + 0.2f, 0.05f, 0.2f});
    Part("LeftTop", parent, k.box, Lit("WallTop", 0xFFFFFF), {-RoomHalf - 0.08f, WallHeight + 0.02f, 0},
         {0.2f, 0.05f, size});
}

} // namespace Velmora::Content::Models
