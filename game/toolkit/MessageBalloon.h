#pragma once
// A speech balloon whose width follows its text up to a limit, then wraps.
//
//   root (RectTransform, as wide as the balloon may get; MessageBalloon)
//     Balloon (Image, HorizontalLayoutGroup with padding, ContentSizeFitter: both axes preferred)
//       Label
//   balloon.label = label; balloon.balloonSizeFitter = fitter;
//   balloon.Set("TALK_1_HELLO");        // also pops (ArriveCue)
//
// The limit W is the root's width when the balloon starts. While the fitted rectangle is no wider
// than W it follows the text; the first time it grows past W the fitter stops fitting the width,
// the rectangle is pinned at W and the label wraps inside it (the height keeps following). Hiding
// the balloon returns it to fitting, so change the text while it is hidden and then show it again
// to let a short line shrink the balloon.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Label.h"

#include <string>

namespace Velmora::Game {

class MessageBalloon : public Engine::Component {
public:
    static constexpr const char* ArriveCue = "message_pop";

    // Content.
    Engine::Ref<Engine::Label> label;
    Engine::Ref<Engine::ContentSizeFitter> balloonSizeFitter;

    // The label shows the localized text of `messageKey`.
    void Set(const std::string& messageKey);

    // The width limit taken at start (0 before).
    [[nodiscard]] float MaxWidth() const { return maxWidth_; }

    void Start() override;
    void OnDisable() override;

private:
    void Limit(float width);

    float maxWidth_ = 0.0f;
};

} // namespace Velmora::Game
