#pragma once
// The introduction played on the first launch: in a park, the boy walks along the path, stops
// when he sees the girl and waves; she turns to him, blushes and a heart pops between them while
// the view eases from a wide shot to a two-shot. A timeline of IntroductionLength seconds plays
// it, with a caption card for each half.

namespace Velmora::Content::Scenes {

inline constexpr double IntroductionLength = 6.0;

void BuildIntroduction();

} // namespace Velmora::Content::Scenes
