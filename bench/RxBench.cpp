// Streams on the hot paths of game code: many subscribers to one subject.
//
//   build/rx-release/velmora_bench --benchmark_filter=Rx

#include "engine/rx/FrameScheduler.h"
#include "engine/rx/FrameSources.h"
#include "engine/rx/Subject.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Engine;

constexpr int Subscribers = 100;

void SubscribeAll(Subject<int>& subject, std::vector<Subscription>& subs, long& sum) {
    for (int i = 0; i < Subscribers; ++i) {
        subs.push_back(subject.Subscribe([&sum, i](int v) { sum += v + i; }));
    }
}

// Subscribing 100 subscribers to a fresh subject; the subject's destruction is included.
void BM_RxSubscribe100(benchmark::State& state) {
    long sum = 0;
    std::vector<Subscription> subs;
    subs.reserve(Subscribers);
    for (auto _ : state) {
        Subject<int> subject;
        SubscribeAll(subject, subs, sum);
        subs.clear();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RxSubscribe100);

// One OnNext delivered to 100 subscribers.
void BM_RxEmitTo100(benchmark::State& state) {
    Subject<int> subject;
    std::vector<Subscription> subs;
    long sum = 0;
    SubscribeAll(subject, subs, sum);
    int value = 0;
    for (auto _ : state) {
        subject.OnNext(++value);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RxEmitTo100);

// The same through Where and Select per subscriber.
void BM_RxEmitThroughOperatorsTo100(benchmark::State& state) {
    Subject<int> subject;
    long sum = 0;
    for (int i = 0; i < Subscribers; ++i) {
        subject.AsObservable()
            .Where([](int v) { return (v & 1) == 0; })
            .Select([i](int v) { return v * 2 + i; })
            .Subscribe([&sum](int v) { sum += v; });
    }
    int value = 0;
    for (auto _ : state) {
        subject.OnNext(value += 2);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RxEmitThroughOperatorsTo100);

// Disposing 100 subscriptions one by one (set-up excluded from the time).
void BM_RxDispose100(benchmark::State& state) {
    long sum = 0;
    std::vector<Subscription> subs;
    subs.reserve(Subscribers);
    for (auto _ : state) {
        state.PauseTiming();
        auto subject = std::make_unique<Subject<int>>();
        SubscribeAll(*subject, subs, sum);
        state.ResumeTiming();
        for (auto& sub : subs) {
            sub.Dispose();
        }
        state.PauseTiming();
        subs.clear();
        subject.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RxDispose100);

// One frame of 100 EveryValueChanged watchers whose value did not change.
void BM_RxTick100Watchers(benchmark::State& state) {
    FrameScheduler::Reset();
    int watched = 1;
    long sum = 0;
    for (int i = 0; i < Subscribers; ++i) {
        EveryValueChanged([&watched] { return watched; }).Subscribe([&sum](int v) { sum += v; });
    }
    for (auto _ : state) {
        FrameScheduler::Tick();
    }
    FrameScheduler::Reset();
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RxTick100Watchers);

} // namespace
