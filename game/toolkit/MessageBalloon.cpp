/*
 * Puts localized text in a label and keeps the balloon around it within a width limit. From Start
 * on, each change of the fitted width is passed to Limit, which may pin it, and OnDisable undoes
 * the pinning for the next showing.
 */
#include "MessageBalloon.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/rx/FrameSources.h"
#include "engine/ui/RectTransform.h"
#include "game/toolkit/LocalizeTextMaster.h"

namespace Velmora::Game {

void MessageBalloon::Set(const std::string& messageKey) {
    if (label) {
        label->SetText(LocalizeTextMaster::Get(messageKey));
    }
    // Gives way to a cue of the same frame: the player's own reply already sounded as it was sent.
    Engine::Audio::PlayIfQuiet(ArriveCue);
}

void MessageBalloon::Start() {
    if (auto* own = GetComponent<Engine::RectTransform>()) {
        maxWidth_ = own->Width();
    }
    Engine::EveryValueChanged(*this, [this] {
        Engine::ContentSizeFitter* fitter = balloonSizeFitter.Get();
        auto* rect = fitter != nullptr ? fitter->GetComponent<Engine::RectTransform>() : nullptr;
        // A missing fitter or rectangle reads as 0, which Limit ignores because it is not above
        // maxWidth_.
        return rect != nullptr ? rect->Width() : 0.0f;
    }).Subscribe([this](float width) {
          Limit(width);
      }).AddTo(*this);
}

void MessageBalloon::Limit(float width) {
    Engine::ContentSizeFitter* fitter = balloonSizeFitter.Get();
    // Pinning changes the watched width too, and this test ends that round: with a limit of 400, a
    // width of 520 is set to 400, and the 400 reported next returns here.
    if (fitter == nullptr || width <= maxWidth_) {
        return;
    }
    fitter->horizontalFit = Engine::ContentSizeFitter::FitMode::Unconstrained;
    if (auto* rect = fitter->GetComponent<Engine::RectTransform>()) {
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, maxWidth_);
    }
}

void MessageBalloon::OnDisable() {
    if (balloonSizeFitter) {
        balloonSizeFitter->horizontalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    }
}

} // namespace Velmora::Game
