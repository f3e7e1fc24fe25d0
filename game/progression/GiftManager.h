#pragma once
// Bookkeeping of the gift gauge: each cleared level adds a fraction that depends on how many
// gifts have been received; a full gauge (1) sends the flow to the "Gift" scene. Each fill
// belongs to a pending gift skin (SaveData::GiftSkin); taking or skipping it moves on to the next
// skin of the gift sequence.
//
//   GiftManager::IncreaseGiftGauge();           // the result screen, once per cleared level
//   GiftManager::ReceiveGift();                 // claimed: unlocked and worn, next pending skin
//   GiftManager::ResetGift();                   // skipped: gauge 0, next pending skin
//
// The gift sequence is the current skin table's skins with a gift order above 0, by gift order
// (equal orders keep their table order).

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Velmora {

struct SkinData;

class GiftManager {
public:
    // Per cleared level, by gifts received (the last entry serves 4 and more). Six additions of
    // 0.1667 reach 1, which 1/6 in floats would not.
    static constexpr std::array<float, 5> GiftGaugeAdditions{0.25f, 0.25f, 0.2f, 0.2f, 0.1667f};

    // Start-up hook: hands SaveData the pending-skin rule, and skips a gift that was due but not
    // taken before the application ended (a full gauge is reset).
    static void Initialize();

    [[nodiscard]] static float GiftGauge();
    [[nodiscard]] static float GetGiftGaugeAddition();
    // Adds GetGiftGaugeAddition; the saved setter caps at 1.
    static void IncreaseGiftGauge();
    // Gauge 0 and the pending skin moves on (GetNextGiftSkin of the current one).
    static void ResetGift();
    // The pending skin is unlocked and worn, one more gift is counted, then ResetGift.
    static void ReceiveGift();
    // The pending skin in the current skin table; nullptr when no gift is pending.
    [[nodiscard]] static const SkinData* GiftSkinData();
    // Names of the gift skins in gift order.
    [[nodiscard]] static std::vector<std::string> GiftSequence();

    // The skin after `prev` in the gift sequence that is not owned yet; the first skin of the
    // sequence when `prev` is empty; "" when every gift skin is owned.
    [[nodiscard]] static std::string GetNextGiftSkin(const std::string& prev);
    // The same rule over an explicit sequence and ownership test.
    [[nodiscard]] static std::string GetNextGiftSkin(const std::string& prev,
                                                     const std::vector<std::string>& sequence,
                                                     const std::function<bool(const std::string&)>& owned);
};

} // namespace Velmora
