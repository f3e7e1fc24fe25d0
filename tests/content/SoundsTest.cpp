// The game's own sounds, rendered as the window renders them: every cue and loop has sound in
// it, stays clear of the limiter's knee, holds no NaN, and every loop wraps without a seam.

#include "content/audio/Sounds.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Velmora {
namespace {

TEST(SoundsTest, EveryCueAndLoopRendersCleanly) {
    Content::Sounds::RegisterSounds();
    Engine::Audio::RenderNow();
    const std::vector<std::string> names = Engine::Audio::Names();
    ASSERT_GE(names.size(), 20u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Engine::SoundBuffer* sound = Engine::Audio::Buffer(name);
        ASSERT_NE(sound, nullptr);
        ASSERT_EQ(sound->channels, 2);
        ASSERT_GT(sound->Frames(), 0u);
        float peak = 0.0f;
        bool finite = true;
        for (float s : sound->samples) {
            finite = finite && std::isfinite(s);
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_TRUE(finite);
        EXPECT_GT(peak, 0.1f) << "audible";
        EXPECT_LE(peak, Engine::Mixer::LimiterThreshold) << "a cue alone is never bent by the limiter";
        const bool music = name == "home" || name == "play" || name == "drama";
        if (music) {
            EXPECT_GT(sound->Seconds(), 15.0);
            // Around the loop point the wave moves no more than it does elsewhere.
            float largestStep = 0.0f;
            for (std::size_t i = 2; i < sound->samples.size(); ++i) {
                largestStep = std::max(largestStep, std::fabs(sound->samples[i] - sound->samples[i - 2]));
            }
            const std::size_t last = sound->samples.size() - 2;
            EXPECT_LE(std::fabs(sound->samples[0] - sound->samples[last]), largestStep);
            EXPECT_LE(std::fabs(sound->samples[1] - sound->samples[last + 1]), largestStep);
        } else {
            EXPECT_LT(sound->Seconds(), 6.0) << "a cue, not a song";
            // Faded to silence, not cut mid-ring: a step at the end clicks.
            EXPECT_EQ(sound->samples[sound->samples.size() - 1], 0.0f) << "ends faded out";
            EXPECT_EQ(sound->samples[sound->samples.size() - 2], 0.0f) << "ends faded out";
        }
    }
}

} // namespace
} // namespace Velmora
