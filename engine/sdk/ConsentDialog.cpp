/*
 * Models a consent dialog as an open flag, a stored answer and two event streams. Open shows the
 * overlay and notifies subscribers; the answer then comes from Answer or, in a non-interactive
 * run, from the profile after AnswerSeconds. Both routes end in Close, which acts only on an open
 * dialog, so the first answer wins.
 */
#include "ConsentDialog.h"

#include "engine/async/Routines.h"
#include "engine/platform/Trace.h"
#include "engine/rx/Subject.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/ServicesKit.h"
#include "engine/sdk/overlay/ConsentOverlay.h"

#include <memory>

namespace Engine {
namespace {

struct ConsentState {
    bool open = false;
    // Consent reads as given until a dialog is answered otherwise.
    bool analyticsConsent = true;
    // Counts openings, so an automatic answer meant for an earlier opening does nothing.
    int session = 0;
    Subject<Unit> opened;
    Subject<Unit> closed;
};

std::unique_ptr<ConsentState>& State() {
    static auto state = std::make_unique<ConsentState>();
    return state;
}

int& Generation() {
    static int generation = 0;
    return generation;
}

// `by`: "player" (a tap, or Answer called for the player) or "timer" (the profile's answer).
void Close(bool analyticsConsent, const char* by) {
    ConsentState& state = *State();
    if (!state.open) {
        return;
    }
    // State is updated before `closed` fires, so a subscriber reads the new answer and may open
    // the dialog again.
    state.open = false;
    state.analyticsConsent = analyticsConsent;
    ConsentOverlay::Close();
    Trace::Write("consent_closed", {{"analytics", analyticsConsent}, {"by", by}});
    state.closed.OnNext();
}

} // namespace

bool ConsentDialog::ConsentRulesApply() {
    return Sdk::Profile().consentApplies;
}

bool ConsentDialog::HasAnalyticsConsent() {
    ServicesKit::Start();
    return State()->analyticsConsent;
}

void ConsentDialog::Open() {
    ServicesKit::Start();
    ConsentState& state = *State();
    if (state.open) {
        return;
    }
    state.open = true;
    const int session = ++state.session;
    Trace::Write("consent_opened");
    ConsentOverlay::Open();
    // A subscriber may answer right here; the timer set below then finds the dialog closed and
    // does nothing.
    state.opened.OnNext();
    // A player at the screen answers with a tap; without one the profile answers.
    if (Sdk::Interactive()) {
        return;
    }
    (void)Routines::DelayCall(AnswerSeconds, [generation = Generation(), session] {
        // The session alone is not enough: it restarts after Reset, so a new opening can be
        // session 1 again, and only the generation tells the two apart.
        if (generation == Generation() && State()->open && State()->session == session) {
            Close(Sdk::Profile().analyticsConsent, "timer");
        }
    });
}

bool ConsentDialog::IsOpen() {
    ServicesKit::Start();
    return State()->open;
}

void ConsentDialog::Answer(bool analyticsConsent) {
    Close(analyticsConsent, "player");
}

Observable<Unit> ConsentDialog::OnOpened() {
    ServicesKit::Start();
    return State()->opened.AsObservable();
}

Observable<Unit> ConsentDialog::OnClosed() {
    ServicesKit::Start();
    return State()->closed.AsObservable();
}

void ConsentDialog::Reset() {
    ++Generation();
    State() = std::make_unique<ConsentState>();
    ConsentOverlay::Reset();
}

} // namespace Engine
