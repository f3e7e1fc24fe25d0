/*
 * Records each vibration in a bounded in-memory history and writes it to the trace.
 */
#include "Vibrator.h"

#include "engine/platform/Trace.h"

namespace Engine {
namespace {
std::vector<Vibrator::Record>& History() {
    static std::vector<Vibrator::Record> history;
    return history;
}

void Remember(Vibrator::Record record) {
    auto& history = History();
    // At 1000 records the oldest is removed before the new one is added, so the size stays at
    // 1000.
    if (history.size() >= Vibrator::HistoryLimit) {
        history.erase(history.begin()); // a thousand small records: cheap beside a vibration
    }
    history.push_back(std::move(record));
}
} // namespace

void Vibrator::Vibrate(int milliseconds, const std::string& type) {
    Remember(Record{type, {milliseconds}, true});
    Trace::Write("haptic", {{"type", type}, {"ms", milliseconds}});
}

void Vibrator::VibratePattern(const std::vector<int>& pattern, int repeat, const std::string& type) {
    Remember(Record{type, pattern, false});
    Trace::Write("haptic", {{"type", type}, {"pattern", pattern}, {"repeat", repeat}});
}

const std::vector<Vibrator::Record>& Vibrator::History() {
    // Qualified because a plain History() here would find this member and call itself without end.
    return Engine::History();
}

void Vibrator::Reset() {
    Engine::History().clear();
}

} // namespace Engine
