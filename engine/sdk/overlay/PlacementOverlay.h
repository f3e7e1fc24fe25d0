#pragma once
// PlacementOverlay: the stand-in ads layer's banner and cross-promotion block, drawn where the
// game puts them so a person at the window sees what the game asked for. AdsMediation refreshes
// it whenever either is shown or hidden; nothing else needs to call it.
//
// One root canvas (ObjectName) just under the ad overlay, in the scene that survives loads:
//   - the banner (BannerName): a "TEST BANNER" strip along the bottom edge;
//   - the block (CrossPromoName): a "TEST PROMO" card whose lower-left corner sits at the block's
//     horizontal and vertical percentages of the screen, its width that percentage of the screen
//     width, its height that percentage of the screen width too (a near-square medium rectangle).
// Neither takes the pointer: taps go through to the game, as the stand-in has nothing to open.

#include "engine/core/GameObject.h"

namespace Engine {

class PlacementOverlay {
public:
    static constexpr const char* ObjectName = "AdPlacements";
    static constexpr const char* BannerName = "AdBanner";
    static constexpr const char* CrossPromoName = "CrossPromoBlock";

    // Brings the overlay in line with AdsMediation's banner and block (built on first need).
    static void Refresh();
    // The root while it exists.
    [[nodiscard]] static GameObject* Root();

    // Forgets the overlay (part of AdsMediation::Reset, after the world is torn down).
    static void Reset();
};

} // namespace Engine
