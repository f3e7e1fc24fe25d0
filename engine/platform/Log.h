#pragma once
// Engine log. Everything the game or the engine reports goes through here; the trace writer
// and tests subscribe as sinks. Writes happen on the main thread only.
//
//   Log::Error("Scene \"" + name + "\" is not registered");
//   auto id = Log::AddSink([](LogLevel level, std::string_view text) { ... });

#include <functional>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

[[nodiscard]] const char* ToString(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Sinks receive every line at or above Debug; a sink may remove itself while called.
    [[nodiscard]] static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Lines below this level are not printed to standard error (sinks still get them).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);

    static void Reset();
};

} // namespace Engine
