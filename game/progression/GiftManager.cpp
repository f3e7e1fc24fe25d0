/*
 * Keeps the gift gauge and the pending gift skin moving together, with all saved state held in
 * SaveData. IncreaseGiftGauge adds a step to the gauge; claiming and skipping both end in
 * ResetGift, which empties it and chooses the next skin. That choice is made by GetNextGiftSkin,
 * which walks the sequence built from the skin table and passes over owned skins.
 */
#include "GiftManager.h"

#include "game/persistence/SaveData.h"
#include "game/room/SkinMaster.h"

#include <algorithm>

namespace Velmora {

void GiftManager::Initialize() {
    SaveData::SetGiftSkinSource([](const std::string& previous) { return GetNextGiftSkin(previous); });
    // An empty pending gift means none is left to offer; one stored by an older build before the
    // rules were set is put right here (when every gift skin is owned this stays empty).
    if (SaveData::GiftSkin().empty()) {
        SaveData::SetGiftSkin(GetNextGiftSkin(""));
    }
    if (SaveData::GiftGauge() >= 1.0f) {
        ResetGift();
    }
}

float GiftManager::GiftGauge() {
    return SaveData::GiftGauge();
}

float GiftManager::GetGiftGaugeAddition() {
    const int last = static_cast<int>(GiftGaugeAdditions.size()) - 1;
    // The count is clamped to the table: 0 gifts reads 0.25, 2 gifts 0.2, and 7 gifts the last
    // entry, 0.1667.
    return GiftGaugeAdditions[static_cast<std::size_t>(std::clamp(SaveData::GiftGetCount(), 0, last))];
}

void GiftManager::IncreaseGiftGauge() {
    SaveData::SetGiftGauge(SaveData::GiftGauge() + GetGiftGaugeAddition());
}

void GiftManager::ResetGift() {
    SaveData::SetGiftGauge(0.0f);
    SaveData::SetGiftSkin(GetNextGiftSkin(SaveData::GiftSkin()));
}

void GiftManager::ReceiveGift() {
    if (const SkinData* skin = GiftSkinData()) {
        // Unlocked before ResetGift runs: the search there skips owned skins and comes back to the
        // pending one last, so a final gift that was still locked would be offered again.
        SaveData::UnlockSkin(skin->name);
        SaveData::SetGiftGetCount(SaveData::GiftGetCount() + 1);
        if (skin->IsBoy()) {
            SaveData::SetBoySkin(skin->name);
        } else if (skin->IsGirl()) {
            SaveData::SetGirlSkin(skin->name);
        }
    }
    ResetGift();
}

const SkinData* GiftManager::GiftSkinData() {
    return SkinMasterPack::Get().Get(SaveData::GiftSkin());
}

std::vector<std::string> GiftManager::GiftSequence() {
    std::vector<const SkinData*> gifts;
    for (const SkinData& skin : SkinMasterPack::Get().All()) {
        if (skin.IsGift()) {
            gifts.push_back(&skin);
        }
    }
    std::stable_sort(gifts.begin(), gifts.end(),
                     [](const SkinData* a, const SkinData* b) { return a->giftOrder < b->giftOrder; });
    std::vector<std::string> names;
    names.reserve(gifts.size());
    for (const SkinData* skin : gifts) {
        names.push_back(skin->name);
    }
    return names;
}

std::string GiftManager::GetNextGiftSkin(const std::string& prev) {
    return GetNextGiftSkin(prev, GiftSequence(),
                           [](const std::string& skin) { return SaveData::IsUnlockedSkin(skin); });
}

std::string GiftManager::GetNextGiftSkin(const std::string& prev, const std::vector<std::string>& sequence,
                                         const std::function<bool(const std::string&)>& owned) {
    // Also true for an empty sequence, which keeps front() below from being called on nothing.
    if (std::all_of(sequence.begin(), sequence.end(), owned)) {
        return "";
    }
    if (prev.empty()) {
        return sequence.front();
    }
    // Rotated to start just after the first `prev`: the rest, then the start up to `prev`.
    std::vector<std::string> rotated = sequence;
    if (const auto at = std::find(rotated.begin(), rotated.end(), prev); at != rotated.end()) {
        // With A, B, C and `prev` B the order becomes C, A, B, so an owned C leads on to A, and B
        // itself is tried last. A `prev` that is not in the sequence leaves the order alone.
        std::rotate(rotated.begin(), at + 1, rotated.end());
    }
    const auto next = std::find_if_not(rotated.begin(), rotated.end(), owned);
    return next == rotated.end() ? "" : *next;
}

} // namespace Velmora
