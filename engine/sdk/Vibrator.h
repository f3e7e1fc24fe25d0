#pragma once
// Stand-in for the device's vibrator service. Every vibration is written to the trace as
// `haptic {type, ms}` (one vibration) or `haptic {type, pattern, repeat}` (alternating pause and
// vibration durations in ms, starting with a pause; repeat -1 plays it once). `type` is the
// caller's label of the feedback ("" when none).

#include <string>
#include <vector>

namespace Engine {

class Vibrator {
public:
    [[nodiscard]] static bool HasVibrator() { return true; }
    // The platform API level the stand-in reports (effects from 26 on).
    [[nodiscard]] static int ApiLevel() { return 33; }

    static void Vibrate(int milliseconds, const std::string& type = {});
    static void VibratePattern(const std::vector<int>& pattern, int repeat, const std::string& type = {});

    struct Record {
        std::string type;
        std::vector<int> pattern; // one entry for a single vibration
        bool single = true;
    };
    // The vibrations since the last reset, oldest first: at most HistoryLimit, the oldest
    // dropping off (a long session vibrates tens of thousands of times).
    static constexpr std::size_t HistoryLimit = 1000;
    [[nodiscard]] static const std::vector<Record>& History();

    static void Reset();
};

} // namespace Engine
