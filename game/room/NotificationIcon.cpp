/*
 * Decides whether a badge picture is switched on. ToggleIcon first gathers the locked items that
 * can be bought, from the skin table chosen by the remote value and from the furniture table, and
 * then looks for one that fits the category and the player's coins. Start runs it once directly
 * and again through the subscription to the owned counts.
 */
#include "NotificationIcon.h"

#include "engine/core/GameObject.h"
#include "engine/rx/FrameSources.h"
#include "game/persistence/SaveData.h"

#include <algorithm>
#include <utility>

namespace Velmora::Room {
namespace {

bool SkinInCategory(const SkinData& skin, NotificationIconEnum category) {
    switch (category) {
    case NotificationIconEnum::MaleSkin:
        return skin.IsBoy();
    case NotificationIconEnum::FemaleSkin:
        return skin.IsGirl();
    case NotificationIconEnum::Skin:
    case NotificationIconEnum::Shop:
        return true;
    default:
        return false;
    }
}

// Categories 0 to 4 share their numbers with the furniture slots, so 3 matches only pieces whose
// type is 3. Skin categories match no furniture.
bool FurnitureInCategory(const FurnitureData& piece, NotificationIconEnum category) {
    const auto value = static_cast<std::int32_t>(category);
    if (value >= 0 && value <= 4) {
        return static_cast<std::int32_t>(piece.type) == value;
    }
    return category == NotificationIconEnum::Furniture || category == NotificationIconEnum::Shop;
}

} // namespace

void NotificationIcon::Start() {
    // The picture must be taken before the first ToggleIcon, which would otherwise have nothing to
    // switch.
    _image = GetComponent<Engine::Graphic>();
    ToggleIcon(_enum);
    Engine::EveryValueChanged(*this, [] {
        return std::pair{SaveData::GetSkinUnlockData().size(), SaveData::GetFurnitureUnlockData().size()};
    }).Subscribe([this](const std::pair<std::size_t, std::size_t>&) {
          ToggleIcon(_enum);
      }).AddTo(*this);
}

void NotificationIcon::ToggleIcon(NotificationIconEnum category) {
    // These lists ignore category and price; both are tested below. A price equal to the balance
    // counts as affordable, so 500 coins cover a price of 500.
    _skin.clear();
    _furniture.clear();
    for (const SkinData& skin : SkinMasterPack::Get().All()) {
        if (!skin.IsUnlocked() && !skin.shopping && !skin.IsGift() && !skin.reward) {
            _skin.push_back(&skin);
        }
    }
    for (const FurnitureData& piece : FurnitureMaster::Instance().All()) {
        if (!piece.IsUnlocked() && !piece.IsGift() && !piece.reward) {
            _furniture.push_back(&piece);
        }
    }
    const int coin = SaveData::Coin();
    const bool shown =
        std::any_of(_skin.begin(), _skin.end(),
                    [&](const SkinData* s) { return SkinInCategory(*s, category) && coin >= s->price; }) ||
        std::any_of(_furniture.begin(), _furniture.end(), [&](const FurnitureData* f) {
            return FurnitureInCategory(*f, category) && coin >= f->price;
        });
    if (Engine::Graphic* image = _image.Get()) {
        image->SetEnabled(shown);
    }
}

bool NotificationIcon::IsShown() const {
    const Engine::Graphic* image = _image.Get();
    return image != nullptr && image->Enabled();
}

} // namespace Velmora::Room
