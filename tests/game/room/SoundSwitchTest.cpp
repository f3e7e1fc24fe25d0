// The sound and music switches of the settings window, as the player uses them: saved, applied
// at once, a button tap traced while sound is on and silent while off, music back on resuming
// the room's track. And the command line's switches, which hold without touching the save.

#include "tests/game/room/RoomFixture.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Trace.h"
#include "game/persistence/SaveData.h"
#include "game/services/SoundManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora {
namespace {

// Collects one text field from the events of a given name, in the order the trace returns them. A
// missing field or one that is not text throws, which fails the calling test.
std::vector<std::string> Traced(const char* event, const char* field) {
    std::vector<std::string> values;
    for (const auto& e : Engine::Trace::EventsNamed(event)) {
        values.push_back(e.at(field).get<std::string>());
    }
    return values;
}

class SoundSwitchTest : public Testing::RoomFixture {
protected:
    void OpenSettings() {
        OpenRoom();
        TapObject("SettingButton");
        Step();
        ASSERT_TRUE(Shown("SettingWindow"));
        // Clearing last drops the tap that opened the window, so a later single "tap" belongs to
        // the switch under test.
        Engine::Trace::ClearEvents();
    }
};

TEST_F(SoundSwitchTest, SoundOffSilencesEveryCueUntilItIsOnAgain) {
    OpenSettings();
    EXPECT_FALSE(Shown("SoundOffIcon"));
    TapObject("SoundButton");
    Step();
    EXPECT_EQ(Traced("sound", "name"), std::vector<std::string>{"tap"})
        << "the tap sounds before it switches";
    EXPECT_FALSE(SaveData::EnableSound());
    EXPECT_FALSE(Engine::Audio::IsSoundEnabled());
    EXPECT_TRUE(Shown("SoundOffIcon"));

    Engine::Trace::ClearEvents();
    TapObject("MusicButton"); // any button: silent now
    // The second tap puts music back as it was, so the test leaves only the sound switch changed.
    TapObject("MusicButton");
    Step();
    EXPECT_TRUE(Traced("sound", "name").empty());
    EXPECT_EQ(Engine::Audio::GetMixer().ActiveVoices(), 0);

    TapObject("SoundButton");
    Step();
    EXPECT_TRUE(SaveData::EnableSound());
    EXPECT_FALSE(Shown("SoundOffIcon"));
    EXPECT_EQ(Traced("sound", "name"), std::vector<std::string>{"tap"}) << "a sample of sound on";
}

TEST_F(SoundSwitchTest, MusicOffStopsTheRoomMusicAndOnAgainResumesIt) {
    // OpenSettings would clear the trace and lose the first "home" event, so this test opens the
    // room and window itself.
    OpenRoom();
    EXPECT_EQ(Traced("music", "track"), std::vector<std::string>{"home"});
    TapObject("SettingButton");
    Step();
    TapObject("MusicButton");
    Step();
    EXPECT_FALSE(SaveData::EnableMusic());
    EXPECT_FALSE(Engine::Audio::IsMusicEnabled());
    EXPECT_TRUE(Shown("MusicOffIcon"));
    EXPECT_TRUE(Engine::Audio::IsSoundEnabled()) << "a switch of its own";
    TapObject("MusicButton");
    Step();
    EXPECT_TRUE(SaveData::EnableMusic());
    // One "home" is from opening the room and one from switching music back on; switching it off
    // adds none.
    EXPECT_EQ(Traced("music", "track"), (std::vector<std::string>{"home", "home"}));
}

TEST_F(SoundSwitchTest, TheCommandLineSilencesARunWithoutChangingTheSave) {
    // Has to come before the room opens, or its music would already have started and been traced.
    SoundManager::SetAllowedByCommandLine(false, false);
    OpenRoom();
    TapObject("SettingButton");
    Step();
    EXPECT_FALSE(Engine::Audio::IsSoundEnabled());
    EXPECT_FALSE(Engine::Audio::IsMusicEnabled());
    EXPECT_TRUE(Traced("sound", "name").empty());
    EXPECT_TRUE(Traced("music", "track").empty());
    // The audio layer is off while the save still says on, so the command line's refusal is kept
    // apart from the player's choice.
    EXPECT_TRUE(SaveData::EnableSound());
    EXPECT_TRUE(SaveData::EnableMusic());
    EXPECT_FALSE(Shown("SoundOffIcon")) << "the rows show the player's own switches";
}

} // namespace
} // namespace Velmora
