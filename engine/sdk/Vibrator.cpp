#include "Vibrator.h"

#include "engine/platform/Trace.h"

namespace Engine {
namespace {
std::vector<Vibrator::Record>& History() {
    static std::vector<Vibrator::Record> history;
    return history;
}
} // namespace

void Vibrator::Vibrate(int milliseconds, const std::string& type) {
    Engine::History().push_back(Record{type, {milliseconds}, true});
    Trace::Write("haptic", {{"type", type}, {"ms", milliseconds}});
}

void Vibrator::VibratePattern(const std::vector<int>& pattern, int repeat, const std::string& type) {
    Engine::History().push_back(Record{type, pattern, false});
    Trace::Write("haptic", {{"type", type}, {"pattern", pattern}, {"repeat", repeat}});
}

const std::vector<Vibrator::Record>& Vibrator::History() {
    return Engine::History();
}

void Vibrator::Reset() {
    Engine::History().clear();
}

} // namespace Engine
