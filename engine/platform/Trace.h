#pragma once
// The trace: everything observable outside the game (scene loads, analytics events, ad requests,
// haptics, notifications, opened URLs, warnings and errors) as one JSON object per line.
//
//   Trace::Open("run.jsonl");                       // --trace run.jsonl; "-" writes to stdout
//   Trace::Write("ad_requested", {{"placement", "interstitial"}, {"level", 3}});
//   // {"t":12.5,"frame":750,"event":"ad_requested","level":3,"placement":"interstitial"}
//
// Each line starts with "t" (game time in seconds), "frame" (frame count) and "event"; the
// event's own fields follow in key order. Lines are flushed as they are written, so a crash
// keeps everything before it.
//
// Warnings and errors of the Log arrive as `log {level, text}` events through a Log sink that
// the trace installs on first use and again on Reset(). Log::Reset() drops every sink, so reset
// the Log before the Trace.
//
// Whether or not a file is open, the most recent events are also kept in memory (up to
// CaptureLimit, oldest dropped first) for tests, scenarios and the autoplay bot to assert on.
// The game's own executable keeps none (SetCaptureLimit(0)): nothing in it reads them, and ten
// thousand events are several megabytes.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Trace {
public:
    static constexpr std::size_t CaptureLimit = 10000;
    // How many events the memory keeps from now on (CaptureLimit unless set); kept across Reset.
    static void SetCaptureLimit(std::size_t limit);

    // Opens (truncates) the file, closing any file opened before. Throws std::runtime_error
    // when the file cannot be created.
    static void Open(const std::string& path);
    static void Close();
    [[nodiscard]] static bool IsOpen();

    // `fields` must be an object (or null for none) and must not use the keys "t", "frame" or
    // "event"; otherwise throws std::invalid_argument.
    static void Write(std::string_view event, nlohmann::json fields = {});

    // The kept events, oldest first, each with its "t", "frame" and "event" keys.
    [[nodiscard]] static const std::deque<nlohmann::json>& Events();
    // The kept events whose "event" is `event`.
    [[nodiscard]] static std::vector<nlohmann::json> EventsNamed(std::string_view event);
    static void ClearEvents();

    // Closes the file, forgets the kept events and reinstalls the Log sink.
    static void Reset();
};

} // namespace Engine
