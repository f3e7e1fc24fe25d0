#pragma once
// Unit: the value of a stream that only says "it happened" (a click, a frame, a level cleared).
//
//   Subject<Unit> cleared;
//   cleared.AsObservable().Subscribe([] { ShowBanner(); }); // no-argument callbacks are accepted
//   cleared.OnNext();

namespace Engine {

struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

} // namespace Engine
