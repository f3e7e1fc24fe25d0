/*
 * Shows the consent card and passes the player's choice to ConsentDialog. One process-wide
 * reference holds the card's root, and Open, Close and Root all go through it: while it resolves
 * to an object, a further Open changes nothing. The buttons only report the answer and leave the
 * card up, so it goes away when Close is called.
 */
#include "ConsentOverlay.h"

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/sdk/ConsentDialog.h"
#include "engine/sdk/overlay/OverlayKit.h"
#include "engine/sdk/overlay/OverlayTexts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Engine {
namespace {

constexpr Vector2 CardSize{880, 800};

Ref<GameObject>& Current() {
    static Ref<GameObject> root;
    return root;
}

} // namespace

void ConsentOverlay::Open() {
    if (Root() != nullptr) {
        return;
    }
    const OverlayTexts texts = OverlayTexts::Current();
    World::BuildScope scope;
    GameObject& root = OverlayKit::CreateRoot(ObjectName);
    GameObject& card =
        OverlayKit::Panel(root, "ConsentCard", CardSize, {0, 0}, OverlayKit::Cream).gameObject();
    (void)OverlayKit::Icon(card, "ConsentIcon", "Heart", {110, 110}, {0, 295}, OverlayKit::Rose);
    (void)OverlayKit::Text(card, "ConsentTitle", {780, 100}, {0, 185}, texts.consentTitle, 64,
                           OverlayKit::Ink, true);
    (void)OverlayKit::Text(card, "ConsentText", {740, 200}, {0, 30}, texts.consentText, 38,
                           OverlayKit::SoftInk);

    // The two buttons mirror each other around the card's centre: at 340 wide and 190 off centre,
    // each starts 20 units from the middle, which leaves a gap of 40.
    Button& decline = OverlayKit::PillButton(card, DeclineName, {340, 130}, {-190, -240},
                                             texts.consentDecline, OverlayKit::Lavender);
    Button& accept = OverlayKit::PillButton(card, AcceptName, {340, 130}, {190, -240}, texts.consentAccept,
                                            OverlayKit::Mint);
    decline.OnClickAsObservable().Subscribe([] { ConsentDialog::Answer(false); }).AddTo(root);
    accept.OnClickAsObservable().Subscribe([] { ConsentDialog::Answer(true); }).AddTo(root);
    Current() = root;
}

void ConsentOverlay::Close() {
    if (GameObject* root = Root()) {
        World::Destroy(*root);
    }
    // Destruction waits for the end of the frame, so the reference is dropped here. Root() is then
    // null at once, and an Open in the same frame builds a new card instead of returning early.
    Current() = nullptr;
}

GameObject* ConsentOverlay::Root() {
    return Current().Get();
}

void ConsentOverlay::Reset() {
    Current() = nullptr;
}

} // namespace Engine
