// The tween step must not allocate per tween per frame. This executable replaces the global
// operator new to count allocations while a window is open.

#include "tests/support/engine/EngineTest.h"

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic because the replaced operator new serves the whole process, whichever thread calls it.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

// The standard array and nothrow forms forward to this one by default, so they are counted as
// well. A request for zero bytes asks malloc for one, because malloc(0) may return null while
// operator new has to return a pointer or throw.
void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// Has to be replaced together with operator new, since memory from malloc must go back through
// free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace Engine {
namespace {

class TweenAllocationTest : public Testing::EngineTest {};

TEST_F(TweenAllocationTest, RunningTweensAllocateNothingPerFrame) {
    float value = 0.0f;
    Color colour = Color::White;
    int calls = 0;
    // Each turn leaves five active tweens, four on their own and one sequence that holds its
    // children, hence 200 * 5 = 1000 below.
    for (int i = 0; i < 200; ++i) {
        Transform& t = World::CreateGameObject("Tweened").transform();
        Tweens::Move(t, {1, 2, 3}, 0.5f).SetLoops(-1, LoopType::Yoyo).OnUpdate([&calls] { ++calls; });
        Tweens::Rotate(t, {0, 720, 0}, 0.7f, RotateMode::FastBeyond360).SetLoops(-1, LoopType::Incremental);
        Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.3f).SetLoops(-1);
        Tweens::Path(t, {{1, 0, 0}, {1, 1, 0}, {0, 1, 1}}, 0.9f).SetLoops(-1);
        auto seq = Tweens::Sequence();
        seq.Append(Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.2f))
            .Join(Tweens::Fade([&colour] { return colour; }, [&colour](const Color& c) { colour = c; }, 0.0f,
                               0.3f))
            .AppendCallback([&calls] { ++calls; })
            .AppendInterval(0.1f)
            .SetLoops(-1, i % 2 == 0 ? LoopType::Restart : LoopType::Yoyo);
    }
    Step(2); // start values read, path tables built
    counting = true;
    for (int frame = 0; frame < 120; ++frame) {
        // The clock and the tween manager are driven directly instead of through Step, which keeps
        // the allocations of other systems out of the count.
        Time::BeginFrame(1.0f / 60.0f);
        TweenManager::Tick();
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 1000u);
    // Guards against passing because nothing ran: the 200 OnUpdate callbacks alone give 24000
    // calls in 120 frames, and the two warm-up frames push the total above that.
    EXPECT_GT(calls, 120 * 200);
}

} // namespace
} // namespace Engine
