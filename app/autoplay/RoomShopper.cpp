/*
 * Makes one shop visit, deciding afresh on each Update from what is on screen and sending at most
 * one tap per call. In the room it taps a shop button whose badge shows. On a shop screen it picks
 * a tile, taps the tile's tab if another is selected, and taps the tile itself on a later call.
 * Once bought_ is set, Update only taps close buttons, until none is found and done_ ends the
 * visit.
 */
#include "RoomShopper.h"

#include "engine/core/World.h"
#include "engine/input/ScreenPoints.h"
#include "engine/platform/Trace.h"
#include "engine/ui/RectTransform.h"
#include "game/persistence/SaveData.h"
#include "game/room/NotificationIcon.h"
#include "game/room/SkinShopController.h"

#include <optional>
#include <string>

namespace Velmora::App::Autoplay {
namespace {

using namespace Engine;

// A missing button counts as no badge, so a true answer also means that Update can tap what Find
// returns for it in the same call.
bool BadgeShows(const char* button) {
    GameObject* object = Find(button);
    if (object == nullptr) {
        return false;
    }
    auto* badge = object->GetComponentInChildren<Room::NotificationIcon>();
    return badge != nullptr && badge->IsShown();
}

// Whether the tile's centre lies inside its grid's visible rectangle (the grid scrolls).
bool OnScreen(GameObject& tile) {
    const auto point = ScreenPoints::Resolve(tile);
    Transform* grid = tile.transform().Parent();
    Transform* view = grid != nullptr ? grid->Parent() : nullptr;
    if (!point || view == nullptr) {
        return false;
    }
    auto* rect = view->gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    const auto bottom = ScreenPoints::Resolve(view->gameObject());
    if (!bottom) {
        return false;
    }
    // Within the middle of the view (its centre on screen, canvas height as screen pixels at the
    // reference size): a tile half out of sight is left alone.
    return point->y > bottom->y - rect->Rect().height * 0.35f &&
           point->y < bottom->y + rect->Rect().height * 0.35f;
}

class Shopper final : public RoomShopper {
public:
    void Update(Finger& finger) override {
        auto* shop = World::FindObjectOfType<Room::SkinShopController>();
        if (shop == nullptr) {
            done_ = true;
            return;
        }
        // tries_ counts the calls that get past this point to the room or a shop screen, so after
        // nine of them the visit turns to closing even if no purchase was tapped.
        if (bought_ || tries_ > 8) {
            // Close whichever screen is up, then done.
            if (GameObject* close = Find("SkinCloseButton")) {
                finger.TapObject(*close);
            } else if (GameObject* close2 = Find("FurnitureCloseButton")) {
                finger.TapObject(*close2);
            } else {
                done_ = true;
            }
            return;
        }
        if (Find("RoomUI") != nullptr) {
            ++tries_;
            // tries_ has already been raised, so furniture gets counts 1 to 3; if its badge still
            // shows at 4, the skin shop gets its turn.
            if (BadgeShows("FurnitureButton") && tries_ < 4) {
                finger.TapObject(*Find("FurnitureButton"));
            } else if (BadgeShows("SkinButton")) {
                finger.TapObject(*Find("SkinButton"));
            } else {
                done_ = true;
            }
            return;
        }
        ++tries_;
        // The cheapest affordable coin item of the screen that is up.
        const int coins = SaveData::Coin();
        GameObject* best = nullptr;
        int bestPrice = 0;
        std::string kind;
        std::string name;
        // Each of these is filled on just one of the two screens, so at most one of the tab checks
        // below applies.
        std::optional<bool> maleTab;
        std::optional<FurnitureEnum> slotTab;
        if (Find("SkinScreen") != nullptr) {
            for (const auto* list : {&shop->_maleSkinUIs, &shop->_femaleSkinUIs}) {
                for (const auto& tile : *list) {
                    // Empty tiles and missing data must be ruled out before the price is read.
                    // best is tested because bestPrice starts at 0, which no ordinary price would
                    // beat. With 500 coins and prices 300, 200, 200 and 600, the first 200 wins,
                    // as an equal price does not replace it.
                    if (!tile || tile->Look() != Room::TileLook::ForCoins || !tile->_currentData ||
                        tile->_currentData->price > coins ||
                        (best != nullptr && tile->_currentData->price >= bestPrice)) {
                        continue;
                    }
                    best = &tile->gameObject();
                    bestPrice = tile->_currentData->price;
                    kind = tile->_currentData->IsBoy() ? "boy" : "girl";
                    name = tile->_currentData->name;
                    maleTab = tile->_currentData->IsBoy();
                }
            }
        } else if (Find("FurnitureScreen") != nullptr) {
            for (const auto& tile : shop->_furnitureUIs) {
                if (!tile || tile->Look() != Room::TileLook::ForCoins || !tile->_currentData ||
                    tile->_currentData->price > coins ||
                    (best != nullptr && tile->_currentData->price >= bestPrice)) {
                    continue;
                }
                best = &tile->gameObject();
                bestPrice = tile->_currentData->price;
                kind = FurnitureEnumExtensions::ToStringQuick(tile->_currentData->type);
                name = tile->_currentData->name;
                slotTab = tile->_currentData->type;
            }
        }
        if (best == nullptr) {
            bought_ = true; // nothing to buy here: close
            return;
        }
        // A tab tap leaves bought_ false, so a later call picks again and, with the tab selected,
        // goes on to the tile.
        if (maleTab && *maleTab != shop->IsMaleSelected()) {
            finger.TapObject(*Find(*maleTab ? "MaleSkinButton" : "FemaleSkinButton"));
            return;
        }
        if (slotTab && *slotTab != shop->SelectedFurniture()) {
            finger.TapObject(*Find(FurnitureEnumExtensions::ToStringQuick(*slotTab) + "Tab"));
            return;
        }
        if (!best->ActiveInHierarchy() || !OnScreen(*best)) {
            bought_ = true; // scrolled out of sight: a player would leave it for another visit
            return;
        }
        finger.TapObject(*best);
        // Records the tap, not a confirmed purchase.
        Trace::Write("autoplay", {{"action", "buy"}, {"kind", kind}, {"name", name}, {"price", bestPrice}});
        bought_ = true;
    }
    [[nodiscard]] bool Done() const override { return done_; }

private:
    // Means that choosing is over: also set when no tile qualifies or the chosen one is out of
    // sight.
    bool bought_ = false;
    bool done_ = false;
    int tries_ = 0;
};

} // namespace

std::unique_ptr<RoomShopper> MakeRoomShopper() {
    return std::make_unique<Shopper>();
}

} // namespace Velmora::App::Autoplay
