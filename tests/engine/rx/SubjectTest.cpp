/*
 * Checks how a Subject treats its subscribers: the order of delivery, completion, throwing
 * callbacks, and changes made while a value is on its way. Callbacks append short labels to a
 * list, which is compared with the expected order. Delivery happens inside OnNext and OnCompleted,
 * so no test here needs a Tick. Several tests dispose a subscription or destroy the subject from
 * inside a callback, because the running callback must stay intact until it returns.
 */
#include "engine/rx/Subject.h"

#include "tests/engine/rx/RxTestSupport.h"

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

using RxTesting::Events;
using RxTesting::RxTest;

using SubjectTest = RxTest;

TEST_F(SubjectTest, DeliversInSubscriptionOrderAndCompletesOnce) {
    Subject<int> subject;
    Events events;
    for (const char* name : {"A", "B"}) {
        subject.Subscribe([&events, name](int v) { events.push_back(name + std::to_string(v)); },
                          [&events, name] { events.push_back(std::string(name) + "C"); });
    }
    EXPECT_TRUE(subject.HasObservers());
    subject.OnNext(1);
    subject.OnNext(2);
    subject.OnCompleted();
    // The second completion and the value after it must have no effect; otherwise "AC" and "BC"
    // would appear twice or a 3 would follow.
    subject.OnCompleted();
    subject.OnNext(3);
    EXPECT_EQ(events, (Events{"A1", "B1", "A2", "B2", "AC", "BC"}));
    EXPECT_FALSE(subject.HasObservers());
    EXPECT_TRUE(subject.IsCompleted());
}

TEST_F(SubjectTest, SubscriberAfterCompletionIsCompletedAtOnce) {
    Subject<int> subject;
    subject.OnCompleted();
    Events events;
    // The completion is delivered during this call, and the handle comes back already disposed.
    Subscription sub = subject.AsObservable().Subscribe([&](int v) { events.push_back(std::to_string(v)); },
                                                        [&] { events.push_back("C"); });
    subject.OnNext(1);
    EXPECT_EQ(events, (Events{"C"}));
    EXPECT_TRUE(sub.IsDisposed());
    EXPECT_FALSE(subject.HasObservers());
}

// Subscribers A, B, C; B does something while it receives the first value; then 2 is emitted.
struct EmitCase {
    const char* name;
    // Receives the subject, the handles of A, B and C in that order, and the event list for
    // anything it wants to record itself.
    std::function<void(Subject<int>&, std::vector<Subscription>&, Events&)> duringFirstValueAtB;
    Events expected;
};
// Names the case in GoogleTest's failure output.
void PrintTo(const EmitCase& c, std::ostream* os) {
    *os << c.name;
}

class ChangesDuringEmit : public RxTest, public ::testing::WithParamInterface<EmitCase> {};

TEST_P(ChangesDuringEmit, AreSafeAndTakeEffectAtOnce) {
    Subject<int> subject;
    Events events;
    // Made before the callbacks because B's callback refers to it, and an action may dispose any
    // of the three.
    std::vector<Subscription> subs(3);
    bool acted = false;
    // The returned callback keeps its own copy of the name, since it outlives the string passed in
    // here.
    auto record = [&events](const std::string& name) {
        return [&events, name](int v) {
            events.push_back(name + std::to_string(v));
        };
    };
    auto completed = [&events](const std::string& name) {
        return [&events, name] {
            events.push_back(name + "C");
        };
    };
    subs[0] = subject.Subscribe(record("A"), completed("A"));
    subs[1] = subject.Subscribe(
        [&, log = record("B")](int v) {
            log(v);
            if (!acted) {
                // Set before the action runs: EmitAgain calls back into B, which would otherwise
                // emit again without end.
                acted = true;
                GetParam().duringFirstValueAtB(subject, subs, events);
            }
        },
        completed("B"));
    subs[2] = subject.Subscribe(record("C"), completed("C"));
    subject.OnNext(1);
    events.push_back("|");
    subject.OnNext(2);
    EXPECT_EQ(events, GetParam().expected);
}

// Changes count at once for subscribers not yet reached. Disposing C from B means C misses even
// the 1, while A, disposed from B, already has it and only misses the 2. In EmitAgain the nested 9
// goes to all three before the outer 1 reaches C, so C sees 9 first. In Complete, C gets the
// completion in place of the 1, and the later 2 reaches nobody.
INSTANTIATE_TEST_SUITE_P(Subject, ChangesDuringEmit,
                         ::testing::Values(EmitCase{"DisposeEarlier",
                                                    [](auto&, auto& subs, auto&) { subs[0].Dispose(); },
                                                    {"A1", "B1", "C1", "|", "B2", "C2"}},
                                           EmitCase{"DisposeSelf",
                                                    [](auto&, auto& subs, auto&) { subs[1].Dispose(); },
                                                    {"A1", "B1", "C1", "|", "A2", "C2"}},
                                           EmitCase{"DisposeLater",
                                                    [](auto&, auto& subs, auto&) { subs[2].Dispose(); },
                                                    {"A1", "B1", "|", "A2", "B2"}},
                                           EmitCase{"SubscribeNew",
                                                    [](Subject<int>& s, auto&, Events& events) {
                                                        // D joins during the emission of 1 but does not
                                                        // receive it; its first value is the 2.
                                                        s.Subscribe([&events](int v) {
                                                            events.push_back("D" + std::to_string(v));
                                                        });
                                                    },
                                                    {"A1", "B1", "C1", "|", "A2", "B2", "C2", "D2"}},
                                           EmitCase{
                                               "EmitAgain",
                                               [](Subject<int>& s, auto&, auto&) { s.OnNext(9); },
                                               {"A1", "B1", "A9", "B9", "C9", "C1", "|", "A2", "B2", "C2"}},
                                           EmitCase{"Complete",
                                                    [](Subject<int>& s, auto&, auto&) { s.OnCompleted(); },
                                                    {"A1", "B1", "AC", "BC", "CC", "|"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubjectTest, DestroyedSubjectLeavesInertSubscriptionsAndObservables) {
    auto subject = std::make_unique<Subject<int>>();
    int received = 0;
    Subscription sub = subject->Subscribe([&](int) { ++received; });
    Observable<int> observable = subject->AsObservable();
    // Both the subscription and the observable outlive the subject from here on, so neither may
    // depend on it still being there.
    subject.reset();
    EXPECT_TRUE(sub.IsDisposed());
    sub.Dispose();
    // Subscribing to a stream whose subject is gone yields a handle that is already disposed.
    Subscription late = observable.Subscribe([&](int) { ++received; });
    EXPECT_TRUE(late.IsDisposed());
    EXPECT_EQ(received, 0);
}

TEST_F(SubjectTest, SubscriberMayDestroyTheSubjectDuringItsEmit) {
    auto subject = std::make_unique<Subject<int>>();
    Events events;
    Subscription first = subject->Subscribe([&, label = std::string("A")](int) {
        subject.reset();
        events.push_back(label); // the running callback must survive its subject
    });
    // B comes after A in the order, so the subject is already gone when its turn would come, and
    // it receives nothing.
    subject->Subscribe([&](int) { events.push_back("B"); });
    subject->OnNext(1);
    EXPECT_EQ(subject, nullptr);
    EXPECT_EQ(events, (Events{"A"}));
    EXPECT_TRUE(first.IsDisposed());
}

TEST_F(SubjectTest, DisposingReleasesTheCallbackButNotWhileItRuns) {
    Subject<int> subject;
    // The callback will hold a copy of this pointer, so the weak pointer shows when the callback's
    // captures are released.
    auto token = std::make_shared<int>(7);
    std::weak_ptr<int> watch = token;
    int seen = 0;
    // Declared ahead of the assignment so that the callback can refer to its own handle.
    Subscription sub;
    sub = subject.Subscribe([token, &sub, &seen](int) {
        sub.Dispose();
        seen = *token; // still captured: released only after the call returns
    });
    // Leaves the callback as the last owner of the value.
    token.reset();
    EXPECT_FALSE(watch.expired());
    subject.OnNext(1);
    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(subject.HasObservers());
}

TEST_F(SubjectTest, ThrowingSubscriberIsLoggedAndTheOthersStillReceive) {
    Subject<int> subject;
    Events events;
    // Throws a std::exception for 1 and a plain int for 2, to cover both kinds. It also shows that
    // a subscriber that has thrown stays subscribed and is called for the next value.
    subject.Subscribe([](int v) {
        if (v == 1) {
            throw std::runtime_error("boom");
        }
        throw 42;
    });
    subject.Subscribe([&](int v) { events.push_back(std::to_string(v)); },
                      [] { throw std::logic_error("bad completion"); });
    subject.OnNext(1);
    subject.OnNext(2);
    subject.OnCompleted();
    EXPECT_EQ(events, (Events{"1", "2"}));
    // Two errors from the first subscriber and one from the second one's completion. An ASSERT,
    // because the lines below index into the list.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_NE(errors[1].find("not a std::exception"), std::string::npos);
    EXPECT_NE(errors[2].find("bad completion"), std::string::npos);
}

TEST_F(SubjectTest, HasObserversFollowsDisposal) {
    Subject<int> subject;
    EXPECT_FALSE(subject.HasObservers());
    Subscription a = subject.Subscribe([](int) {});
    // A subscription made through the observable counts as an observer of the subject just like a
    // direct one.
    Subscription b = subject.AsObservable().Subscribe([](int) {});
    a.Dispose();
    EXPECT_TRUE(subject.HasObservers());
    b.Dispose();
    // Disposing a second time changes nothing.
    b.Dispose();
    EXPECT_FALSE(subject.HasObservers());
}

TEST_F(SubjectTest, UnitStreamsTakeCallbacksWithoutArguments) {
    Subject<Unit> subject;
    int count = 0;
    bool completed = false;
    // Has no completion callback, so OnCompleted must also work for a subscriber that gave none.
    subject.Subscribe([&] { ++count; });
    subject.AsObservable().Subscribe([&] { ++count; }, [&] { completed = true; });
    subject.OnNext();
    subject.OnCompleted();
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(completed);
}

} // namespace
} // namespace Engine
