#pragma once
// Base of an SDK wrapper: one instance per wrapper type, a one-way initialised flag, callbacks
// waiting for readiness, and a queue for analytics events that arrive before it.
//
//   class AttributionSdk : public BaseSdk<AttributionSdk> {
//       void LogEvent(const Engine::AnalyticsEvent& e) override { ... }
//   };
//   AttributionSdk::WhenInitialized([] { ... });
//
// OnInitComplete runs the waiting callbacks in registration order and then delivers the queued
// events oldest first. Reset() (registered with the frame loop on first use) drops the instance
// and the queue. (Members keep the usual names without the leading underscore, which C++
// reserves: Singleton() is the instance, isInitialized_ and onInitialized_ its state, EventQueue()
// the per-type queue.)

#include "engine/rx/Rx.h"
#include "engine/sdk/AnalyticsEvent.h"
#include "engine/sdk/ServicesKit.h"
#include "engine/time/FrameLoop.h"

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Orrisk::Sdks {

template <class T> class BaseSdk {
public:
    BaseSdk() = default;
    BaseSdk(const BaseSdk&) = delete;
    BaseSdk& operator=(const BaseSdk&) = delete;
    virtual ~BaseSdk() = default;

    [[nodiscard]] static T& Singleton() {
        auto& instance = SingletonInternal();
        if (!instance) {
            RegisterResetOnce();
            instance = std::make_unique<T>();
        }
        return *instance;
    }
    [[nodiscard]] static bool IsInitialized() { return Singleton().isInitialized_; }

    static void WhenInitialized(std::function<void()> action) {
        if (!action) {
            return;
        }
        T& self = Singleton();
        if (self.isInitialized_) {
            action();
        } else {
            self.onInitialized_.push_back(std::move(action));
        }
    }

    void OnInitComplete() {
        isInitialized_ = true;
        // Moved out first: a callback may register another (it then runs at once).
        auto callbacks = std::move(onInitialized_);
        onInitialized_.clear();
        for (auto& callback : callbacks) {
            callback();
        }
        ProcessEventQueue();
    }

    void OnEventLogged(const Engine::AnalyticsEvent& event) {
        if (isInitialized_) {
            LogEvent(event);
        } else {
            EventQueue().push_back(event);
        }
    }

    void ProcessEventQueue() {
        auto& queue = EventQueue();
        while (!queue.empty()) {
            Engine::AnalyticsEvent event = std::move(queue.front());
            queue.pop_front();
            LogEvent(event);
        }
    }

    // Events waiting for readiness, oldest first.
    [[nodiscard]] static std::size_t QueuedEventCount() { return EventQueue().size(); }

    virtual void LogEvent(const Engine::AnalyticsEvent& event) = 0;

    static void Reset() {
        SingletonInternal().reset();
        EventQueue().clear();
        Attached() = false;
    }

protected:
    // The start-up of a wrapper that begins once the services kit is ready (T::
    // OnServicesKitInitialized) and hears one of the kit's analytics streams. A start-up hook that
    // runs after the kit's notice (not the usual order) still gets it. Later calls do nothing
    // until Reset.
    static void AttachToServicesKit(Engine::Observable<Engine::AnalyticsEvent> events) {
        (void)Singleton();
        if (Attached()) {
            return;
        }
        Attached() = true;
        if (Engine::ServicesKit::IsInitialized()) {
            Singleton().OnServicesKitInitialized();
        } else {
            (void)Engine::ServicesKit::OnInitialized().Subscribe(
                [] { Singleton().OnServicesKitInitialized(); });
        }
        (void)events.Subscribe([](const Engine::AnalyticsEvent& event) { Singleton().OnEventLogged(event); });
    }

    bool isInitialized_ = false;
    std::vector<std::function<void()>> onInitialized_;

private:
    static std::unique_ptr<T>& SingletonInternal() {
        static std::unique_ptr<T> instance;
        return instance;
    }
    static bool& Attached() {
        static bool attached = false;
        return attached;
    }
    static std::deque<Engine::AnalyticsEvent>& EventQueue() {
        static std::deque<Engine::AnalyticsEvent> queue;
        return queue;
    }
    static void RegisterResetOnce() {
        static bool registered = false;
        if (!registered) {
            registered = true;
            Engine::FrameLoop::RegisterReset([] { T::Reset(); });
        }
    }
};

} // namespace Orrisk::Sdks
