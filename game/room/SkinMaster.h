#pragma once
// The skins the player can own, for the boy and for the girl. Read-only content from
// data/SkinMasterPack.json: {"masters": [{"skins": [{"name": "boy_01", "price": 0, "reward": false,
// "shopping": false, "giftOrder": 0, "modelTemplate": "Boy01", "gaugeFill": "SkinGauge_boy_01",
// "icon": "SkinIcon_boy_01"}, ...]}, ...]}. Ownership and the current choice live in SaveData;
// the catalogue only reads them.
//
//   if (const SkinData* skin = SkinMasterPack::Get().GetCurrentGirlSkin()) Show(skin->modelTemplate);
//
// Model and picture fields are names of prefabs and sprites that content registers; the
// catalogue keeps them as names so tables load before the models are built.

#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

struct SkinData {
    std::string name; // "boy..." or "girl..."
    int price = 0;
    bool reward = false;   // unlocked by a rewarded video in the skin shop
    bool shopping = false; // won in the shopping mini-game, never sold
    int giftOrder = 0;     // position in the gift sequence; 0 = not a gift
    std::string modelTemplate;
    std::string gaugeFill;
    std::string icon;

    [[nodiscard]] bool IsBoy() const { return name.starts_with("boy"); }
    [[nodiscard]] bool IsGirl() const { return name.starts_with("girl"); }
    [[nodiscard]] bool IsGift() const { return giftOrder > 0; }
    [[nodiscard]] bool IsUnlocked() const;
    [[nodiscard]] bool IsCurrentSkin() const;
};

class SkinMaster {
public:
    std::vector<SkinData> skins;

    [[nodiscard]] const std::vector<SkinData>& All() const { return skins; }
    // The first skin of that name, or null.
    [[nodiscard]] const SkinData* Get(std::string_view skinName) const;
    [[nodiscard]] const SkinData* GetCurrentBoySkin() const;
    [[nodiscard]] const SkinData* GetCurrentGirlSkin() const;
};

class SkinMasterPack {
public:
    std::vector<SkinMaster> masters;

    // The table chosen by the remote value skin_master, clamped to the pack. Loads the pack on
    // first use; a malformed table throws Engine::ContentError naming the file and the row.
    [[nodiscard]] static const SkinMaster& Get();
    [[nodiscard]] static const SkinMasterPack& Instance();
    static void Reset();
};

} // namespace Velmora
