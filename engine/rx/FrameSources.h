#pragma once
// Streams driven by the frame: they run off FrameScheduler::Tick (see FrameScheduler.h for how
// frames are counted), starting with the first Tick after Subscribe.
//
//   EveryUpdate().Subscribe([this] { Spin(); }).AddTo(*this);
//   EveryValueChanged(*this, [this] { return coins_; })          // completes when *this goes
//       .Subscribe([this](int coins) { label_->SetText(std::to_string(coins)); });
//   NextFrame().Subscribe([this] { ShowResult(); });

#include "engine/core/Object.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"
#include "engine/rx/detail/SinkState.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Engine {

// A Unit at every Tick.
[[nodiscard]] Observable<Unit> EveryUpdate();
// One Unit at the next frame's Tick, then completes.
[[nodiscard]] Observable<Unit> NextFrame();

namespace RxDetail {

template <class V, class Getter> struct WatchState : SinkState<V> {
    WatchState(Observer<V> down, Getter getter) : SinkState<V>(std::move(down)), getter(std::move(getter)) {}
    Getter getter;
    std::optional<V> last;
};

template <class Getter> using WatchedValue = std::decay_t<std::invoke_result_t<Getter&>>;

template <class Getter>
Observable<WatchedValue<Getter>> EveryValueChanged(ObjectId owner, bool hasOwner, Getter getter) {
    using V = WatchedValue<Getter>;
    return Observable<V>([owner, hasOwner, getter = std::move(getter)](Observer<V> down) -> Subscription {
        auto state = std::make_shared<WatchState<V, Getter>>(std::move(down), getter);
        Subscription self = BindSelf(state);
        if (hasOwner) {
            Object* object = FindObject(owner);
            if (object == nullptr) {
                state->Complete();
                return self;
            }
            object->AddDestroyListener([weak = std::weak_ptr<WatchState<V, Getter>>(state)] {
                if (auto locked = weak.lock()) {
                    locked->Complete();
                }
            });
        }
        FrameScheduler::AddPerFrame([state] {
            if (state->done) {
                return false;
            }
            V value = state->getter();
            if (!state->last || !(*state->last == value)) {
                state->last = value;
                state->Forward(value);
            }
            return !state->done;
        });
        return self;
    });
}

} // namespace RxDetail

// Polls `getter` once per frame. The first poll reports the value it finds; after that only
// values that differ (by ==) from the last one reported.
template <class Getter>
requires std::invocable<Getter&>
[[nodiscard]] auto EveryValueChanged(Getter getter) {
    return RxDetail::EveryValueChanged(ObjectId{}, false, std::move(getter));
}
// The same, completing (and polling no more) when `owner` is destroyed; a subscription made
// after that completes at once. Typically the getter reads `owner`.
template <class Getter>
requires std::invocable<Getter&>
[[nodiscard]] auto EveryValueChanged(Object& owner, Getter getter) {
    return RxDetail::EveryValueChanged(owner.Id(), true, std::move(getter));
}

} // namespace Engine
