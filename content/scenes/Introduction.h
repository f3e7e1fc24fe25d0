#pragma once
// The introduction played on the first launch: the boy walks up to the girl, she turns to him
// and a heart pops between them. A timeline of IntroductionLength seconds plays it.

namespace Velmora::Content::Scenes {

inline constexpr double IntroductionLength = 6.0;

void BuildIntroduction();

} // namespace Velmora::Content::Scenes
