#include "game/room/RoomScene.h"

#include "tests/game/room/RoomFixture.h"

#include "engine/core/Transform.h"
#include "engine/sdk/ConsentDialog.h"
#include "engine/sdk/Vibrator.h"
#include "game/room/FurnitureDataController.h"
#include "game/room/InteriorPiecesController.h"
#include "game/room/NotificationIcon.h"
#include "game/services/AdManager.h"
#include "game/toolkit/SceneObjectExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora {
namespace {

using Engine::GameObject;
using Engine::Transform;

class RoomSceneTest : public Testing::RoomFixture {
protected:
    // The names of the active children of an object (the pieces a slot shows).
    static std::vector<std::string> ShownChildren(const std::string& path) {
        std::vector<std::string> names;
        GameObject* slot = Engine::World::Find(path);
        if (slot == nullptr) {
            return names;
        }
        for (int i = 0; i < slot->transform().ChildCount(); ++i) {
            GameObject& child = slot->transform().GetChild(i)->gameObject();
            if (child.ActiveSelf()) {
                names.push_back(child.name);
            }
        }
        return names;
    }
    // The chair tab's badge (its screen is hidden until opened).
    static Room::NotificationIcon* ChairBadge() {
        for (auto* icon : Engine::World::FindObjectsOfType<Room::NotificationIcon>(true)) {
            if (icon->_enum == Room::NotificationIconEnum::Chair) {
                return icon;
            }
        }
        return nullptr;
    }
    static bool HasDeep(const std::string& path, const char* part) {
        GameObject* slot = Engine::World::Find(path);
        if (slot == nullptr) {
            return false;
        }
        for (int i = 0; i < slot->transform().ChildCount(); ++i) {
            GameObject& child = slot->transform().GetChild(i)->gameObject();
            if (child.ActiveSelf() && child.transform().FindDeep(part) != nullptr) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(RoomSceneTest, ASlotShowsItsSavedPieceAndFollowsItWithinOneFrame) {
    OpenRoom();
    const std::string table = "Room/RoomModel/TableSlot";
    EXPECT_EQ(ShownChildren(table), std::vector<std::string>{"Table"});
    EXPECT_FALSE(HasDeep(table, "Glass")); // the first look: the little round table

    SaveData::SetFurniture(FurnitureEnum::Table, "03");
    Step();
    EXPECT_EQ(ShownChildren(table), std::vector<std::string>{"Table"});
    EXPECT_TRUE(HasDeep(table, "Glass")) << "the glass table replaces it in the same frame";

    // A saved value whose last two characters name no piece empties the slot.
    SaveData::SetFurniture(FurnitureEnum::Table, "99");
    Step();
    EXPECT_TRUE(ShownChildren(table).empty());
    Step();
    EXPECT_EQ(Engine::World::Find(table)->transform().ChildCount(), 0) << "the old piece is destroyed";
}

TEST_F(RoomSceneTest, PlacingAndRemovingAnInteriorPieceRestoresTheRoom) {
    SaveData::ToggleInterior("01"); // a lamp is already placed
    OpenRoom();
    const std::string pieces = "Room/RoomModel/InteriorPieces";
    const auto before = ShownChildren(pieces);
    EXPECT_EQ(before, std::vector<std::string>{"Lamp"});

    SaveData::ToggleInterior("04"); // as the flower mini-game hands it out
    Step();
    EXPECT_EQ(ShownChildren(pieces), (std::vector<std::string>{"Lamp", "Flower"}));
    SaveData::ToggleInterior("04");
    Step();
    EXPECT_EQ(ShownChildren(pieces), before);

    // Two edits inside one frame that keep the count still change the room.
    SaveData::ToggleInterior("01");
    SaveData::ToggleInterior("06");
    Step();
    EXPECT_EQ(ShownChildren(pieces), std::vector<std::string>{"Sofa"});
}

TEST_F(RoomSceneTest, ABadgeShowsOnlyWhenTheCoinsCoverTheCheapestCoinItemOfItsCategory) {
    // The cheapest chair for coins costs 300 (02); 04 is a video chair, so it never counts.
    struct Case {
        int coins;
        bool chairBadge;
    };
    for (const Case c : {Case{300, true}, Case{299, false}}) {
        NewGame();
        OpenRoom(c.coins);
        TapObject("FurnitureButton");
        Step(2);
        Room::NotificationIcon* icon = ChairBadge();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->IsShown(), c.chairBadge) << c.coins;
        for (const FurnitureData* candidate : icon->_furniture) {
            EXPECT_FALSE(candidate->reward || candidate->IsGift() || candidate->IsUnlocked())
                << candidate->name;
        }
    }
    // Coins alone do not refresh a badge; a change of the owned lists does.
    SaveData::SetCoin(300);
    Step(2);
    Room::NotificationIcon* icon = ChairBadge();
    EXPECT_FALSE(icon->IsShown());
    SaveData::UnlockSkin("girl_05");
    Step(2);
    EXPECT_TRUE(icon->IsShown());
}

TEST_F(RoomSceneTest, TheCrossPromotionBlockFollowsTheScreensAndTheConsentDialog) {
    OpenRoom();
    EXPECT_TRUE(AdManager::IsCrossPromoActive());

    // Shown when the dialog opened: back after it closes.
    Engine::ConsentDialog::Open();
    Step();
    EXPECT_FALSE(AdManager::IsCrossPromoActive());
    Engine::ConsentDialog::Answer(true);
    Step();
    EXPECT_TRUE(AdManager::IsCrossPromoActive());

    // Hidden by the skin screen when the dialog opened: still hidden after it closes.
    const auto vibrations = Engine::Vibrator::History().size();
    TapObject("SkinButton");
    Step();
    EXPECT_TRUE(Shown("SkinScreen"));
    EXPECT_FALSE(Shown("RoomUI"));
    EXPECT_FALSE(AdManager::IsCrossPromoActive());
    EXPECT_EQ(Engine::Vibrator::History().size(), vibrations + 1) << "a medium haptic on opening";
    Engine::ConsentDialog::Open();
    Step();
    Engine::ConsentDialog::Answer(true);
    Step();
    EXPECT_FALSE(AdManager::IsCrossPromoActive());

    TapObject("SkinTapCloseArea");
    Step();
    EXPECT_FALSE(Shown("SkinScreen"));
    EXPECT_TRUE(Shown("RoomUI"));
    EXPECT_TRUE(AdManager::IsCrossPromoActive());

    // The furniture screen hides the couple while it is up.
    TapObject("FurnitureButton");
    Step();
    EXPECT_FALSE(Shown("Room/Boy"));
    EXPECT_FALSE(Shown("Room/Girl"));
    TapObject("FurnitureCloseButton");
    Step();
    EXPECT_TRUE(Shown("Room/Boy"));
    EXPECT_TRUE(Shown("Room/Girl"));

    // Tap to play hides the block and starts the level.
    Tap({540, 960});
    EXPECT_FALSE(AdManager::IsCrossPromoActive());
    StepUntilScene("Kiss");
}

} // namespace
} // namespace Velmora
