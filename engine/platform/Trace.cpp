/*
 * Writes game events as JSON lines to a file or standard output and keeps recent ones in memory.
 * Trace::Write is the single path for both: it checks the fields, takes the time and frame, writes
 * the line if a file is open, then queues the event. Warnings and errors from the Log take the
 * same path through a sink that Ready installs on first use.
 */
#include "Trace.h"

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Engine {
namespace {

// Outside TraceState, so that Reset keeps it.
std::size_t& CapturedEvents() {
    static std::size_t limit = Trace::CaptureLimit;
    return limit;
}

struct TraceState {
    std::FILE* file = nullptr;
    // False for stdout, which CloseFile must let go of without closing it.
    bool ownsFile = false;
    std::deque<nlohmann::json> events;
    // 0 means not installed yet; the Log hands out ids from 1.
    int logSink = 0;
    bool inLogSink = false;
};
TraceState& State() {
    static TraceState state;
    return state;
}

// Strings from the game (log text, file names) may hold broken UTF-8; the trace must not throw
// on them.
std::string Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void CloseFile(TraceState& state) {
    if (state.file != nullptr && state.ownsFile) {
        std::fclose(state.file);
    }
    state.file = nullptr;
    state.ownsFile = false;
}

void InstallLogSink(TraceState& state) {
    // Without this, a second install would leave two sinks and record each warning twice. The Log
    // does not reuse ids, so removing one it has already dropped does no harm.
    if (state.logSink != 0) {
        Log::RemoveSink(state.logSink);
    }
    state.logSink = Log::AddSink([](LogLevel level, std::string_view text) {
        TraceState& current = State();
        // A failure while tracing a log line must not log again into the trace.
        if (level < LogLevel::Warning || current.inLogSink) {
            return;
        }
        // The destructor clears the flag even if Trace::Write throws; left set, it would keep
        // later log lines out of the trace.
        struct Guard {
            bool& flag;
            explicit Guard(bool& f) : flag(f) { flag = true; }
            ~Guard() { flag = false; }
            Guard(const Guard&) = delete;
            Guard& operator=(const Guard&) = delete;
        } guard(current.inLogSink);
        Trace::Write("log", {{"level", ToString(level)}, {"text", std::string(text)}});
    });
}

TraceState& Ready() {
    TraceState& state = State();
    if (state.logSink == 0) {
        InstallLogSink(state);
    }
    return state;
}

} // namespace

void Trace::Open(const std::string& path) {
    TraceState& state = Ready();
    // The old file closes first, so a failed fopen leaves no trace file open.
    CloseFile(state);
    if (path == "-") {
        state.file = stdout;
        return;
    }
    state.file = std::fopen(path.c_str(), "w");
    if (state.file == nullptr) {
        throw std::runtime_error("Trace: cannot create \"" + path + "\"");
    }
    state.ownsFile = true;
}

void Trace::Close() {
    CloseFile(State());
}

bool Trace::IsOpen() {
    return State().file != nullptr;
}

void Trace::Write(std::string_view event, nlohmann::json fields) {
    if (fields.is_null()) {
        fields = nlohmann::json::object();
    }
    if (!fields.is_object()) {
        throw std::invalid_argument("Trace::Write(\"" + std::string(event) +
                                    "\"): fields must be an object, got " + fields.type_name());
    }
    // These keys would appear twice in the written line and be overwritten in the kept event. The
    // checks come before any output, so a rejected event leaves nothing behind.
    for (const char* reserved : {"t", "frame", "event"}) {
        if (fields.contains(reserved)) {
            throw std::invalid_argument("Trace::Write(\"" + std::string(event) + "\"): the key \"" +
                                        reserved + "\" is reserved");
        }
    }
    TraceState& state = Ready();
    // Microseconds are plenty, and keep float noise out of the lines.
    const double t = std::round(Time::GameTime() * 1e6) / 1e6;
    const int frame = Time::FrameCount();

    if (state.file != nullptr) {
        // The line is assembled by hand so that t, frame and event lead; a json object would
        // sort them among the fields.
        std::string line = "{\"t\":" + Dump(t) + ",\"frame\":" + std::to_string(frame) +
                           ",\"event\":" + Dump(std::string(event));
        for (const auto& [key, value] : fields.items()) {
            line += "," + Dump(key) + ":" + Dump(value);
        }
        line += "}\n";
        std::fputs(line.c_str(), state.file);
        std::fflush(state.file);
    }

    // Added only after the line is written, or the loop above would print them a second time.
    fields["t"] = t;
    fields["frame"] = frame;
    fields["event"] = std::string(event);
    if (CapturedEvents() == 0) {
        return;
    }
    state.events.push_back(std::move(fields));
    while (state.events.size() > CapturedEvents()) {
        state.events.pop_front();
    }
}

void Trace::SetCaptureLimit(std::size_t limit) {
    CapturedEvents() = limit;
    auto& events = State().events;
    // Trims at once: lowering the limit from 10000 to 100 drops the oldest 9900 events of a full
    // queue.
    while (events.size() > limit) {
        events.pop_front();
    }
}

const std::deque<nlohmann::json>& Trace::Events() {
    // This is the live queue, so a later Write changes it and invalidates iterators; EventsNamed
    // returns copies.
    return State().events;
}

std::vector<nlohmann::json> Trace::EventsNamed(std::string_view event) {
    std::vector<nlohmann::json> named;
    for (const nlohmann::json& e : State().events) {
        if (e.at("event").get_ref<const std::string&>() == event) {
            named.push_back(e);
        }
    }
    return named;
}

void Trace::ClearEvents() {
    State().events.clear();
}

void Trace::Reset() {
    TraceState& state = State();
    CloseFile(state);
    state.events.clear();
    state.inLogSink = false;
    // Installs even though an id may be stored: Ready goes by that id alone, so after a Log::Reset
    // it would not notice that the sink is gone.
    InstallLogSink(state);
}

} // namespace Engine
