// The mixer through the null device: sums, the limiter, voice fades and stealing, music loops,
// cross-fades, bus volumes and pausing.

#include "engine/audio/Mixer.h"

#include "engine/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Engine {
namespace {

SoundBuffer Constant(float value, int frames, int channels = 1) {
    SoundBuffer buffer;
    buffer.channels = channels;
    buffer.samples.assign(static_cast<std::size_t>(frames * channels), value);
    return buffer;
}

SoundBuffer Ramp(int frames) { // 0, 1/frames, 2/frames, ...
    SoundBuffer buffer;
    buffer.channels = 1;
    for (int i = 0; i < frames; ++i) {
        buffer.samples.push_back(static_cast<float>(i) / static_cast<float>(frames));
    }
    return buffer;
}

struct MixerTest : ::testing::Test {
    Mixer mixer;
    NullAudioDevice device{mixer};

    float Left(int frames, int at) { return device.Pull(frames)[static_cast<std::size_t>(2 * at)]; }
};

TEST_F(MixerTest, VoicesSumWithVolumeAndBalanceAndEnd) {
    const SoundBuffer a = Constant(0.1f, 100);
    const SoundBuffer b = Constant(0.2f, 50);
    const SoundBuffer stereo = [] {
        SoundBuffer s = Constant(0.0f, 100, 2);
        for (std::size_t i = 0; i < s.samples.size(); i += 2) {
            s.samples[i] = 0.1f;
            s.samples[i + 1] = 0.3f;
        }
        return s;
    }();
    mixer.Play(a);
    mixer.Play(b, {.volume = 0.5f});
    mixer.Play(stereo, {.pan = 0.5f}); // right full, left at half
    const std::vector<float> out = device.Pull(120);
    EXPECT_FLOAT_EQ(out[0], 0.1f + 0.1f + 0.05f);
    EXPECT_FLOAT_EQ(out[1], 0.1f + 0.1f + 0.3f);
    EXPECT_FLOAT_EQ(out[2 * 60], 0.1f + 0.05f); // b has ended
    EXPECT_FLOAT_EQ(out[2 * 60 + 1], 0.1f + 0.3f);
    EXPECT_FLOAT_EQ(out[2 * 110], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(MixerTest, TheLimiterIsExactBelowItsKneeAndNeverPassesOne) {
    EXPECT_FLOAT_EQ(Mixer::Limit(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Mixer::Limit(-0.75f), -0.75f);
    float last = Mixer::Limit(0.75f);
    for (float x = 0.8f; x < 40.0f; x *= 1.3f) {
        const float y = Mixer::Limit(x);
        if (x < 3.0f) {
            EXPECT_GT(y, last) << x;
        } else {
            EXPECT_GE(y, last) << x; // saturated to float precision
        }
        EXPECT_LT(y, 1.0f + 1e-6f) << x;
        EXPECT_FLOAT_EQ(Mixer::Limit(-x), -y);
        last = y;
    }
    // Twelve loud voices at once stay inside the range, and their order is kept.
    const SoundBuffer loud = Constant(0.9f, 64);
    for (int i = 0; i < 12; ++i) {
        mixer.Play(loud);
    }
    const std::vector<float> out = device.Pull(64);
    for (float sample : out) {
        ASSERT_LE(sample, 1.0f);
        ASSERT_GT(sample, 0.99f);
    }
}

TEST_F(MixerTest, StopFadesLinearlyAndFreesTheVoice) {
    const SoundBuffer tone = Constant(0.5f, 48000);
    const VoiceId id = mixer.Play(tone);
    device.Pull(10);
    mixer.Stop(id, 100.0f / Mixer::SampleRate); // 100 frames
    const std::vector<float> out = device.Pull(200);
    EXPECT_NEAR(out[2 * 49], 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(out[2 * 150], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    mixer.Stop(id); // an ended voice: nothing
    mixer.Stop(0);
    EXPECT_FLOAT_EQ(Left(10, 5), 0.0f);
}

TEST_F(MixerTest, AFullMixerTakesTheOldestVoice) {
    const SoundBuffer first = Constant(0.3f, 1000);
    const SoundBuffer quiet = Constant(0.01f, 1000);
    mixer.Play(first);
    for (int i = 1; i < Mixer::MaxVoices; ++i) {
        mixer.Play(quiet);
    }
    EXPECT_NEAR(Left(10, 0), 0.3f + 0.31f, 1e-4f);
    mixer.Play(quiet); // the 33rd replaces `first`
    EXPECT_NEAR(Left(10, 0), 0.32f, 1e-4f);
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::MaxVoices);
}

TEST_F(MixerTest, PitchResamplesWithInterpolation) {
    const SoundBuffer ramp = Ramp(100);
    mixer.Play(ramp, {.pitch = 2.0f});
    const std::vector<float> twice = device.Pull(60);
    EXPECT_FLOAT_EQ(twice[2 * 10], 0.2f);
    EXPECT_FLOAT_EQ(twice[2 * 55], 0.0f); // done after 50 frames
    mixer.Play(ramp, {.pitch = 0.5f});
    const std::vector<float> half = device.Pull(4);
    EXPECT_NEAR(half[2 * 1], 0.005f, 1e-6f); // halfway between samples 0 and 1
}

TEST_F(MixerTest, MusicLoopsAndCrossFades) {
    const SoundBuffer home = Constant(0.2f, 300);
    const SoundBuffer play = Ramp(480);
    mixer.PlayMusic(&home, 0.0f);
    const std::vector<float> looped = device.Pull(1000); // beyond its length: it loops
    EXPECT_FLOAT_EQ(looped[2 * 999], 0.2f);
    EXPECT_EQ(mixer.ActiveMusicTracks(), 1);

    // A cross-fade of 480 frames: the old track falls as the new one rises, on equal-power
    // curves, so halfway each plays at 1/sqrt(2) and the sum of two unrelated tracks keeps its
    // loudness.
    mixer.PlayMusic(&play, 480.0f / Mixer::SampleRate);
    const std::vector<float> fade = device.Pull(600);
    const float at240 = fade[2 * 239];
    const float expected = (0.2f + 239.0f / 480.0f) * std::sqrt(0.5f);
    EXPECT_NEAR(at240, expected, 0.003f);
    const float quarter = std::sin(3.14159265f / 8.0f); // a track a quarter of the way in
    EXPECT_NEAR(fade[2 * 119], 0.2f * std::cos(3.14159265f / 8.0f) + 119.0f / 480.0f * quarter, 0.003f);
    EXPECT_NEAR(fade[2 * 590], (110.0f / 480.0f), 1e-5f); // only the new track, looped
    EXPECT_EQ(mixer.ActiveMusicTracks(), 1);

    // Asking again for the playing track keeps its place.
    mixer.PlayMusic(&play, 1.0f);
    EXPECT_NEAR(Left(1, 0), 120.0f / 480.0f, 1e-5f);

    mixer.PlayMusic(nullptr, 100.0f / Mixer::SampleRate);
    device.Pull(200);
    EXPECT_EQ(mixer.ActiveMusicTracks(), 0);
}

TEST_F(MixerTest, ThreeQuickTrackChangesKeepOnlyTheLast) {
    const SoundBuffer a = Constant(0.1f, 100);
    const SoundBuffer b = Constant(0.2f, 100);
    const SoundBuffer c = Constant(0.3f, 100);
    const SoundBuffer d = Constant(0.4f, 100);
    for (const SoundBuffer* track : {&a, &b, &c, &d}) {
        mixer.PlayMusic(track, 0.5f);
        device.Pull(100);
    }
    device.Pull(Mixer::SampleRate);
    EXPECT_EQ(mixer.ActiveMusicTracks(), 1);
    EXPECT_FLOAT_EQ(Left(1, 0), 0.4f);
}

TEST_F(MixerTest, BusVolumesScaleTheirOwnBusOnly) {
    const SoundBuffer music = Constant(0.2f, 100);
    const SoundBuffer cue = Constant(0.1f, 10000);
    mixer.PlayMusic(&music, 0.0f);
    mixer.Play(cue);
    mixer.SetBusVolume(AudioBus::Music, 0.25f, 0.0f);
    EXPECT_FLOAT_EQ(Left(1, 0), 0.05f + 0.1f);
    mixer.SetBusVolume(AudioBus::Sound, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Left(1, 0), 0.05f);
}

TEST_F(MixerTest, PausedMusicFadesOutHoldsItsPlaceAndResumes) {
    const SoundBuffer ramp = Ramp(48000);
    mixer.PlayMusic(&ramp, 0.0f);
    device.Pull(1000);
    mixer.SetMusicPaused(true, 100.0f / Mixer::SampleRate);
    device.Pull(100); // the fade: the track moves on to 1100
    const std::vector<float> silent = device.Pull(5000);
    EXPECT_FLOAT_EQ(silent[0], 0.0f);
    EXPECT_FLOAT_EQ(silent[2 * 4999], 0.0f);
    mixer.SetMusicPaused(false, 0.0f);
    EXPECT_NEAR(Left(1, 0), 1100.0f / 48000.0f, 1e-6f);
}

TEST_F(MixerTest, AdvanceRendersExactFrameCounts) {
    for (int i = 0; i < 60; ++i) {
        device.Advance(1.0 / 60.0);
    }
    EXPECT_EQ(device.FramesRendered(), 48000u);
    device.Advance(1.0 / 1000.0);
    EXPECT_EQ(device.FramesRendered(), 48048u);
}

} // namespace
} // namespace Engine
