#pragma once
// A reply button: a label with the reply, and two marks shown once the reply is judged.
//
//   button.SetMessage("TALK_1_REPLY_A"); button.ResetResult(); button.SetInteractable(true);
//   button.OnClickAsObservable().Subscribe([this] { SendMessage(0); }).AddTo(*this);
//   button.SetResult(true);   // shows `good`, hides `bad`
//
// A click sounds ReplyCue (a reply sent) instead of the tap every other button makes.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <string>
#include <vector>

namespace Velmora::Game {

class MessageButton : public Engine::Component {
public:
    static constexpr const char* ReplyCue = "send";

    // Content.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Label> label;
    Engine::Ref<Engine::GameObject> good; // e.g. a check mark
    Engine::Ref<Engine::GameObject> bad;  // e.g. a cross
    // Above 0: a reply too long for the label's rectangle at this size is set smaller, down to
    // minFontSize, so long translations stay whole on the button.
    float maxFontSize = 0.0f;
    float minFontSize = 28.0f;

    void Start() override;

    // Shows or hides the button's whole object.
    void SetActive(bool active);
    void SetInteractable(bool interactable);
    void SetMessage(const std::string& messageKey);
    void SetResult(bool isGood);
    void ResetResult();

    // Every click on the button; empty when the content gave no button.
    [[nodiscard]] Engine::Observable<Engine::Unit> OnClickAsObservable() const;

    // A reply turn on a row of buttons: `choices` on the first ones (the others hidden), unmarked
    // and tappable. Empty handles are passed over.
    static void OfferChoices(const std::vector<Engine::Ref<MessageButton>>& buttons,
                             const std::vector<std::string>& choices);
    // Choice `index` taken: the chosen button is marked right exactly when `right`, every other
    // one the opposite, and all are locked.
    static void MarkChoice(const std::vector<Engine::Ref<MessageButton>>& buttons, int index, bool right);

private:
    void FitLabel();
};

} // namespace Velmora::Game
