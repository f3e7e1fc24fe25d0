/*
 * Checks how long a subscription lives and what may end it. A handle returned by Subscribe can be
 * dropped without effect; the end comes from Dispose, a ScopedSubscription, a CompositeDisposable
 * or an Object passed to AddTo. The tests tie observers of a Subject to one of these, end it, then
 * read HasObservers, IsDisposed or a call counter. The last test needs the running world, because
 * a GameObject goes at the end of a frame and not inside the Destroy call.
 */
#include "engine/rx/Subscription.h"

#include "tests/engine/rx/RxTestSupport.h"
#include "tests/support/engine/EngineTest.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ScopedSubscription.h"
#include "engine/rx/Subject.h"

#include <utility>

namespace Engine {
namespace {

using RxTesting::RxTest;

using SubscriptionTest = RxTest;

// An owner whose destruction the test controls; the world does the same at the end of a frame.
class TestObject : public Object {
public:
    void Destroy() { NotifyDestroyed(); }
};

TEST_F(SubscriptionTest, DroppingTheHandleKeepsTheSubscription) {
    Subject<int> subject;
    int received = 0;
    {
        subject.Subscribe([&](int) { ++received; });
    }
    subject.OnNext(1);
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(subject.HasObservers());
}

TEST_F(SubscriptionTest, CreatedSubscriptionRunsItsActionOnce) {
    int runs = 0;
    Subscription sub = Subscription::Create([&] { ++runs; });
    // Both handles share one state: disposing the first marks the copy disposed too, and the
    // second Dispose finds the action already run, so runs stays at 1.
    Subscription copy = sub; // NOLINT(performance-unnecessary-copy-initialization): a second handle
    EXPECT_FALSE(copy.IsDisposed());
    sub.Dispose();
    copy.Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(copy.IsDisposed());
    EXPECT_TRUE(Subscription().IsDisposed());
}

TEST_F(SubscriptionTest, ScopedSubscriptionDisposesWhenDestroyedOrReplaced) {
    Subject<int> subject;
    {
        ScopedSubscription scoped = subject.Subscribe([](int) {});
        // The move hands over the duty to dispose: the observer survives it and goes when the
        // block ends.
        ScopedSubscription moved = std::move(scoped);
        EXPECT_TRUE(subject.HasObservers());
    }
    EXPECT_FALSE(subject.HasObservers());

    ScopedSubscription scoped = subject.Subscribe([](int) {});
    Subscription first = scoped.Get();
    scoped = subject.Subscribe([](int) {});
    EXPECT_TRUE(first.IsDisposed());
    EXPECT_FALSE(scoped.IsDisposed());

    // Release gives up ownership without disposing, so destroying the emptied wrapper leaves
    // released alive.
    Subscription released = scoped.Release();
    { ScopedSubscription gone = std::move(scoped); }
    EXPECT_FALSE(released.IsDisposed());
}

TEST_F(SubscriptionTest, CompositeDisposesAllAndEveryLaterAdd) {
    Subject<int> subject;
    CompositeDisposable composite;
    Subscription a = subject.Subscribe([](int) {}).AddTo(composite);
    Subscription b = subject.Subscribe([](int) {}).AddTo(composite);
    EXPECT_EQ(composite.Count(), 2u);
    b.Dispose();
    EXPECT_EQ(composite.Count(), 1u);

    composite.Dispose();
    EXPECT_TRUE(a.IsDisposed());
    EXPECT_FALSE(subject.HasObservers());
    // A disposed composite stays closed: a late member is disposed on being added and is not
    // counted.
    Subscription late = subject.Subscribe([](int) {}).AddTo(composite);
    EXPECT_TRUE(late.IsDisposed());
    EXPECT_EQ(composite.Count(), 0u);
}

TEST_F(SubscriptionTest, CompositeClearDisposesButStaysUsable) {
    Subject<int> subject;
    CompositeDisposable composite;
    Subscription a = subject.Subscribe([](int) {}).AddTo(composite);
    composite.Clear();
    EXPECT_TRUE(a.IsDisposed());
    Subscription b = subject.Subscribe([](int) {}).AddTo(composite);
    EXPECT_FALSE(b.IsDisposed());
    EXPECT_EQ(composite.Count(), 1u);
    {
        CompositeDisposable scoped;
        subject.Subscribe([](int) {}).AddTo(scoped);
    }
    EXPECT_EQ(composite.Count(), 1u);
    // The inner composite ended its member on leaving the block, so disposing this one must leave
    // the subject without observers; a survivor would show here.
    composite.Dispose();
    EXPECT_FALSE(subject.HasObservers());
}

TEST_F(SubscriptionTest, CompositeMayBeDisposedFromOneOfItsCallbacks) {
    Subject<int> subject;
    CompositeDisposable composite;
    int received = 0;
    // This observer runs first and ends both while OnNext is still going through them, so the
    // second must be skipped although the value was already on its way.
    subject.Subscribe([&](int) { composite.Dispose(); }).AddTo(composite);
    subject.Subscribe([&](int) { ++received; }).AddTo(composite);
    subject.OnNext(1);
    EXPECT_EQ(received, 0);
    EXPECT_FALSE(subject.HasObservers());
}

TEST_F(SubscriptionTest, AddToObjectDisposesWhenTheObjectIsDestroyed) {
    Subject<int> subject;
    TestObject owner;
    int received = 0;
    Subscription sub = subject.Subscribe([&](int) { ++received; }).AddTo(owner);
    subject.OnNext(1);
    owner.Destroy();
    subject.OnNext(2);
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(sub.IsDisposed());

    // The destruction has already been announced, so AddTo has to dispose at once or the observer
    // would stay subscribed.
    Subscription late = subject.Subscribe([&](int) { ++received; }).AddTo(owner);
    EXPECT_TRUE(late.IsDisposed());
}

using SubscriptionWorldTest = Testing::EngineTest;

TEST_F(SubscriptionWorldTest, AddToGameObjectEndsWithTheFrameItIsDestroyedIn) {
    Subject<int> subject;
    GameObject& go = World::CreateGameObject("Listener");
    int received = 0;
    subject.Subscribe([&](int) { ++received; }).AddTo(go);
    World::Destroy(go);
    subject.OnNext(1); // destruction is deferred: still subscribed this frame
    Step();
    subject.OnNext(2);
    EXPECT_EQ(received, 1);
    EXPECT_FALSE(subject.HasObservers());
}

} // namespace
} // namespace Engine
