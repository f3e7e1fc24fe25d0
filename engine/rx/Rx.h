#pragma once
// Observable streams: everything engine/rx offers, in one include.
//
//   Subject<T>            a stream game code pushes values into (OnNext, OnCompleted)
//   Observable<T>         the read side, with operators: Where, Select, Take, First, Skip,
//                         TakeUntil, Pairwise, DoOnCompleted, DelayFrame, ObserveOnNextFrame,
//                         ThrottleFrame; and Merge(a, b, ...)
//   Subscription          shared handle; Dispose(), AddTo(object), AddTo(composite)
//   ScopedSubscription    owning, move-only; disposes when destroyed
//   CompositeDisposable   disposes many together
//   EveryUpdate, EveryValueChanged, NextFrame   frame-driven sources
//   FrameScheduler        ticked once per frame by the frame loop; drives the frame operators
//
// Typical use in a component:
//
//   void Start() override {
//       gameManager_->OnLevelClearedAsObservable()
//           .Where([](int level) { return level % 5 == 0; })
//           .DelayFrame(1)
//           .Subscribe([this](int level) { ShowBonus(level); })
//           .AddTo(*this); // ends when this component is destroyed
//   }
//
// Everything runs on the main thread. A subscription lives until it is disposed, its stream
// completes, or its source is destroyed; dropping the Subscription handle does not end it.

#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/rx/FrameSources.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Pair.h"
#include "engine/rx/ScopedSubscription.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"
#include "engine/rx/Unit.h"
