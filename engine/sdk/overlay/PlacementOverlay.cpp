/*
 * Mirrors the banner and cross-promotion state of AdsMediation on one canvas. Refresh reads both
 * states, builds the canvas when something first has to show, then positions and toggles its two
 * children. Hiding only deactivates them, so the same objects are reused by later calls until the
 * root is gone. Refresh also tells the interface how much height the banner takes.
 */
#include "PlacementOverlay.h"

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/overlay/OverlayKit.h"
#include "engine/sdk/overlay/OverlayTexts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

namespace Engine {
namespace {

constexpr float BannerHeight = 110.0f; // canvas units, about 50 points on a phone
// Refresh counts this margin on both sides of the banner, so the reserved height is 110 + 2 * 8 =
// 126 units.
constexpr float BannerMargin = 8.0f;   // above the safe area's bottom, and kept free above it

Ref<GameObject>& RootRef() {
    static Ref<GameObject> root;
    return root;
}

// Both captions are read from OverlayTexts here, so a provider set later does not change a root
// that already exists.
GameObject& Build() {
    GameObject& root = Ui::CreateCanvas(PlacementOverlay::ObjectName);
    auto* canvas = root.GetComponent<Canvas>();
    // One below the OverlayKit roots, so a full-screen overlay and its backdrop cover the
    // placements.
    canvas->sortingOrder = OverlayKit::SortingOrder - 1;
    // The block is placed in fractions of the whole screen; the banner finds the safe area itself.
    canvas->keepClearOfSafeArea = false;
    canvas->keepClearOfBanner = false;
    World::DontDestroyOnLoad(root);

    Image& banner = OverlayKit::Panel(root, PlacementOverlay::BannerName, {1040, BannerHeight}, {0, 0},
                                      OverlayKit::Cream, false);
    auto* rect = banner.GetComponent<RectTransform>();
    // Anchor and pivot both sit at the bottom centre, so the anchored y is the distance from the
    // screen's bottom edge to the banner's lower edge.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
    rect->pivot = {0.5f, 0.0f};
    rect->SetAnchoredPosition({0, BannerMargin});
    (void)OverlayKit::Text(banner.gameObject(), "Caption", {1000, BannerHeight}, {0, 0},
                           OverlayTexts::Current().banner, 40, OverlayKit::SoftInk, true);

    // The 100 x 100 size is provisional: PlaceBlock sets the real rectangle before Refresh
    // activates the block.
    Image& block =
        OverlayKit::Panel(root, PlacementOverlay::CrossPromoName, {100, 100}, {0, 0}, OverlayKit::Lavender);
    (void)OverlayKit::Text(block.gameObject(), "Caption", {240, 80}, {0, 0},
                           OverlayTexts::Current().crossPromo, 34, OverlayKit::Ink, true);
    // Panel leaves the raycast setting alone, so it is switched off here to let taps through. Both
    // start inactive, and Refresh decides which to show.
    for (Image* image : {&banner, &block}) {
        image->raycastTarget = false;
        image->gameObject().SetActive(false);
    }
    RootRef() = root;
    return root;
}

void PlaceBlock(GameObject& block, const AdsMediation::CrossPromoBlock& p) {
    auto* rect = block.GetComponent<RectTransform>();
    // The check avoids a division by zero when the screen has no height yet; a 9:16 portrait shape
    // is assumed then.
    const float screenAspect =
        Screen::Height() > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height())
                             : 9.0f / 16.0f;
    const Vector2 corner{p.horizontal / 100.0f, p.vertical / 100.0f};
    // Both sides are fractions of the screen width; anchors take fractions of each axis.
    rect->anchorMin = corner;
    // The aspect turns a fraction of the width into a fraction of the height. On 1080 x 1920 the
    // aspect is 0.5625, so a block of 40 by 40 spans 0.4 of the width and 0.225 of the height, 432
    // pixels each way.
    rect->anchorMax = corner + Vector2{p.width / 100.0f, p.height / 100.0f * screenAspect};
    rect->pivot = {0, 0};
    // With no extra size and no offset, the rectangle is exactly the box between the anchors.
    rect->sizeDelta = {0, 0};
    rect->SetAnchoredPosition({0, 0});
    block.transform().SetLocalEulerAngles({0, 0, p.rotation});
}

} // namespace

void PlacementOverlay::Refresh() {
    const bool banner = AdsMediation::IsBannerShown();
    const auto block = AdsMediation::CrossPromoShown();
    GameObject* root = Root();
    if (root == nullptr) {
        if (!banner && !block) {
            return;
        }
        root = &Build();
    }
    if (Transform* b = root->transform().Find(BannerName)) {
        b->gameObject().SetActive(banner);
        const float scale = root->GetComponent<Canvas>()->ScaleFactor();
        // The safe area is divided by the canvas scale to get canvas units: an inset of 68 at
        // scale 2 puts the banner at 34 + 8 = 42. This is redone on each Refresh, as the values
        // may differ from those at build time.
        b->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition(
            {0, Screen::SafeArea().y / scale + BannerMargin});
    }
    // Every other canvas keeps its bottom controls above the strip while the banner shows.
    Ui::SetBannerHeight(banner ? BannerHeight + 2 * BannerMargin : 0.0f);
    if (Transform* c = root->transform().Find(CrossPromoName)) {
        // Without a block there is nothing to place, so the old rectangle stays and the object is
        // just hidden.
        if (block) {
            PlaceBlock(c->gameObject(), *block);
        }
        c->gameObject().SetActive(block.has_value());
    }
}

GameObject* PlacementOverlay::Root() {
    return RootRef().Get();
}

void PlacementOverlay::Reset() {
    RootRef() = {};
}

} // namespace Engine
