#pragma once
// Stand-in for the consent dialog. When consent rules apply (SdkProfile::consentApplies) the
// services kit opens it once it is initialised; the player's answer is SdkProfile::
// analyticsConsent, given after AnswerSeconds of game time (or at once through Answer).
//
//   ConsentDialog::OnClosed().Subscribe([] { if (!ConsentDialog::HasAnalyticsConsent()) ... });
//
// Writes `consent_opened` and `consent_closed {analytics}` to the trace.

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
