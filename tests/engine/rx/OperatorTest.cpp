/*
 * Checks which values and completions the operators pass on, and that they let go of their
 * sources. Two tables drive most of it: one feeds 1 to 5 through an operator and compares the
 * resulting text, the other disposes the result and looks for observers left on the sources. The
 * single tests cover type deduction, reentrant emission, throwing callbacks and streams that end
 * each other. Values enter through a Subject, which delivers during OnNext, so ticks matter only
 * where a frame operator is involved.
 */
#include "tests/engine/rx/RxTestSupport.h"

#include "engine/rx/FrameSources.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {
namespace {

using RxTesting::Events;
using RxTesting::Recorder;
using RxTesting::RxTest;

using OperatorTest = RxTest;

// Each operator on the values 1..5 followed by the completion of the source.
struct OperatorCase {
    const char* name;
    // The result is text, so operators with different value types fit into one table.
    std::function<Observable<std::string>(Observable<int>)> apply;
    // The "|" stands for the moment just before the source completes.
    Events expected;
};
// Shows the case name in GoogleTest's failure messages; it must stay in the namespace of
// OperatorCase to be found.
void PrintTo(const OperatorCase& c, std::ostream* os) {
    *os << c.name;
}

Observable<std::string> AsText(const Observable<int>& source) {
    return source.Select([](int v) { return std::to_string(v); });
}

class Operators : public RxTest, public ::testing::WithParamInterface<OperatorCase> {};

TEST_P(Operators, TransformValuesAndPassOnCompletion) {
    Subject<int> subject;
    Recorder<std::string> recorder;
    recorder.SubscribeTo(GetParam().apply(subject.AsObservable()));
    for (int v = 1; v <= 5; ++v) {
        subject.OnNext(v);
    }
    // Splits the events by cause: a "C" before the mark means the operator completed by itself, as
    // Take(2) does, and a "C" after it means the completion of the source was passed on.
    recorder.events.emplace_back("|");
    subject.OnCompleted();
    EXPECT_EQ(recorder.events, GetParam().expected);
}

// The edge cases are in the counts and the misses. Take(0) completes without any value, Take(9)
// runs out of source and completes with it, and a First that finds no match ends with a plain
// completion, not an error.
INSTANTIATE_TEST_SUITE_P(
    Observable, Operators,
    ::testing::Values(
        OperatorCase{"Where",
                     [](auto o) { return AsText(o.Where([](int v) { return v % 2 == 1; })); },
                     {"1", "3", "5", "|", "C"}},
        OperatorCase{"Select",
                     [](auto o) { return o.Select([](int v) { return std::to_string(v * 10) + "!"; }); },
                     {"10!", "20!", "30!", "40!", "50!", "|", "C"}},
        OperatorCase{"Take", [](auto o) { return AsText(o.Take(2)); }, {"1", "2", "C", "|"}},
        OperatorCase{"TakeZero", [](auto o) { return AsText(o.Take(0)); }, {"C", "|"}},
        OperatorCase{
            "TakeMore", [](auto o) { return AsText(o.Take(9)); }, {"1", "2", "3", "4", "5", "|", "C"}},
        OperatorCase{"First", [](auto o) { return AsText(o.First()); }, {"1", "C", "|"}},
        OperatorCase{"FirstMatching",
                     [](auto o) { return AsText(o.First([](int v) { return v > 3; })); },
                     {"4", "C", "|"}},
        OperatorCase{
            "FirstNoMatch", [](auto o) { return AsText(o.First([](int v) { return v > 9; })); }, {"|", "C"}},
        OperatorCase{"Skip", [](auto o) { return AsText(o.Skip(3)); }, {"4", "5", "|", "C"}},
        OperatorCase{"Pairwise",
                     [](auto o) {
                         // The first value has no predecessor and only starts the first pair, so
                         // five values give four pairs.
                         return o.Pairwise().Select([](const Pair<int>& p) {
                             return std::to_string(p.previous) + ">" + std::to_string(p.current);
                         });
                     },
                     {"1>2", "2>3", "3>4", "4>5", "|", "C"}},
        OperatorCase{"TakeUntilSilent",
                     [](auto o) { return AsText(o.TakeUntil(Observable<Unit>())); },
                     {"1", "2", "3", "4", "5", "|", "C"}},
        OperatorCase{"Chain",
                     [](auto o) {
                         // Where leaves 1, 3, 4, 5, Skip drops the 1, and the squares begin 9, 16.
                         // Take(2) completes there, so the 5 is not seen and "C" comes before the
                         // mark.
                         return o.Where([](int v) { return v != 2; })
                             .Skip(1)
                             .Select([](int v) { return v * v; })
                             .Take(2)
                             .Select([](int v) { return std::to_string(v); });
                     },
                     {"9", "16", "C", "|"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OperatorTest, SelectDeducesItsResultType) {
    Subject<int> subject;
    auto texts =
        subject.AsObservable().Select([](int v) { return std::string(static_cast<std::size_t>(v), 'x'); });
    // Checked by the compiler: the element type follows from what the callable returns, without
    // being named at the call.
    static_assert(std::is_same_v<decltype(texts), Observable<std::string>>);
    // A stream of Unit also accepts a callable without parameters. Only the type matters here, so
    // nothing subscribes to it.
    auto units = EveryUpdate().Select([] { return 1.5f; });
    static_assert(std::is_same_v<decltype(units), Observable<float>>);
    Recorder<std::string> recorder;
    recorder.SubscribeTo(texts);
    subject.OnNext(3);
    EXPECT_EQ(recorder.events, (Events{"xxx"}));
}

TEST_F(OperatorTest, DoOnCompletedRunsBeforeTheCompletionGoesOn) {
    Subject<int> subject;
    Events events;
    // The returned Subscription is dropped here and the events still arrive, so letting go of the
    // handle does not unsubscribe.
    subject.AsObservable()
        .DoOnCompleted([&] { events.push_back("do"); })
        .Subscribe([&](int v) { events.push_back(std::to_string(v)); }, [&] { events.push_back("C"); });
    subject.OnNext(1);
    subject.OnCompleted();
    EXPECT_EQ(events, (Events{"1", "do", "C"}));
}

TEST_F(OperatorTest, TakeReleasesItsSourceWithTheLastValueEvenIfReentered) {
    Subject<int> subject;
    Events events;
    Subscription sub = subject.AsObservable().Take(2).Subscribe(
        [&](int v) {
            events.push_back(std::to_string(v));
            if (v == 2) {
                // Take has to leave its source before it hands over the last value. If it did so
                // afterwards, this nested 99 could still reach it.
                subject.OnNext(99); // emitted while Take delivers its last value
                EXPECT_FALSE(subject.HasObservers());
            }
        },
        [&] { events.push_back("C"); });
    subject.OnNext(1);
    subject.OnNext(2);
    subject.OnNext(3);
    EXPECT_EQ(events, (Events{"1", "2", "C"}));
    // The handle counts as disposed once the stream has completed, without a call to Dispose.
    EXPECT_TRUE(sub.IsDisposed());
}

TEST_F(OperatorTest, FirstCompletesEvenIfItsCallbackThrows) {
    Subject<int> subject;
    bool completed = false;
    // The exception is caught and logged, so it does not reach OnNext, and the completion and the
    // release of the source still follow.
    subject.AsObservable().First().Subscribe([](int) { throw std::runtime_error("first"); },
                                             [&] { completed = true; });
    subject.OnNext(1);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(subject.HasObservers());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(OperatorTest, TakeUntilCompletesOnTheFirstValueOfTheOther) {
    Subject<int> source;
    Subject<Unit> stop;
    Recorder<int> recorder;
    Subscription sub = recorder.SubscribeTo(source.AsObservable().TakeUntil(stop.AsObservable()));
    source.OnNext(1);
    // This value is only a signal and does not appear in the output. It ends both subscriptions,
    // the one to the source and the one to the stopping stream.
    stop.OnNext();
    source.OnNext(2);
    EXPECT_EQ(recorder.events, (Events{"1", "C"}));
    EXPECT_FALSE(source.HasObservers());
    EXPECT_FALSE(stop.HasObservers());
    EXPECT_TRUE(sub.IsDisposed());
}

TEST_F(OperatorTest, TakeUntilIgnoresTheOthersCompletionAndEndsWithTheSource) {
    Subject<int> source;
    Subject<std::string> stop;
    Recorder<int> recorder;
    recorder.SubscribeTo(source.AsObservable().TakeUntil(stop.AsObservable()));
    // A stopping stream that ends without a value has given no signal, so the source goes on and
    // its 1 still arrives.
    stop.OnCompleted();
    source.OnNext(1);
    source.OnCompleted();
    EXPECT_EQ(recorder.events, (Events{"1", "C"}));

    Subject<std::string> otherStop;
    Subject<int> otherSource;
    // The recorder is reused, but its events were compared above, so what it adds here does not
    // matter.
    recorder.SubscribeTo(otherSource.AsObservable().TakeUntil(otherStop.AsObservable()));
    otherSource.OnCompleted();
    // If the source ends first, the subscription to the stopping stream must go too, or it would
    // linger there with nothing left to stop.
    EXPECT_FALSE(otherStop.HasObservers());
}

TEST_F(OperatorTest, MergeInterleavesAndCompletesAfterAllSources) {
    Subject<int> a;
    Subject<int> b;
    Subject<int> done;
    // A source that has completed before Merge subscribes counts as finished right away, so the
    // result waits only for the other two.
    done.OnCompleted();
    Recorder<int> recorder;
    recorder.SubscribeTo(Merge(a.AsObservable(), b.AsObservable(), done.AsObservable()));
    a.OnNext(1);
    b.OnNext(2);
    // One finished source does not end the merge: the 3 from the other one still comes through.
    a.OnCompleted();
    b.OnNext(3);
    recorder.events.emplace_back("|");
    b.OnCompleted();
    EXPECT_EQ(recorder.events, (Events{"1", "2", "3", "|", "C"}));

    Recorder<int> empty;
    // With no sources there is no completion to wait for, so the merge has to complete by itself,
    // or its subscriber would wait forever.
    empty.SubscribeTo(Merge(std::vector<Observable<int>>{}));
    EXPECT_EQ(empty.events, (Events{"C"}));
}

// Disposing what an operator returned must end its subscription upstream, for every operator.
struct DisposeCase {
    const char* name;
    // Operators with a single source ignore the second observable.
    std::function<Observable<int>(Observable<int>, Observable<int>)> apply;
};
// Prints the case by its name in test failures.
void PrintTo(const DisposeCase& c, std::ostream* os) {
    *os << c.name;
}

class DisposingDownstream : public RxTest, public ::testing::WithParamInterface<DisposeCase> {};

TEST_P(DisposingDownstream, DisposesEveryUpstreamSubscription) {
    Subject<int> a;
    Subject<int> b;
    int received = 0;
    Subscription sub =
        GetParam().apply(a.AsObservable(), b.AsObservable()).Subscribe([&](int) { ++received; });
    // Stops here if the operator never subscribed; the checks below would then pass without
    // proving anything. The second source is left out, since most cases don't use it.
    ASSERT_TRUE(a.HasObservers());
    sub.Dispose();
    a.OnNext(1);
    b.OnNext(1);
    // Longer than the longest delay in the table, which is 2 frames, so a value still waiting in a
    // frame operator would be delivered and counted.
    Tick(5);
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
    EXPECT_EQ(received, 0);
}

INSTANTIATE_TEST_SUITE_P(Observable, DisposingDownstream,
                         ::testing::Values(DisposeCase{"Where",
                                                       [](auto a, auto) {
                                                           // Lets everything through, so the silence after
                                                           // Dispose can't come from the filter.
                                                           return a.Where([](int) { return true; });
                                                       }},
                                           DisposeCase{"Select",
                                                       [](auto a, auto) {
                                                           return a.Select([](int v) { return v; });
                                                       }},
                                           DisposeCase{"Take",
                                                       [](auto a, auto) {
                                                           return a.Take(3);
                                                       }},
                                           DisposeCase{"Skip",
                                                       [](auto a, auto) {
                                                           // Skips nothing for the same reason: a larger count
                                                           // would swallow the test's single value.
                                                           return a.Skip(0);
                                                       }},
                                           DisposeCase{"TakeUntil",
                                                       [](auto a, auto b) {
                                                           return a.TakeUntil(b);
                                                       }},
                                           DisposeCase{"Pairwise",
                                                       [](auto a, auto) {
                                                           // Turns the pair back into an int to fit the
                                                           // signature shared by the table.
                                                           return a.Pairwise().Select(
                                                               [](auto p) { return p.current; });
                                                       }},
                                           DisposeCase{"DoOnCompleted",
                                                       [](auto a, auto) {
                                                           return a.DoOnCompleted([] {});
                                                       }},
                                           DisposeCase{"DelayFrame",
                                                       [](auto a, auto) {
                                                           return a.DelayFrame(1);
                                                       }},
                                           DisposeCase{"ObserveOnNextFrame",
                                                       [](auto a, auto) {
                                                           return a.ObserveOnNextFrame();
                                                       }},
                                           DisposeCase{"ThrottleFrame",
                                                       [](auto a, auto) {
                                                           return a.ThrottleFrame(1);
                                                       }},
                                           DisposeCase{"Merge",
                                                       [](auto a, auto b) {
                                                           return Merge(a, b);
                                                       }},
                                           DisposeCase{"Nested",
                                                       [](auto a, auto b) {
                                                           // Disposal has to travel through Skip and both
                                                           // branches of Merge, past a delay on one side and a
                                                           // Take on the other, to reach the two sources.
                                                           return Merge(a.DelayFrame(2), b.Take(1)).Skip(0);
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Engine
