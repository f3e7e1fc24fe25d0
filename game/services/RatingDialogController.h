#pragma once
// The in-game rating prompt's logic (one persistent instance across scene loads).
//
//   RatingDialogController::Show();          // the flow, when the rating level is due
//   RatingDialogController::Answer(true);    // tests and the bot: as if Yes was tapped
//
// Yes opens the store's review page (NativeUtils::OpenReview), sets SaveData::HasReviewed and
// hides the dialog; No only hides it. Showing writes `rating_dialog {action:"shown"}` to the
// trace, answering `rating_dialog {action:"yes"|"no"}`.
//
// The first instance created survives scene loads and hides itself; a later one destroys its own
// object. The content puts the component on a root object (the dialog's panel).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Velmora {

class RatingDialogController : public Engine::Component {
public:
    // The buttons' objects; the look wires their presses to OnYes and OnNo.
    Engine::Ref<Engine::GameObject> yesButton;
    Engine::Ref<Engine::GameObject> noButton;

    // The registered instance, else the first one found in the loaded scenes (inactive too).
    [[nodiscard]] static RatingDialogController* Instance();
    // Activate or deactivate the dialog's object; nothing when there is no instance.
    static void Show();
    static void Hide();
    // An instance exists and its object is active.
    [[nodiscard]] static bool IsActive();
    // Answers the shown dialog as the player would; nothing when it is not showing.
    static void Answer(bool yes);

    void OnYes();
    void OnNo();

    void Awake() override;
    void OnDestroy() override;

    static void Reset();
};

} // namespace Velmora
