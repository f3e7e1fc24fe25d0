// The audio service as the game uses it: cues by name, the trace, the switches, music that
// resumes, ducking under an ad and pausing with the application.

#include "engine/audio/Audio.h"

#include "tests/support/engine/EngineTest.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/Application.h"
#include "engine/platform/Trace.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/ServicesKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// A constant level makes the expected output a plain product of value and volume, whatever
// position in the buffer is being read.
SoundBuffer Constant(float value, int frames) {
    SoundBuffer buffer;
    buffer.channels = 1;
    buffer.samples.assign(static_cast<std::size_t>(frames), value);
    return buffer;
}

// Collects one field from the matching trace events, in the order they are returned. The field
// must be present in each and hold a string; get throws on another type.
std::vector<std::string> Traced(const char* event, const char* field) {
    std::vector<std::string> values;
    for (const nlohmann::json& e : Trace::EventsNamed(event)) {
        values.push_back(e[field].get<std::string>());
    }
    return values;
}

class AudioTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cues can still be registered from an earlier test in the same process, so one name is
        // checked on behalf of all four.
        if (!Audio::IsDefined("test_tick")) {
            // At 48000 frames a second this cue lasts 0.1 s, longer than its minimum interval; the
            // other three last a full second.
            Audio::Register("test_tick", Constant(0.1f, 4800), {.minInterval = 0.05f});
            Audio::Register("test_pop", Constant(0.2f, 48000));
            Audio::Register("test_song", Constant(0.2f, 48000));
            Audio::Register("test_other_song", Constant(0.3f, 48000));
        }
    }
    // The left channel of the next frame's first sample.
    float Next() { return Audio::NullDevice()->Pull(1)[0]; }
};

TEST_F(AudioTest, CuesTraceAndStartVoices) {
    EXPECT_NE(Audio::Play("test_pop"), 0u);
    Audio::Play("not_defined_anywhere"); // traced, silent
    Step();
    EXPECT_EQ(Traced("sound", "name"), (std::vector<std::string>{"test_pop", "not_defined_anywhere"}));
    // Both requests were traced, but only the defined cue took a voice.
    EXPECT_EQ(Audio::GetMixer().ActiveVoices(), 1);
    EXPECT_FLOAT_EQ(Next(), 0.2f);
}

TEST_F(AudioTest, ACueAskedForTooSoonIsSkipped) {
    // Three frames make 0.05 s, so requests in frames 0, 3, 6 and 9 get through: four of twelve.
    for (int frame = 0; frame < 12; ++frame) { // 0.2 s, a cue every frame
        Audio::Play("test_tick");
        Step();
    }
    EXPECT_EQ(Traced("sound", "name").size(), 4u); // every fourth frame (0.05 s)
}

TEST_F(AudioTest, PlayIfQuietGivesWayToASpecificCue) {
    // Asked for first, yet it yields to the specific cue requested later in the same frame, so the
    // choice cannot be made before the frame is stepped.
    Audio::PlayIfQuiet("test_tick");
    Audio::Play("test_pop");
    Step();
    // The one-second test_pop is still sounding, but no other cue is asked for in this frame, so
    // the tick plays. Quiet refers to requests, not to the mixer's output.
    Audio::PlayIfQuiet("test_tick");
    Step();
    EXPECT_EQ(Traced("sound", "name"), (std::vector<std::string>{"test_pop", "test_tick"}));
}

TEST_F(AudioTest, SoundOffStartsNoVoiceAndStopsThosePlaying) {
    Audio::Play("test_pop");
    Step();
    Audio::SetSoundEnabled(false);
    // Gives the voice that was playing time to end.
    StepSeconds(0.5);
    EXPECT_EQ(Audio::GetMixer().ActiveVoices(), 0);
    // Zero stands for no voice. While sound is off the request is not traced either, so the count
    // below stays at 1.
    EXPECT_EQ(Audio::Play("test_pop"), 0u);
    Step();
    EXPECT_EQ(Audio::GetMixer().ActiveVoices(), 0);
    EXPECT_EQ(Traced("sound", "name").size(), 1u);
    Audio::SetSoundEnabled(true);
    Audio::Play("test_pop");
    Step();
    EXPECT_EQ(Audio::GetMixer().ActiveVoices(), 1);
}

TEST_F(AudioTest, MusicOffFadesOutAndOnAgainResumesTheTrack) {
    Audio::PlayMusic("test_song");
    Audio::PlayMusic("test_song"); // the same track: no change
    // Long enough for the music to reach its full level before it is measured.
    StepSeconds(2);
    EXPECT_FLOAT_EQ(Next(), 0.2f);
    Audio::SetMusicEnabled(false);
    // Replaces the track to come back to: switching music on again brings up the level 0.3 of this
    // song, not the 0.2 of the first.
    Audio::PlayMusic("test_other_song"); // remembered while off
    StepSeconds(1);
    EXPECT_EQ(Audio::GetMixer().ActiveMusicTracks(), 0);
    EXPECT_FLOAT_EQ(Next(), 0.0f);
    Audio::SetMusicEnabled(true);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Next(), 0.3f);
    Audio::StopMusic();
    StepSeconds(1.5);
    EXPECT_EQ(Audio::GetMixer().ActiveMusicTracks(), 0);
    // Three entries for four calls: asking again for the current track leaves none.
    EXPECT_EQ(Traced("music", "track"), (std::vector<std::string>{"test_song", "test_other_song", ""}));
}

TEST_F(AudioTest, MusicDucksUnderAnAdAndPausesWithTheApplication) {
    Sdk::SetProfile(SdkProfile{});
    Sdk::SetInteractive(true); // the ad waits for its close
    ServicesKit::Start();
    // Ads become ready only after this delay, and the assertion stops the test here if they did
    // not.
    StepSeconds(Sdk::Profile().adsInitDelay);
    ASSERT_TRUE(AdsMediation::IsInitialized());
    Audio::PlayMusic("test_song");
    StepSeconds(2);
    AdsMediation::ShowInterstitial([] {}, [] {});
    StepSeconds(1);
    ASSERT_TRUE(AdsMediation::IsShowing());
    EXPECT_TRUE(Audio::IsDucked());
    // Ducking scales the music rather than stopping it, so the level is the track's 0.2 times the
    // ducked volume.
    EXPECT_NEAR(Next(), 0.2f * Audio::DuckedMusicVolume, 1e-5f);
    // The close has to come after the countdown, and the step after it lets the music rise back to
    // 0.2.
    StepSeconds(AdsMediation::AdSeconds); // closable once the countdown is over
    AdsMediation::CloseAd();
    StepSeconds(1);
    EXPECT_FALSE(Audio::IsDucked());
    EXPECT_FLOAT_EQ(Next(), 0.2f);

    // Pausing must silence the music entirely, unlike ducking, and resuming must restore the full
    // level.
    Application::SetPaused(true);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Next(), 0.0f);
    Application::SetPaused(false);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Next(), 0.2f);
}

} // namespace
} // namespace Engine
