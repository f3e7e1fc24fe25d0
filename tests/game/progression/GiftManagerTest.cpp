/*
 * Checks the gift cycle: a gauge that rises per cleared level, a pending skin chosen from an
 * ordered sequence, and the start-up and receive steps that move both on. The number of gifts
 * received sets the size of the gauge step, so later gifts take more levels. Gauge, count, pending
 * skin and unlocked skins live in SaveData, which GiftManager reads and writes, so each test
 * prepares the save first and inspects it afterwards.
 */
#include "game/progression/GiftManager.h"

#include "tests/support/GameTest.h"

#include "game/persistence/SaveData.h"
#include "game/room/SkinMaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Velmora {
namespace {

class GiftManagerTest : public Testing::GameTest {};

TEST_F(GiftManagerTest, AdditionDependsOnGiftsReceived) {
    // The step shrinks every two gifts and then stays: 0.25 for 0 and 1, 0.2 for 2 and 3, 0.1667
    // from 4 on. The comparison is exact, so a step computed as 1/6 would not match 0.1667.
    const std::pair<int, float> cases[] = {{0, 0.25f}, {1, 0.25f},   {2, 0.2f},
                                           {3, 0.2f},  {4, 0.1667f}, {9, 0.1667f}};
    for (const auto& [received, addition] : cases) {
        SCOPED_TRACE(received);
        SaveData::SetGiftGetCount(received);
        EXPECT_EQ(GiftManager::GetGiftGaugeAddition(), addition);
    }
}

TEST_F(GiftManagerTest, GaugeFillsInTheTableStepsAndCapsAtOne) {
    struct Case {
        int received;
        int levelsToFull;
    };
    for (const Case c : {Case{0, 4}, Case{2, 5}, Case{5, 6}}) {
        SCOPED_TRACE(c.received);
        SaveData::SetGiftGauge(0.0f);
        SaveData::SetGiftGetCount(c.received);
        int levels = 0;
        // The limit of 10 ends the loop if the gauge stops rising. At 0.1667 a level, five levels
        // give 0.8335 and the sixth 1.0002, which is stored as 1.
        while (GiftManager::GiftGauge() < 1.0f && levels < 10) {
            GiftManager::IncreaseGiftGauge();
            ++levels;
        }
        EXPECT_EQ(levels, c.levelsToFull);
        GiftManager::IncreaseGiftGauge();
        EXPECT_EQ(GiftManager::GiftGauge(), 1.0f);
    }
}

TEST_F(GiftManagerTest, NextGiftSkinRotatesPastThePreviousAndSkipsOwnedSkins) {
    const std::vector<std::string> gifts{"A", "B", "C"};
    std::set<std::string> owned;
    // The set is captured by reference, so each insert below changes what the next lookup sees.
    const auto isOwned = [&owned](const std::string& skin) {
        return owned.count(skin) > 0;
    };
    EXPECT_EQ(GiftManager::GetNextGiftSkin("", gifts, isOwned), "A");
    owned.insert("A"); // A received
    EXPECT_EQ(GiftManager::GetNextGiftSkin("A", gifts, isOwned), "B");
    EXPECT_EQ(GiftManager::GetNextGiftSkin("B", gifts, isOwned), "C"); // B skipped
    owned.insert("C");                                                 // C received: wraps around to B
    EXPECT_EQ(GiftManager::GetNextGiftSkin("C", gifts, isOwned), "B");
    EXPECT_EQ(GiftManager::GetNextGiftSkin("Z", gifts, isOwned), "B"); // unknown previous: from the start
    EXPECT_EQ(GiftManager::GetNextGiftSkin("", gifts, isOwned), "A");  // the first one, owned or not
    owned.insert("B");
    EXPECT_EQ(GiftManager::GetNextGiftSkin("C", gifts, isOwned), "");
    // With every gift owned the answer is empty even without a previous skin, so the rule that
    // returns the first gift, owned or not, holds just while some gift is left.
    EXPECT_EQ(GiftManager::GetNextGiftSkin("", gifts, isOwned), "");
}

TEST_F(GiftManagerTest, ThePendingGiftDoesNotDependOnTheOrderOfTheStartUpHooks) {
    const std::string first = GiftManager::GetNextGiftSkin("");
    ASSERT_FALSE(first.empty());
    struct Case {
        const char* name;
        bool readFirst;  // another hook reads the gift skin before the gift rules start
        bool emptySaved; // a save from a build that stored "" that way
    } cases[] = {{"rules first", false, false}, {"read first", true, false}, {"saved empty", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        // Without a source, a save with no stored gift skin reads as empty. That early read must
        // not fix the empty value as the pending gift, since Initialize still has to end with the
        // first one.
        SaveData::SetGiftSkinSource(nullptr);
        if (c.readFirst) {
            EXPECT_EQ(SaveData::GiftSkin(), "");
        }
        if (c.emptySaved) {
            SaveData::SetGiftSkin("");
        }
        GiftManager::Initialize();
        EXPECT_EQ(SaveData::GiftSkin(), first);
    }
}

TEST_F(GiftManagerTest, AFullGaugeAtStartUpIsSkippedAndThePendingSkinMovesOn) {
    const std::vector<std::string> gifts = GiftManager::GiftSequence();
    ASSERT_GE(gifts.size(), 2u);
    GiftManager::Initialize();
    EXPECT_EQ(SaveData::GiftSkin(), gifts[0]) << "a fresh save's pending gift is the first of the sequence";

    // A gauge already full at start-up is emptied and its skin passed over without being unlocked,
    // so the pending gift goes from the first to the second of the sequence.
    SaveData::SetGiftGauge(1.0f);
    GiftManager::Initialize();
    EXPECT_EQ(SaveData::GiftGauge(), 0.0f);
    EXPECT_EQ(SaveData::GiftSkin(), gifts[1]);
    EXPECT_FALSE(SaveData::IsUnlockedSkin(gifts[0]));

    SaveData::SetGiftGauge(0.5f);
    GiftManager::Initialize(); // a gauge below 1 is kept
    EXPECT_EQ(SaveData::GiftGauge(), 0.5f);
}

TEST_F(GiftManagerTest, ReceivingAGiftUnlocksAndWearsItAndCountsIt) {
    GiftManager::Initialize();
    const std::vector<std::string> gifts = GiftManager::GiftSequence();
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        SCOPED_TRACE(gifts[i]);
        ASSERT_EQ(SaveData::GiftSkin(), gifts[i]);
        // Fetched before ReceiveGift, because that call moves the pending gift on and this lookup
        // would then describe the next skin, or be null after the last.
        const SkinData* skin = GiftManager::GiftSkinData();
        ASSERT_NE(skin, nullptr);
        // Filled by hand so that the reset to 0 below is a visible change.
        SaveData::SetGiftGauge(1.0f);
        GiftManager::ReceiveGift();
        EXPECT_TRUE(SaveData::IsUnlockedSkin(gifts[i]));
        EXPECT_EQ(skin->IsBoy() ? SaveData::BoySkin() : SaveData::GirlSkin(), gifts[i]);
        EXPECT_EQ(SaveData::GiftGetCount(), static_cast<int>(i) + 1);
        EXPECT_EQ(SaveData::GiftGauge(), 0.0f);
    }
    // Every gift owned: nothing is pending any more.
    EXPECT_EQ(SaveData::GiftSkin(), "");
    EXPECT_EQ(GiftManager::GiftSkinData(), nullptr);
}

TEST_F(GiftManagerTest, SequenceFollowsTheGiftOrderOfTheSkinTable) {
    const std::vector<std::string> gifts = GiftManager::GiftSequence();
    // Starting from 0 with a strict comparison means every gift order must be positive and no two
    // gifts may share one.
    int previous = 0;
    for (const std::string& name : gifts) {
        const SkinData* skin = SkinMasterPack::Get().Get(name);
        ASSERT_NE(skin, nullptr) << name;
        EXPECT_GT(skin->giftOrder, previous) << name;
        previous = skin->giftOrder;
    }
    // The other direction: each skin marked as a gift appears exactly once in the sequence, and
    // other skins are absent.
    for (const SkinData& skin : SkinMasterPack::Get().All()) {
        EXPECT_EQ(std::count(gifts.begin(), gifts.end(), skin.name), skin.IsGift() ? 1 : 0) << skin.name;
    }
}

} // namespace
} // namespace Velmora
