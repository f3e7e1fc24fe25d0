#pragma once
// Sequence: tweens, intervals and callbacks on one timeline (made by Tweens::Sequence()).
//
//   auto seq = Tweens::Sequence();
//   seq.Append(Tweens::Scale(t, 1.2f, 0.1f))       // 0.0 - 0.1
//      .Join(Tweens::Fade(getColor, setColor, 0, 0.1f)) // with the scale
//      .AppendInterval(0.2f)                       // 0.1 - 0.3
//      .AppendCallback([&] { ShowResult(); })      // at 0.3
//      .Append(Tweens::Scale(t, 1.0f, 0.1f));      // 0.3 - 0.4
//   seq.SetLoops(2, LoopType::Yoyo);
//
// Build a sequence in the frame it was made, before it starts playing; additions to a started
// sequence are refused with an error. Added tweens must be fresh (not started, not in another
// sequence); an endless tween plays once in a sequence. A nested tween reads its start value when
// the sequence reaches it, so a tween appended after another on the same property starts where
// the first one ended.
//
// Callbacks fire when the playhead passes them going forward (every forward pass of a loop);
// the sequence's ease is not used. LoopType::Incremental acts as Restart on a sequence. If the
// target of a tween the sequence is playing is destroyed, the whole sequence is killed.

#include "engine/tween/Tween.h"

#include <functional>

namespace Engine {

class Sequence : public TweenControls<Sequence> {
public:
    using TweenControls::TweenControls;

    // The sequence as a plain handle, e.g. to nest it in another sequence.
    operator Tween() const { return Tween(id_); }

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start time of the last appended, joined or inserted element.
    Sequence& Join(Tween tween);
    // At seconds from the start of the timeline.
    Sequence& Insert(float seconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything added so far later by seconds.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);
};

} // namespace Engine
