/*
 * Drives the room's skin and furniture shop with taps and checks the outcome in the save, on the
 * tiles and in the "shop" and "ad" trace events. Each test opens the room with a chosen number of
 * coins, finds tiles by the name of the data they hold and reads their look. Where a tile is
 * tapped, the engine is stepped before results are read. The lookups go through the controller
 * found in the world, so OpenRoom has to come before them.
 */
#include "tests/game/room/RoomFixture.h"

#include "engine/platform/Trace.h"
#include "game/room/SkinShopController.h"
#include "game/toolkit/LocalizeTextMaster.h"
#include "game/toolkit/SceneObjectExtensions.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora {
namespace {

using Room::TileLook;

// The helpers cache nothing: each call searches the world or the trace afresh. That lets a test
// reopen the room inside a loop and fetch its tile again on each pass.
class ShopTest : public Testing::RoomFixture {
protected:
    static Room::SkinShopController& Shop() {
        auto* shop = Engine::World::FindObjectOfType<Room::SkinShopController>();
        EXPECT_NE(shop, nullptr);
        return *shop;
    }
    // Looks through the male tiles and then the female ones and returns the first match, or null
    // when no tile holds that name. One name is enough because it carries its own prefix, as in
    // girl_03 and boy_03. Tiles that are empty or have no data yet are passed over.
    static Room::SkinImageUI* SkinTile(const std::string& name) {
        for (const auto& list : {Shop()._maleSkinUIs, Shop()._femaleSkinUIs}) {
            for (const auto& tile : list) {
                if (tile && tile->_currentData && tile->_currentData->name == name) {
                    return tile.Get();
                }
            }
        }
        return nullptr;
    }
    // Needs the slot as well as the name, because furniture names repeat between slots: Table and
    // Interior both have an "04".
    static Room::FurnitureImageUI* FurnitureTile(FurnitureEnum slot, const std::string& name) {
        for (const auto& tile : Shop()._furnitureUIs) {
            if (tile && tile->_currentData && tile->_currentData->type == slot &&
                tile->_currentData->name == name) {
                return tile.Get();
            }
        }
        return nullptr;
    }
    // The girls' tiles are used without a tab tap, so only the boys' side needs the second tap and
    // step.
    void OpenSkins(bool boys) {
        TapObject("SkinButton");
        Step();
        if (boys) {
            TapObject("Canvas/SkinScreen/Panel/MaleSkinButton");
            Step();
        }
    }
    // The tab's object name is built from the slot's text plus "Tab". The step between the taps
    // lets the screen open before its tab is looked for.
    void OpenFurniture(FurnitureEnum slot) {
        TapObject("FurnitureButton");
        Step();
        TapObject("Canvas/FurnitureScreen/Panel/" + FurnitureEnumExtensions::ToStringQuick(slot) + "Tab");
        Step();
    }
    // With no shop event it gives an empty text, so a comparison with an action name fails cleanly
    // instead of reading the back of an empty list.
    static std::string LastShopAction() {
        const auto events = Engine::Trace::EventsNamed("shop");
        return events.empty() ? "" : events.back()["action"].get<std::string>();
    }
};

// girl_03 and boy_03 cost 500 coins in the first skin table.
TEST_F(ShopTest, ACoinItemIsBoughtWithExactlyItsPriceAndNotWithOneCoinLess) {
    struct Case {
        int coins;
        bool bought;
    };
    // The two rows sit on either side of the price: 500 - 500 leaves 0 coins, while 499 is one
    // short and must stay 499.
    for (const Case c : {Case{500, true}, Case{499, false}}) {
        NewGame();
        OpenRoom(c.coins);
        OpenSkins(false);
        Room::SkinImageUI* tile = SkinTile("girl_03");
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->Look(), TileLook::ForCoins);
        EXPECT_EQ(tile->priceText->Text(), "500");
        // Compares two truths rather than two colours: the price has the too-dear colour exactly
        // when the purchase is expected to fail.
        EXPECT_EQ(tile->priceText->color == Room::PriceTooDear, !c.bought) << c.coins;
        EXPECT_TRUE(tile->billImage->ActiveInHierarchy());

        TapOn(tile->gameObject());
        Step();
        EXPECT_EQ(SaveData::Coin(), c.bought ? 0 : c.coins);
        EXPECT_EQ(SaveData::IsUnlockedSkin("girl_03"), c.bought);
        EXPECT_EQ(SaveData::GirlSkin(), c.bought ? "girl_03" : "girl_01");
        // The same tile pointer is read before and after the tap, so the tile must refresh in
        // place.
        EXPECT_EQ(tile->Look(), c.bought ? TileLook::Selected : TileLook::ForCoins);
        if (c.bought) {
            EXPECT_EQ(tile->stateText->Text(), LocalizeTextMaster::Get("SKIN_CURRENT"));
            // The skin worn until now is still owned, so its tile goes back to offering a choice.
            EXPECT_EQ(SkinTile("girl_01")->stateText->Text(), LocalizeTextMaster::Get("SKIN_SELECT"));
            const auto buys = Engine::Trace::EventsNamed("shop");
            ASSERT_EQ(buys.size(), 2u); // buy, then wear
            EXPECT_EQ(buys[0]["action"], "buy");
            EXPECT_EQ(buys[0]["price"], 500);
            // The traced coins are the balance after paying, 500 - 500 = 0.
            EXPECT_EQ(buys[0]["coins"], 0);
            EXPECT_EQ(buys[1]["action"], "wear");
        } else {
            // This pass runs after the one that bought, so the list is empty only if the trace
            // started afresh in between.
            EXPECT_TRUE(Engine::Trace::EventsNamed("shop").empty());
        }
    }
}

TEST_F(ShopTest, EveryTileLookOfTheTables) {
    // No screen is opened here: the tiles already carry their looks once the room is open.
    OpenRoom(0);
    struct Case {
        const char* skin;
        TileLook look;
    };
    // With 0 coins boy_03 is still ForCoins: the look tells how an item is obtained, not whether
    // the player can afford it.
    for (const Case c : {Case{"girl_01", TileLook::Selected}, Case{"boy_01", TileLook::Selected},
                         Case{"girl_04", TileLook::Reward}, Case{"girl_05", TileLook::NotForSale},
                         Case{"girl_02", TileLook::NotForSale}, Case{"boy_03", TileLook::ForCoins}}) {
        ASSERT_NE(SkinTile(c.skin), nullptr) << c.skin;
        EXPECT_EQ(SkinTile(c.skin)->Look(), c.look) << c.skin;
    }
    struct Piece {
        FurnitureEnum slot;
        const char* name;
        TileLook look;
    };
    for (const Piece p : {Piece{FurnitureEnum::Table, "01", TileLook::Selected},
                          Piece{FurnitureEnum::Table, "04", TileLook::Reward},
                          Piece{FurnitureEnum::Table, "05", TileLook::ForCoins},
                          Piece{FurnitureEnum::Interior, "04", TileLook::NotForSale}}) {
        ASSERT_NE(FurnitureTile(p.slot, p.name), nullptr) << p.name;
        EXPECT_EQ(FurnitureTile(p.slot, p.name)->Look(), p.look) << p.name;
    }
    // ActiveSelf reads the object's own flag, which does not depend on the closed screen around
    // it.
    EXPECT_FALSE(FurnitureTile(FurnitureEnum::Interior, "04")->billImage->ActiveSelf());
    EXPECT_FALSE(SkinTile("girl_04")->stateText->gameObject().ActiveSelf());
}

TEST_F(ShopTest, AnOwnedInteriorPieceTogglesAndAnOwnedTableStaysSelected) {
    // The lamp takes all 200 coins, so the later taps on it happen with an empty purse.
    OpenRoom(200);
    OpenFurniture(FurnitureEnum::Interior);
    Room::FurnitureImageUI* lamp = FurnitureTile(FurnitureEnum::Interior, "01");
    ASSERT_NE(lamp, nullptr);
    TapOn(lamp->gameObject()); // buying places it at once
    Step();
    EXPECT_EQ(SaveData::Coin(), 0);
    EXPECT_EQ(SaveData::GetInteriorPutData(), std::vector<std::string>{"01"});
    EXPECT_EQ(lamp->Look(), TileLook::Selected);
    EXPECT_EQ(lamp->stateText->Text(), LocalizeTextMaster::Get("SKIN_PLACED"));
    EXPECT_TRUE(Shown("Room/RoomModel/InteriorPieces/Lamp"));
    TapOn(lamp->gameObject());
    Step();
    EXPECT_TRUE(SaveData::GetInteriorPutData().empty());
    EXPECT_EQ(lamp->stateText->Text(), LocalizeTextMaster::Get("SKIN_PLACE"));
    EXPECT_EQ(LastShopAction(), "remove");
    // The piece is owned by now, so it can be placed again with 0 coins.
    TapOn(lamp->gameObject());
    Step();
    EXPECT_EQ(SaveData::GetInteriorPutData(), std::vector<std::string>{"01"});
    EXPECT_EQ(LastShopAction(), "place");

    // The furniture screen is already open, so only the tab is tapped; OpenFurniture would tap the
    // room's button again.
    TapObject("Canvas/FurnitureScreen/Panel/TableTab");
    Step();
    Room::FurnitureImageUI* table = FurnitureTile(FurnitureEnum::Table, "01");
    // One tap would reveal a table that toggles off like the lamp, and the second that the state
    // holds under repeated taps.
    for (int i = 0; i < 2; ++i) {
        TapOn(table->gameObject());
        Step();
        // A table is saved as one full key, while interior pieces are saved as a list of short
        // names such as "01".
        EXPECT_EQ(SaveData::GetFurniture(FurnitureEnum::Table), "furniture_Table01");
        EXPECT_EQ(table->Look(), TileLook::Selected);
    }
}

TEST_F(ShopTest, ARewardedSkinWithNoVideoStaysLockedAndTheCoinsAreUntouched) {
    SetProfile({{"rewarded_ready", false}});
    OpenRoom(900);
    OpenSkins(true);
    Room::SkinImageUI* tile = SkinTile("boy_04");
    ASSERT_NE(tile, nullptr);
    TapOn(tile->gameObject());
    Step(3);
    EXPECT_FALSE(SaveData::IsUnlockedSkin("boy_04"));
    // 900 coins are there to show that a missing video does not fall back to paying.
    EXPECT_EQ(SaveData::Coin(), 900);
    EXPECT_EQ(SaveData::BoySkin(), "boy_01");
    const auto ads = Engine::Trace::EventsNamed("ad");
    ASSERT_FALSE(ads.empty());
    EXPECT_EQ(ads.back()["placement"], "male_skin_in_skin_screen");
    EXPECT_EQ(ads.back()["result"], "not_ready");
}

TEST_F(ShopTest, ARewardedPieceIsUnlockedAndPlacedWhenTheVideoIsWatched) {
    SetProfile({{"rewarded_ready", true}, {"rewarded_watched", true}});
    OpenRoom(0);
    OpenFurniture(FurnitureEnum::Wall);
    TapOn(FurnitureTile(FurnitureEnum::Wall, "04")->gameObject());
    StepSeconds(40); // the stand-in video plays out
    EXPECT_TRUE(SaveData::IsUnlockedFurniture(FurnitureEnum::Wall, "04"));
    EXPECT_EQ(SaveData::GetFurniture(FurnitureEnum::Wall), "furniture_Wall04");
    EXPECT_EQ(SaveData::Coin(), 0);
    // The first shop event is read, since placing the piece may trace more after the unlock.
    EXPECT_EQ(Engine::Trace::EventsNamed("shop").front()["action"], "unlock");
}

} // namespace
} // namespace Velmora
