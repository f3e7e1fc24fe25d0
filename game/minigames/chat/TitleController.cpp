/*
 * Puts a translated title on a label and shrinks its font until the text fits.
 */
#include "TitleController.h"

#include "game/toolkit/LocalizeTextMaster.h"

namespace Velmora::Game::Chat {

void TitleController::SetTitle(const std::string& titleKey) {
    if (!label) {
        return;
    }
    // A long translation shrinks to stay on the card's one line.
    if (fontSize_ <= 0.0f) {
        fontSize_ = label->fontSize;
    }
    // Starting from the authored size each time keeps one long title from shrinking the next.
    label->fontSize = fontSize_;
    label->SetText(LocalizeTextMaster::Get(titleKey));
    const float width = label->rectTransform().Rect().width;
    // A size of 29 can still step to 27, as the floor is tested before the step.
    while (!label->wrap && label->fontSize > 28.0f && label->PreferredWidth() > width) {
        label->fontSize -= 2.0f;
    }
}

void TitleController::Hide() {
    if (animator) {
        animator->SetTrigger("hide");
    }
}

} // namespace Velmora::Game::Chat
