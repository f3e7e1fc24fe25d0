/*
 * Each subscription shares one sink state between the handle given back and the callback left with
 * FrameScheduler, and its done flag tells that callback whether there is still anything to do.
 */
#include "FrameSources.h"

namespace Engine {

Observable<Unit> EveryUpdate() {
    return Observable<Unit>([](Observer<Unit> down) {
        auto state = std::make_shared<RxDetail::SinkState<Unit>>(std::move(down));
        Subscription self = RxDetail::BindSelf(state);
        FrameScheduler::AddPerFrame([state] {
            state->Forward(Unit{});
            // Read after Forward, so an end that comes from inside the subscriber's callback
            // counts in this same call.
            return !state->done;
        });
        return self;
    });
}

Observable<Unit> NextFrame() {
    return Observable<Unit>([](Observer<Unit> down) {
        auto state = std::make_shared<RxDetail::SinkState<Unit>>(std::move(down));
        Subscription self = RxDetail::BindSelf(state);
        FrameScheduler::Post([state] {
            if (!state->done) {
                state->SendLast(Unit{});
            }
        });
        return self;
    });
}

} // namespace Engine
