#include "Log.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace Engine {
namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
};
LogState& State() {
    static LogState state;
    return state;
}
} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    if (state.consoleEnabled && level >= state.consoleLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
    }
    // Copy the ids first: a sink may add or remove sinks while it runs.
    std::vector<int> ids;
    ids.reserve(state.sinks.size());
    for (auto& [id, sink] : state.sinks) {
        ids.push_back(id);
    }
    for (int id : ids) {
        auto it = state.sinks.find(id);
        if (it == state.sinks.end()) {
            continue;
        }
        Sink sink = it->second; // keep it alive even if it removes itself
        sink(level, text);
    }
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    int id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}
void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}
void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}
void Log::Reset() {
    // Ids keep counting across resets: a module that still holds an id from before (the trace
    // reinstalling its sink) must not remove a sink added since.
    int nextId = State().nextId;
    State() = LogState{};
    State().nextId = nextId;
}

} // namespace Engine
