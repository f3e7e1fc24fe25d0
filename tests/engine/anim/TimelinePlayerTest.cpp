/*
 * Checks how a timeline player advances frame by frame, sends markers to receivers and drives the
 * objects bound to its tracks. MakePlayer builds a fresh player on a Director object and binds the
 * fixture's girl and logo to it by name; each test then steps the world and compares recorder
 * counts, player time and object state. The expected values rest on 60 frames per second, so 180
 * frames are three seconds.
 */
#include "engine/anim/TimelinePlayer.h"

#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/engine/EngineTest.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

namespace Engine {
namespace {

using Testing::EventRecorder;

struct Cue {
    std::string state;
    float fade = 0.0f;
};

class TimelinePlayerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        girl = &World::CreateGameObject("Girl");
        girlRecorder = &girl->AddComponent<EventRecorder>();
        logo = &World::CreateGameObject("Logo");
    }

    // Builds the player the way a scene builder does: fields first, then Awake (plays by itself).
    TimelinePlayer& MakePlayer(std::shared_ptr<TimelineAsset> asset, TimelineWrapMode mode) {
        // The scope ends when the function returns, so Awake starts playback only after the mode,
        // asset and bindings are in place.
        World::BuildScope scope;
        auto& go = World::CreateGameObject("Director");
        auto& player = go.AddComponent<TimelinePlayer>();
        // Markers with an empty target name arrive on the player's own object, so this recorder
        // sits there. Each call overwrites the pointer with the newest recorder.
        recorder = &go.AddComponent<EventRecorder>();
        player.extrapolationMode = mode;
        player.SetAsset(std::move(asset));
        player.SetBinding("Girl", girl);
        player.SetBinding("Logo", logo);
        return player;
    }

    GameObject* girl = nullptr;
    GameObject* logo = nullptr;
    EventRecorder* girlRecorder = nullptr;
    EventRecorder* recorder = nullptr;
};

TEST_F(TimelinePlayerTest, MarkersFireOncePerPassAndTheEndFollowsTheWrapMode) {
    struct Case {
        TimelineWrapMode mode;
        int frames;
        int atStart, atHalf, atEnd, onGirl;
        double time;
        bool playing;
    };
    // No duration is set on these assets, so the last marker at 2.0 gives the length. Loop runs
    // 150 frames, or 2.5 s: it wraps once, fires Start and Half a second time and stands at 0.5.
    // Hold and None both rest at 2.0, but only Hold still counts as playing.
    const Case cases[] = {
        {TimelineWrapMode::Hold, 180, 1, 1, 1, 1, 2.0, true},
        {TimelineWrapMode::None, 180, 1, 1, 1, 1, 2.0, false},
        {TimelineWrapMode::Loop, 150, 2, 2, 1, 1, 0.5, true},
    };
    for (const auto& c : cases) {
        auto asset = std::make_shared<TimelineAsset>("Intro");
        asset->AddMarker(0.0, "", "Start").AddMarker(0.5, "", "Half").AddMarker(2.0, "", "End");
        asset->AddMarker(1.0, "Girl", "ModelAnimationMarker", Cue{"Smile", 0.2f});
        TimelinePlayer& player = MakePlayer(asset, c.mode);
        // The girl is shared by the cases while the Director is new in each, so only her recorder
        // has to be emptied.
        girlRecorder->markers.clear();
        Step(c.frames);
        const int mode = static_cast<int>(c.mode);
        EXPECT_EQ(recorder->MarkerCount("Start"), c.atStart) << mode;
        EXPECT_EQ(recorder->MarkerCount("Half"), c.atHalf) << mode;
        EXPECT_EQ(recorder->MarkerCount("End"), c.atEnd) << mode;
        EXPECT_EQ(girlRecorder->MarkerCount("ModelAnimationMarker"), c.onGirl) << mode;
        EXPECT_EQ(recorder->MarkerCount("ModelAnimationMarker"), 0) << mode;
        EXPECT_NEAR(player.Time(), c.time, 1e-4) << mode;
        EXPECT_EQ(player.IsPlaying(), c.playing) << mode;
        // Destroy takes effect at the end of a frame, so one more step removes this player before
        // the next case binds another to the same girl.
        World::Destroy(player.gameObject());
        Step(1);
    }
}

class CueReceiver : public Component, public ITimelineMarkerReceiver {
public:
    Cue last;
    void OnNotify(const TimelineMarker& marker) override {
        // The pointer form of any_cast yields null instead of throwing when the payload is not
        // exactly a Cue, so other markers leave the last cue untouched.
        if (const auto* cue = std::any_cast<Cue>(&marker.payload)) {
            last = *cue;
        }
    }
};

TEST_F(TimelinePlayerTest, TimeReachesTheDurationOnItsFrameAndMarkersCarryTheirPayload) {
    auto& receiver = girl->AddComponent<CueReceiver>();
    auto asset = std::make_shared<TimelineAsset>();
    // The only marker is at 0.5, so the length of 1.0 checked below can come only from
    // SetDuration.
    asset->AddMarker(0.5, "Girl", "ModelAnimationMarker", Cue{"Kiss", 0.25f}).SetDuration(1.0);
    TimelinePlayer& player = MakePlayer(asset, TimelineWrapMode::Hold);
    EXPECT_DOUBLE_EQ(player.Duration(), 1.0);
    // 59 frames are about 0.983 s, past the marker but short of the end. Frame 60 must reach the
    // duration with no tolerance, so rounding in the frame steps may not leave the time just below
    // 1.0.
    Step(59);
    EXPECT_LT(player.Time(), player.Duration());
    EXPECT_EQ(receiver.last.state, "Kiss");
    EXPECT_FLOAT_EQ(receiver.last.fade, 0.25f);
    Step(1);
    EXPECT_GE(player.Time(), player.Duration());

    // A disabled player stands still; Stop rewinds.
    player.Stop();
    // Playback starts again from 0, so six frames give 0.1. The 30 disabled frames would make it
    // 0.6 if they counted.
    player.Play();
    Step(6);
    player.SetEnabled(false);
    Step(30);
    EXPECT_NEAR(player.Time(), 0.1, 1e-4);
}

TEST_F(TimelinePlayerTest, ActivationAndAnimationTracksDriveTheirBoundObjects) {
    auto slide = std::make_shared<AnimationClip>("Slide");
    slide->SetInterpolation(Interpolation::Linear);
    slide->AddPositionKey("", 0.0f, {0, 0, 0})
        .AddPositionKey("", 1.0f, {4, 0, 0})
        .AddEvent(0.5f, "OnEvent", "Wink");
    auto asset = std::make_shared<TimelineAsset>();
    // The logo is active from 0.5 to 1.0; the second number is an end time, since the logo is off
    // again at 1.25. The slide starts at 1.0 and lasts one second, so frame 75 (1.25 s) is a
    // quarter through it and x is 1.0. The wink at clip time 0.5 falls on frame 90.
    asset->AddActivation("Logo", 0.5, 1.0).AddAnimation("Girl", slide, 1.0).SetDuration(3.0);
    MakePlayer(asset, TimelineWrapMode::Hold);

    struct Case {
        int frame;
        bool logoActive;
        float girlX;
        int winks;
    };
    int stepped = 0;
    for (const Case c : {Case{15, false, 0.0f, 0}, Case{45, true, 0.0f, 0}, Case{75, false, 1.0f, 0},
                         Case{90, false, 2.0f, 1}, Case{150, false, 4.0f, 1}, Case{170, false, 4.0f, 1}}) {
        // Case frames count from the start of playback, so only the difference is stepped.
        Step(c.frame - stepped);
        stepped = c.frame;
        EXPECT_EQ(logo->ActiveSelf(), c.logoActive) << "frame " << c.frame;
        EXPECT_NEAR(girl->transform().LocalPosition().x, c.girlX, 1e-3f) << "frame " << c.frame;
        EXPECT_EQ(girlRecorder->Count("OnEvent:Wink"), c.winks) << "frame " << c.frame;
    }
    // Once the track is over the object is free again: the timeline no longer writes it.
    girl->transform().SetLocalPosition({9, 0, 0});
    // This ends at frame 175, about 2.92 s, still inside the 3.0 duration: the object is free
    // because its track ended, not the timeline.
    Step(5);
    EXPECT_FLOAT_EQ(girl->transform().LocalPosition().x, 9.0f);
}

} // namespace
} // namespace Engine
