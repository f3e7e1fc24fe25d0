/*
 * Loads the skin and furniture tables from JSON on first use, checks their rows, and answers from
 * the save data whether an item is owned or in use. Instance() fills one slot of a shared State,
 * and later calls return the same table until a Reset empties the slot. A table is stored only
 * once it has loaded completely, so a malformed row throws, leaves the slot empty, and the next
 * call reads again. The pointers that the lookups hand out point into these tables and must not be
 * kept across a reset.
 */
#include "FurnitureMaster.h"
#include "SkinMaster.h"

#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "engine/time/FrameLoop.h"
#include "game/persistence/SaveData.h"
#include "game/services/RemoteConfigManager.h"

#include <algorithm>
#include <memory>

namespace Velmora {

namespace {

struct State {
    std::unique_ptr<SkinMasterPack> skins;
    std::unique_ptr<FurnitureMaster> furniture;
};

// The first call also registers a FrameLoop reset that drops both tables; the function-local
// statics make this happen once, however often S() runs. The callback goes through the two Reset
// methods, which come back here for the same state.
State& S() {
    static State state;
    static const bool registered = [] {
        Engine::FrameLoop::RegisterReset([] {
            SkinMasterPack::Reset();
            FurnitureMaster::Reset();
        });
        return true;
    }();
    (void)registered;
    return state;
}

// Reads one row's fields with the row named in every error.
class RowReader {
public:
    // Keeps a reference to the row, so the JSON document must outlive the reader.
    RowReader(const nlohmann::json& row, std::string file, std::string where)
        : row_(row), file_(std::move(file)), where_(std::move(where)) {
        if (!row_.is_object())
            Fail("is not an object");
    }

    // An absent optional field gives an empty string, but a field of the wrong type fails even
    // when it is optional. Presence is tested first because operator[] on a const JSON object must
    // not be given a missing key.
    std::string Text(const char* field, bool required) const {
        if (!row_.contains(field)) {
            if (required)
                Fail(std::string("lacks \"") + field + "\"");
            return {};
        }
        if (!row_[field].is_string())
            Fail(std::string("\"") + field + "\" must be text");
        return row_[field].get<std::string>();
    }
    // An absent number counts as 0, so a row may leave out price or giftOrder. Text such as "5"
    // and a fraction such as 1.5 are rejected, not converted.
    int Int(const char* field) const {
        if (!row_.contains(field))
            return 0;
        if (!row_[field].is_number_integer())
            Fail(std::string("\"") + field + "\" must be an integer");
        return row_[field].get<int>();
    }
    bool Bool(const char* field) const {
        if (!row_.contains(field))
            return false;
        if (!row_[field].is_boolean())
            Fail(std::string("\"") + field + "\" must be true or false");
        return row_[field].get<bool>();
    }
    // Builds messages such as "furnitures[3] has a negative price". Because it never returns,
    // ParseSlot can end with it instead of a return value.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw Engine::ContentError(file_, 0, where_ + " " + problem);
    }
    const nlohmann::json& Json() const { return row_; }

private:
    const nlohmann::json& row_;
    std::string file_;
    std::string where_;
};

// Returns a reference into the parent, not a copy, so the result is valid only as long as the
// parent document.
const nlohmann::json& RequireArray(const nlohmann::json& parent, const char* field, const std::string& file,
                                   const std::string& where) {
    if (!parent.is_object() || !parent.contains(field) || !parent[field].is_array())
        throw Engine::ContentError(file, 0, where + " needs an array \"" + field + "\"");
    return parent[field];
}

std::unique_ptr<SkinMasterPack> LoadSkins() {
    const std::string file = Engine::Resources::PathOf("SkinMasterPack", "json").string();
    const nlohmann::json& root = Engine::Resources::Json("SkinMasterPack");
    auto pack = std::make_unique<SkinMasterPack>();
    const auto& masters = RequireArray(root, "masters", file, "the pack");
    // SkinMasterPack::Get() clamps its index to the range 0 to size - 1, which needs at least one
    // table.
    if (masters.empty())
        throw Engine::ContentError(file, 0, "\"masters\" holds no skin table");
    for (std::size_t m = 0; m < masters.size(); ++m) {
        const std::string tableName = "masters[" + std::to_string(m) + "]";
        SkinMaster master;
        const auto& skins = RequireArray(masters[m], "skins", file, tableName);
        for (std::size_t i = 0; i < skins.size(); ++i) {
            RowReader row(skins[i], file, tableName + ".skins[" + std::to_string(i) + "]");
            SkinData skin;
            skin.name = row.Text("name", true);
            // IsCurrentSkin relies on this check to find the saved value a skin is compared with.
            if (!skin.IsBoy() && !skin.IsGirl())
                row.Fail("name \"" + skin.name + "\" starts with neither \"boy\" nor \"girl\"");
            skin.price = row.Int("price");
            if (skin.price < 0)
                row.Fail("has a negative price");
            skin.reward = row.Bool("reward");
            skin.shopping = row.Bool("shopping");
            skin.giftOrder = row.Int("giftOrder");
            skin.modelTemplate = row.Text("modelTemplate", true);
            skin.gaugeFill = row.Text("gaugeFill", true);
            skin.icon = row.Text("icon", true);
            master.skins.push_back(std::move(skin));
        }
        pack->masters.push_back(std::move(master));
    }
    return pack;
}

// Takes the slot as a number or as its exact name: 3 becomes the enum value 3, while 5 or an
// unknown word falls through to Fail. A missing type becomes a null value, which is neither
// integer nor string, and so fails too.
FurnitureEnum ParseSlot(const RowReader& row) {
    const nlohmann::json& value = row.Json().contains("type") ? row.Json()["type"] : nlohmann::json();
    if (value.is_number_integer()) {
        const int v = value.get<int>();
        if (v >= 0 && v <= 4)
            return static_cast<FurnitureEnum>(v);
    } else if (value.is_string()) {
        for (int v = 0; v <= 4; ++v)
            if (FurnitureEnumExtensions::ToStringQuick(static_cast<FurnitureEnum>(v)) ==
                value.get<std::string>())
                return static_cast<FurnitureEnum>(v);
    }
    row.Fail("\"type\" must be Table, Chair, Floor, Wall or Interior");
}

std::unique_ptr<FurnitureMaster> LoadFurniture() {
    const std::string file = Engine::Resources::PathOf("FurnitureMaster", "json").string();
    const nlohmann::json& root = Engine::Resources::Json("FurnitureMaster");
    auto master = std::make_unique<FurnitureMaster>();
    const auto& rows = RequireArray(root, "furnitures", file, "the table");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RowReader row(rows[i], file, "furnitures[" + std::to_string(i) + "]");
        FurnitureData piece;
        piece.type = ParseSlot(row);
        piece.name = row.Text("name", true);
        // size() counts bytes, so two non-ASCII letters in UTF-8 are refused.
        if (piece.name.size() != 2)
            row.Fail("name \"" + piece.name + "\" must be two characters");
        piece.price = row.Int("price");
        if (piece.price < 0)
            row.Fail("has a negative price");
        piece.reward = row.Bool("reward");
        piece.giftOrder = row.Int("giftOrder");
        // Optional here, unlike for skins: SetFurniture builds nothing for a piece without a
        // model.
        piece.modelTemplate = row.Text("modelTemplate", false);
        piece.gaugeFill = row.Text("gaugeFill", true);
        piece.icon = row.Text("icon", true);
        master->furnitures.push_back(std::move(piece));
    }
    return master;
}

} // namespace

bool SkinData::IsUnlocked() const {
    return SaveData::IsUnlockedSkin(name);
}

bool SkinData::IsCurrentSkin() const {
    if (IsBoy())
        return SaveData::BoySkin() == name;
    if (IsGirl())
        return SaveData::GirlSkin() == name;
    return false;
}

const SkinData* SkinMaster::Get(std::string_view skinName) const {
    for (const SkinData& skin : skins)
        if (skin.name == skinName)
            return &skin;
    return nullptr;
}

// Null when the saved name is not in this table, for example when the remote value selects a table
// that lacks it.
const SkinData* SkinMaster::GetCurrentBoySkin() const {
    return Get(SaveData::BoySkin());
}
const SkinData* SkinMaster::GetCurrentGirlSkin() const {
    return Get(SaveData::GirlSkin());
}

const SkinMasterPack& SkinMasterPack::Instance() {
    State& s = S();
    if (!s.skins)
        s.skins = LoadSkins();
    return *s.skins;
}

// The remote value picks the table: with two tables, 5 gives masters[1] and -1 gives masters[0].
const SkinMaster& SkinMasterPack::Get() {
    const auto& masters = Instance().masters;
    const int last = static_cast<int>(masters.size()) - 1;
    return masters[static_cast<std::size_t>(std::clamp(RemoteConfigManager::skin_master(), 0, last))];
}

void SkinMasterPack::Reset() {
    S().skins.reset();
}

bool FurnitureData::IsUnlocked() const {
    return SaveData::IsUnlockedFurniture(type, name);
}

// Several interior pieces can be placed at once, so the name must equal an entry of the list. For
// the other slots, the saved value "furniture_Table03" contains "03" but not "01".
bool FurnitureData::IsCurrentSelectedFurniture() const {
    if (type == FurnitureEnum::Interior) {
        const auto placed = SaveData::GetInteriorPutData();
        return std::find(placed.begin(), placed.end(), name) != placed.end();
    }
    return SaveData::GetFurniture(type).find(name) != std::string::npos;
}

const FurnitureData* FurnitureMaster::Get(FurnitureEnum type, std::string_view name) const {
    for (const FurnitureData& piece : furnitures)
        if (piece.type == type && piece.name == name)
            return &piece;
    return nullptr;
}

const FurnitureMaster& FurnitureMaster::Instance() {
    State& s = S();
    if (!s.furniture)
        s.furniture = LoadFurniture();
    return *s.furniture;
}

void FurnitureMaster::Reset() {
    S().furniture.reset();
}

} // namespace Velmora
