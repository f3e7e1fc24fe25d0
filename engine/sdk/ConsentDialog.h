#pragma once
// Stand-in for the consent dialog. When consent rules apply (SdkProfile::consentApplies) the
// services kit opens it once it is initialised. While open it is a card over the game (see
// engine/sdk/overlay/ConsentOverlay.h) whose Accept and Decline buttons answer it. Without a
// player at the screen (not Sdk::Interactive: tests, scenarios, bots) it also answers itself with
// SdkProfile::analyticsConsent after AnswerSeconds of game time unless answered first; in
// interactive runs it waits for the tap. Answer closes it at once, as a tap does.
//
//   ConsentDialog::OnClosed().Subscribe([] { if (!ConsentDialog::HasAnalyticsConsent()) ... });
//
// Writes `consent_opened` and `consent_closed {analytics, by}` (by "player" or "timer") to the
// trace.

#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"

namespace Engine {

class ConsentDialog {
public:
    static constexpr float AnswerSeconds = 1.0f;

    [[nodiscard]] static bool ConsentRulesApply();
    // The answer given; true until a dialog has been answered without consent.
    [[nodiscard]] static bool HasAnalyticsConsent();

    // Opens the dialog (the settings window may do so again later). Nothing if already open.
    static void Open();
    [[nodiscard]] static bool IsOpen();
    // Closes the open dialog with this answer; nothing when it is not open.
    static void Answer(bool analyticsConsent);

    [[nodiscard]] static Observable<Unit> OnOpened();
    [[nodiscard]] static Observable<Unit> OnClosed();

    static void Reset();
};

} // namespace Engine
