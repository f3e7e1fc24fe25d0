#pragma once
// Shared by the rx tests: a recorder that writes what a stream delivered as text, stamped with
// the frame when it matters, and a fixture with a fresh FrameScheduler and captured errors.

#include "engine/platform/Log.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Pair.h"
#include "engine/rx/Unit.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Engine::RxTesting {

inline std::string ToText(int value) {
    return std::to_string(value);
}
inline std::string ToText(const std::string& value) {
    return value;
}
inline std::string ToText(Unit) {
    return "U";
}
template <class T> std::string ToText(const Pair<T>& pair) {
    return ToText(pair.previous) + ">" + ToText(pair.current);
}

// Values as text and "C" for the completion; with stampFrames, each followed by "@frame".
template <class T> struct Recorder {
    explicit Recorder(bool stampFrames = false) : stamp(stampFrames) {}

    Subscription SubscribeTo(const Observable<T>& source) {
        return source.Subscribe([this](const T& value) { Add(ToText(value)); }, [this] { Add("C"); });
    }
    void Add(std::string event) {
        if (stamp) {
            event += "@" + std::to_string(FrameScheduler::CurrentFrame());
        }
        events.push_back(std::move(event));
    }

    bool stamp;
    std::vector<std::string> events;
};

class RxTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameScheduler::Reset();
        sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) {
                errors.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink_);
        FrameScheduler::Reset();
    }
    static void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            FrameScheduler::Tick();
        }
    }

    std::vector<std::string> errors;

private:
    int sink_ = 0;
};

using Events = std::vector<std::string>;

} // namespace Engine::RxTesting
