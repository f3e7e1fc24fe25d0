/*
 * Builds the shop's tiles from the two catalogues and turns taps into changes of the save data. A
 * tap on a tile reaches a buying detector, which applies an owned item at once, asks for a
 * rewarded video, ignores what is not sold, or takes the coins. Every successful path ends in Wear
 * or ApplyFurniture. No tile is redrawn from here; tabs only tint their buttons and switch tiles
 * on and off.
 */
#include "SkinShopController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/Trace.h"
#include "game/persistence/SaveData.h"
#include "game/services/AdManager.h"

#include <algorithm>

namespace Velmora::Room {
namespace {

// The coins are read at the moment of the call, so call this after the balance has been saved.
void Trace(const char* action, const std::string& kind, const std::string& name, int price) {
    Engine::Trace::Write(
        "shop",
        {{"action", action}, {"kind", kind}, {"name", name}, {"price", price}, {"coins", SaveData::Coin()}});
}

std::string KindOf(const SkinData& skin) {
    return skin.IsBoy() ? "boy" : "girl";
}

void Tint(const Engine::Ref<Engine::Image>& image, bool active) {
    if (Engine::Image* i = image.Get()) {
        i->color = active ? SkinShopController::_activeButtonColor : SkinShopController::_disableButtonColor;
    }
}

template <class Tile> void ShowTiles(const std::vector<Engine::Ref<Tile>>& tiles, bool shown) {
    for (const auto& tile : tiles) {
        if (Tile* t = tile.Get()) {
            t->gameObject().SetActive(shown);
        }
    }
}

// Gives null when the prefab name is empty or unregistered, when there is no parent, or when the
// object has no such component; callers skip the tile then.
template <class Tile> Tile* NewTile(const std::string& prefab, const Engine::Ref<Engine::Transform>& parent) {
    if (prefab.empty() || !Engine::Prefabs::Has(prefab) || !parent) {
        return nullptr;
    }
    Engine::GameObject& object = Engine::Instantiate(Engine::Prefabs::Get(prefab), parent.Get());
    return object.GetComponent<Tile>();
}

} // namespace

void SkinShopController::Start() {
    for (const auto& tab : furnitureSelectButtons) {
        FurnitureSelectButton* select = tab.Get();
        auto* button = select != nullptr ? select->GetComponent<Engine::Button>() : nullptr;
        if (button == nullptr) {
            continue;
        }
        // The slot is copied here, so the tab keeps the slot it had at start.
        const FurnitureEnum slot = select->type;
        button->OnClickAsObservable().Subscribe([this, slot] { SetFurnitureButtonState(slot); }).AddTo(*this);
    }
    if (Engine::Button* male = maleSkinButton.Get()) {
        male->OnClickAsObservable().Subscribe([this] { SetButtonState(true); }).AddTo(*this);
    }
    if (Engine::Button* female = femaleSkinButton.Get()) {
        female->OnClickAsObservable().Subscribe([this] { SetButtonState(false); }).AddTo(*this);
    }

    for (const FurnitureData& piece : FurnitureMaster::Instance().All()) {
        if (auto* tile = NewTile<FurnitureImageUI>(furnitureImageUI, furnitureUIRootTransform)) {
            tile->SetFurnitureImageUI(piece);
            tile->OnFurnitureSelectedAsObservable()
                .Subscribe([this](const FurnitureData& data) { FurnitureBuyingDetector(data); })
                .AddTo(*this);
            _furnitureUIs.emplace_back(*tile);
        }
    }
    const SkinMaster& skins = SkinMasterPack::Get();
    // Two passes, so the boy tiles are created before the girl tiles under their shared parent. A
    // skin whose name starts with neither prefix gets no tile.
    for (const bool boys : {true, false}) {
        for (const SkinData& skin : skins.All()) {
            if (boys ? !skin.IsBoy() : !skin.IsGirl()) {
                continue;
            }
            if (auto* tile = NewTile<SkinImageUI>(skinImageUI, skinUIRootTransform)) {
                tile->SetSkinImageUI(skin);
                tile->OnSkinSelectedAsObservable()
                    .Subscribe([this](const SkinData& data) { SkinBuyingDetector(data); })
                    .AddTo(*this);
                (boys ? _maleSkinUIs : _femaleSkinUIs).emplace_back(*tile);
            }
        }
    }
    // The side shown before any tab is tapped; the camera is the room's to choose until then.
    Tint(maleButtonImage, maleSelected_);
    Tint(femaleButtonImage, !maleSelected_);
    ShowTiles(_maleSkinUIs, maleSelected_);
    ShowTiles(_femaleSkinUIs, !maleSelected_);
    // The furniture tab can go through its setter because that moves no camera. SetButtonState
    // would switch to camera 3 or 4, which is why the skin side is applied by hand above.
    SetFurnitureButtonState(FurnitureEnum::Table);
}

// Called before Start, this finds no tiles yet, but the side is remembered and Start shows it.
void SkinShopController::SetButtonState(bool isMaleSelected) {
    maleSelected_ = isMaleSelected;
    if (Game::VirtualCameraManager* cameras = cameraManager.Get()) {
        cameras->Switch(isMaleSelected ? 3 : 4);
    }
    Tint(maleButtonImage, isMaleSelected);
    Tint(femaleButtonImage, !isMaleSelected);
    ShowTiles(_maleSkinUIs, isMaleSelected);
    ShowTiles(_femaleSkinUIs, !isMaleSelected);
}

// Tiles of all slots stay built; changing tab only changes which are active.
void SkinShopController::SetFurnitureButtonState(FurnitureEnum furnitureEnum) {
    furnitureSelected_ = furnitureEnum;
    for (const auto& tab : furnitureSelectButtons) {
        if (FurnitureSelectButton* select = tab.Get()) {
            Tint(select->furnitureIconImage, select->type == furnitureEnum);
        }
    }
    for (const auto& tile : _furnitureUIs) {
        if (FurnitureImageUI* t = tile.Get()) {
            t->gameObject().SetActive(t->type() == furnitureEnum);
        }
    }
}

// Does not check ownership: callers must have found the skin unlocked or have just unlocked it.
void SkinShopController::Wear(const SkinData& skin) {
    if (skin.IsBoy()) {
        SaveData::SetBoySkin(skin.name);
    } else {
        SaveData::SetGirlSkin(skin.name);
    }
    Trace("wear", KindOf(skin), skin.name, skin.price);
}

// The order of the tests is the rule: an owned skin is worn whatever its flags say, and a reward
// skin goes to the video and is never charged coins.
void SkinShopController::SkinBuyingDetector(const SkinData& skinData) {
    if (skinData.IsUnlocked()) {
        Wear(skinData);
        return;
    }
    if (skinData.reward) {
        // The answer comes later; it unlocks the skin it was asked for, whatever happened since.
        const SkinData skin = skinData;
        // Captures the copy and not `this`, so the answer does not depend on the controller or the
        // tile still existing.
        auto onClose = [skin](bool rewarded) {
            if (!rewarded) {
                return;
            }
            SaveData::UnlockSkin(skin.name);
            Trace("unlock", KindOf(skin), skin.name, skin.price);
            Wear(skin);
        };
        if (skin.IsBoy()) {
            AdManager::ShowRewardedAd_MaleSkinInSkinScreen(onClose);
        } else {
            AdManager::ShowRewardedAd_FemaleSkinInSkinScreen(onClose);
        }
        return;
    }
    // Won or given skins cannot be bought, so the tap ends before their price is looked at.
    if (skinData.shopping || skinData.IsGift()) {
        return;
    }
    // Spending the last coin is allowed: 300 coins against a price of 300 leaves 0 and goes on,
    // while 299 leaves -1 and stops.
    if (SaveData::Coin() - skinData.price < 0) {
        return;
    }
    // Paid before the trace, so with 500 coins and a price of 300 the "buy" line reports 200.
    SaveData::SetCoin(SaveData::Coin() - skinData.price);
    SaveData::UnlockSkin(skinData.name);
    Trace("buy", KindOf(skinData), skinData.name, skinData.price);
    Wear(skinData);
}

// For an interior piece the same call may put it in or take it away, so the list is read back
// after saving and the trace names the result: still listed means "place", gone means "remove".
// Other slots always trace "place".
void SkinShopController::ApplyFurniture(const FurnitureData& piece) {
    SaveData::SetFurniture(piece.type, piece.name);
    const std::string kind = FurnitureEnumExtensions::ToStringQuick(piece.type);
    if (piece.type == FurnitureEnum::Interior) {
        const auto placed = SaveData::GetInteriorPutData();
        const bool isPlaced = std::find(placed.begin(), placed.end(), piece.name) != placed.end();
        Trace(isPlaced ? "place" : "remove", kind, piece.name, piece.price);
    } else {
        Trace("place", kind, piece.name, piece.price);
    }
}

// Follows the same order as the skins: owned, reward, gift, then coins.
void SkinShopController::FurnitureBuyingDetector(const FurnitureData& furnitureData) {
    if (furnitureData.IsUnlocked()) {
        ApplyFurniture(furnitureData);
        return;
    }
    if (furnitureData.reward) {
        // Copied because the answer may come after the caller's reference has ended.
        const FurnitureData piece = furnitureData;
        AdManager::ShowRewardedAd_FurnitureInShop([piece](bool rewarded) {
            if (!rewarded) {
                return;
            }
            SaveData::UnlockFurniture(piece.type, piece.name);
            Trace("unlock", FurnitureEnumExtensions::ToStringQuick(piece.type), piece.name, piece.price);
            ApplyFurniture(piece);
        });
        return;
    }
    if (furnitureData.IsGift()) {
        return;
    }
    // Nothing has been changed yet at this point, so a piece that is too dear leaves the save data
    // as it was.
    if (SaveData::Coin() - furnitureData.price < 0) {
        return;
    }
    SaveData::SetCoin(SaveData::Coin() - furnitureData.price);
    SaveData::UnlockFurniture(furnitureData.type, furnitureData.name);
    Trace("buy", FurnitureEnumExtensions::ToStringQuick(furnitureData.type), furnitureData.name,
          furnitureData.price);
    // A bought piece is put to use at once, so one purchase writes a "buy" line and then the line
    // from ApplyFurniture.
    ApplyFurniture(furnitureData);
}

} // namespace Velmora::Room
