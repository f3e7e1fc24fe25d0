/*
 * Puts reply texts on a button, shrinks them to fit the label, and shows one of two marks once a
 * reply is judged. OfferChoices and MarkChoice run the single-button setters over a whole row: the
 * first sets the texts, clears the marks and unlocks, the second marks and locks until the next
 * offer.
 */
#include "MessageButton.h"

#include "game/toolkit/LocalizeTextMaster.h"
#include "game/toolkit/UiObjects.h"

namespace Velmora::Game {
namespace {

using UiObjects::Show;

} // namespace

void MessageButton::Start() {
    // A cue already set on the button is kept; ReplyCue only fills an empty one.
    if (button && button->clickCue.empty()) {
        button->clickCue = ReplyCue;
    }
}

void MessageButton::SetActive(bool active) {
    gameObject().SetActive(active);
}

void MessageButton::SetInteractable(bool interactable) {
    if (button) {
        button->interactable = interactable;
    }
}

void MessageButton::SetMessage(const std::string& messageKey) {
    if (label) {
        label->SetText(messageKey.empty() ? std::string() : LocalizeTextMaster::Get(messageKey));
        FitLabel();
    }
}

void MessageButton::FitLabel() {
    Engine::Label* text = label.Get();
    if (text == nullptr || maxFontSize <= 0.0f) {
        return;
    }
    const Engine::UiRect box = text->rectTransform().Rect();
    // Starts from the largest size on every call, so a short text after a long one grows back.
    // With sizes 36 and 28 it tries 36, 34, 32, 30 and 28, then stops even if the text is still
    // too big.
    text->fontSize = maxFontSize;
    while (text->fontSize > minFontSize &&
           (text->PreferredHeight() > box.height || text->Layout().width > box.width)) {
        text->fontSize -= 2.0f;
    }
}

void MessageButton::SetResult(bool isGood) {
    Show(good.Get(), isGood);
    Show(bad.Get(), !isGood);
}

void MessageButton::ResetResult() {
    Show(good.Get(), false);
    Show(bad.Get(), false);
}

Engine::Observable<Engine::Unit> MessageButton::OnClickAsObservable() const {
    if (!button) {
        return {};
    }
    return button->OnClickAsObservable();
}

void MessageButton::OfferChoices(const std::vector<Engine::Ref<MessageButton>>& buttons,
                                 const std::vector<std::string>& choices) {
    for (std::size_t j = 0; j < buttons.size(); ++j) {
        MessageButton* button = buttons[j].Get();
        if (button == nullptr) {
            continue;
        }
        // With three buttons and two choices the third is hidden and its text emptied; choices
        // beyond the last button are dropped.
        button->SetActive(j < choices.size());
        button->SetMessage(j < choices.size() ? choices[j] : std::string());
        button->ResetResult();
        button->SetInteractable(true);
    }
}

void MessageButton::MarkChoice(const std::vector<Engine::Ref<MessageButton>>& buttons, int index,
                               bool right) {
    for (std::size_t j = 0; j < buttons.size(); ++j) {
        MessageButton* button = buttons[j].Get();
        if (button == nullptr) {
            continue;
        }
        const bool chosen = static_cast<int>(j) == index;
        // With three buttons and index 1, a right choice marks them bad, good, bad; a wrong one
        // marks them good, bad, good.
        button->SetResult(right ? chosen : !chosen);
        button->SetInteractable(false);
    }
}

} // namespace Velmora::Game
