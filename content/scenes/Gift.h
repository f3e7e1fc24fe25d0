#pragma once
// The "Gift" scene: in a cosy room corner the girl holds out a wrapped box ("This is for
// you!") beside the pending skin's picture, a claim button with a video icon and "No, thanks";
// once claimed, the couple shows the new look on a little pedestal under confetti.

namespace Velmora::Content::Scenes {

void BuildGift();

} // namespace Velmora::Content::Scenes
