// Trim, which ends every cue: whether the tail it keeps rings out or is cut off mid-ring, the
// sound ends on silence with no step, and nothing above the threshold is lost.

#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Engine::Synth {
namespace {

TEST(SynthTest, TrimAlwaysEndsOnSilenceWithoutAStep) {
    struct Case {
        const char* what;
        double toneSeconds; // how long the held tone lasts in a one-second buffer
        double keptAtLeast; // seconds of sound Trim must keep
    };
    const Case cases[] = {
        {"rings out well before the end", 0.2, 0.2},
        {"still loud at the very end", 2.0, 0.99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundBuffer s = Silence(1.0);
        AddTone(s, 0.0,
                {.hz = 440.0f,
                 .seconds = static_cast<float>(c.toneSeconds),
                 .gain = 0.5f,
                 .env = {.attack = 0.005f, .decay = 0.1f, .sustain = 1.0f, .release = 0.01f}});
        s.samples.resize(2 * SoundBuffer::SampleRate); // a tone longer than the buffer is cut here
        Trim(s, 0.002f);
        ASSERT_GE(s.Seconds(), c.keptAtLeast);
        EXPECT_EQ(s.samples[s.samples.size() - 1], 0.0f);
        EXPECT_EQ(s.samples[s.samples.size() - 2], 0.0f);
        // The last 10 ms fall smoothly: no sample-to-sample step larger than the tone's own.
        float largestStep = 0.0f;
        for (std::size_t i = 2; i < s.samples.size(); i += 2) {
            largestStep = std::max(largestStep, std::fabs(s.samples[i] - s.samples[i - 2]));
        }
        EXPECT_LE(largestStep, 0.5f * 2.0f * std::sin(3.14159f * 440.0f / SoundBuffer::SampleRate) + 2e-3f);
    }
}

} // namespace
} // namespace Engine::Synth
