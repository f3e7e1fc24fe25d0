/*
 * Checks the saved game values end to end: SaveData's static accessors on top, DataSerializer's
 * store in memory below them, and one file per key at the bottom. A test sets values through
 * SaveData, triggers a write by pausing, quitting or calling DataSerializer::Apply, then looks at
 * the file itself or restarts and reads again. Since the state is static and outlives a fixture
 * object, each test gets a new data directory. The later tests damage files, block them or take
 * the folder away, and check that play goes on with defaults while data that may still be good
 * stays on disk.
 */
#include "game/persistence/SaveData.h"

#include "PersistenceTestSupport.h"
#include "ScriptedFileSystem.h"

#include "engine/platform/Trace.h"
#include "engine/time/Time.h"
#include "game/persistence/DataSerializer.h"
#include "game/persistence/Nrbf.h"

#include <gtest/gtest.h>

using PersistenceTesting::Bytes;
using PersistenceTesting::ReadAll;
using PersistenceTesting::WriteAll;
using Velmora::FurnitureEnum;
using Velmora::SaveData;

namespace {

class SaveDataTest : public PersistenceTesting::PersistenceTest {
protected:
    // What a key's file holds, read directly (not through the game's store).
    template <class T> static T OnDisk(const std::string& key) {
        // T must be the kind the key is stored as, for example std::int32_t for "level" and
        // std::string for a furniture choice.
        return DataSerializer::ReadFile<T>(DataSerializer::GetFilePath(key), {});
    }
    static bool FileExists(const std::string& key) {
        return std::filesystem::exists(DataSerializer::GetFilePath(key));
    }
    // Tests compare this with absolute counts (0, 1, 2), so it relies on the trace holding no
    // flush from before the test.
    static std::size_t Flushes() { return Engine::Trace::EventsNamed("data_flushed").size(); }
    // The process ends without a flush; the next start sees only the files.
    static void Restart() {
        // Reset drops the values in memory without writing them, so it has to come before
        // Initialize for the next read to go back to the files.
        SaveData::Reset();
        SaveData::Initialize();
    }
};

// Also shows that the accessors work without a call to Initialize: each getter supplies its own
// default when the key is absent.
TEST_F(SaveDataTest, FreshInstallGivesEveryDefault) {
    EXPECT_EQ(SaveData::FirstLaunch(), 0);
    EXPECT_EQ(SaveData::Level(), 1);
    EXPECT_EQ(SaveData::StartLevel(), 0);
    EXPECT_EQ(SaveData::AchieveLevel(), 0);
    EXPECT_TRUE(SaveData::EnableAds());
    EXPECT_TRUE(SaveData::EnableHaptic());
    EXPECT_EQ(SaveData::Coin(), 0);
    EXPECT_EQ(SaveData::Relation(), 0);
    EXPECT_EQ(SaveData::RelationGauge(), 0.0f);
    EXPECT_EQ(SaveData::GiftGauge(), 0.0f);
    EXPECT_EQ(SaveData::GiftGetCount(), 0);
    EXPECT_EQ(SaveData::BoySkin(), "boy_01");
    EXPECT_EQ(SaveData::GirlSkin(), "girl_01");
    EXPECT_FALSE(SaveData::AdditionalReward());
    EXPECT_FALSE(SaveData::HasReviewed());
    EXPECT_TRUE(SaveData::EnableSound());
    EXPECT_TRUE(SaveData::EnableMusic());
    // The starting lists contain the skins and furniture that are selected by default, so a new
    // player owns what is already in use.
    EXPECT_EQ(SaveData::GetSkinUnlockData(), (std::vector<std::string>{"boy_01", "girl_01"}));
    EXPECT_TRUE(SaveData::IsUnlockedSkin("boy_01"));
    EXPECT_FALSE(SaveData::IsUnlockedSkin("boy_02"));
    EXPECT_EQ(SaveData::GetFurnitureUnlockData(),
              (std::vector<std::string>{"furniture_Chair01", "furniture_Table01", "furniture_Floor01",
                                        "furniture_Wall01"}));
    // The kind and the number are joined into the stored name: Table and "01" match
    // "furniture_Table01" in the list above.
    EXPECT_TRUE(SaveData::IsUnlockedFurniture(FurnitureEnum::Table, "01"));
    EXPECT_EQ(SaveData::GetFurniture(FurnitureEnum::Wall), "furniture_Wall01");
    EXPECT_TRUE(SaveData::GetInteriorPutData().empty());
}

TEST_F(SaveDataTest, ReadingAValueCreatesItsKeyOnDiskAtTheNextPause) {
    // Initialize comes before the pause in the tests that count on a pause to write the files.
    SaveData::Initialize();
    static_cast<void>(SaveData::Level());
    static_cast<void>(SaveData::GetFurniture(FurnitureEnum::Floor));
    // The read has put the default into the store, but only in memory; the pause below turns it
    // into a file.
    EXPECT_FALSE(FileExists("level"));
    Engine::Application::SetPaused(true);
    EXPECT_EQ(OnDisk<std::int32_t>("level"), 1);
    EXPECT_EQ(OnDisk<std::string>("furniture_Floor"), "furniture_Floor01");
    EXPECT_FALSE(FileExists("coin")); // never touched
}

TEST_F(SaveDataTest, TheSoundAndMusicSwitchesAreSavedUnderKeysOfTheirOwn) {
    SaveData::Initialize();
    SaveData::SetEnableSound(false);
    SaveData::SetEnableMusic(false);
    Engine::Application::SetPaused(true);
    EXPECT_EQ(OnDisk<bool>("enable_sound"), false);
    EXPECT_EQ(OnDisk<bool>("enable_music"), false);
    // Both switches default to true, so a false after the restart can only have come from the
    // files.
    Restart();
    EXPECT_FALSE(SaveData::EnableSound());
    EXPECT_FALSE(SaveData::EnableMusic());
    EXPECT_TRUE(SaveData::EnableHaptic()); // a switch of its own
}

TEST_F(SaveDataTest, OnlyPauseAndQuitFlush) {
    SaveData::Initialize();
    SaveData::SetLevel(5);
    SaveData::SetCoin(120);
    // Stepping 120 frames shows that neither the setters nor the passing of time starts a write.
    Step(120);
    EXPECT_EQ(Flushes(), 0u);
    EXPECT_FALSE(FileExists("level"));

    Engine::Application::SetPaused(true);
    ASSERT_EQ(Flushes(), 1u);
    // Two keys were touched, level and coin, and the event reports just those.
    EXPECT_EQ(Engine::Trace::EventsNamed("data_flushed").back()["keys"], 2);
    EXPECT_EQ(OnDisk<std::int32_t>("level"), 5);

    // Changed while the game is paused, after the flush, so the file keeps 5 until the quit below
    // writes 6.
    SaveData::SetLevel(6);
    Engine::Application::SetPaused(false); // a resume does not flush
    EXPECT_EQ(Flushes(), 1u);
    EXPECT_EQ(OnDisk<std::int32_t>("level"), 5);

    Engine::Application::Quit();
    EXPECT_EQ(Flushes(), 2u);
    EXPECT_EQ(OnDisk<std::int32_t>("level"), 6);
}

TEST_F(SaveDataTest, ValuesSurviveARestartOnlyIfFlushed) {
    SaveData::Initialize();
    SaveData::SetCoin(300);
    SaveData::UnlockSkin("girl_04");
    // Far beyond the 32-bit range, so the value comes back equal only if it is stored at its full
    // 64-bit width.
    SaveData::SetFirstLaunch(637134336000000000);
    Engine::Application::SetPaused(true);
    SaveData::SetCoin(999); // lost: the process dies before the next pause
    Restart();
    EXPECT_EQ(SaveData::Coin(), 300);
    EXPECT_TRUE(SaveData::IsUnlockedSkin("girl_04"));
    EXPECT_EQ(SaveData::FirstLaunch(), 637134336000000000);
}

// The gauges are held to the range 0 to 1, so 1.7 becomes 1 and -0.2 becomes 0. Coin has no such
// limit and keeps -40, so a caller that must not go below zero has to check for itself.
TEST_F(SaveDataTest, SettersStoreAsGivenExceptTheClampedGauges) {
    SaveData::SetRelationGauge(1.7f);
    SaveData::SetGiftGauge(-0.2f);
    SaveData::SetCoin(-40);
    EXPECT_EQ(SaveData::RelationGauge(), 1.0f);
    EXPECT_EQ(SaveData::GiftGauge(), 0.0f);
    EXPECT_EQ(SaveData::Coin(), -40);
    SaveData::SetRelationGauge(0.35f);
    EXPECT_EQ(SaveData::RelationGauge(), 0.35f);
}

TEST_F(SaveDataTest, ListOperationsKeepTheirRules) {
    SaveData::UnlockSkin("boy_02");
    SaveData::UnlockSkin("boy_02");
    // The second unlock of the same skin adds nothing, and a new skin goes to the end, after the
    // defaults.
    EXPECT_EQ(SaveData::GetSkinUnlockData(), (std::vector<std::string>{"boy_01", "girl_01", "boy_02"}));

    SaveData::UnlockFurniture(FurnitureEnum::Interior, "04");
    SaveData::UnlockFurniture(FurnitureEnum::Interior, "04");
    EXPECT_TRUE(SaveData::IsUnlockedFurniture(FurnitureEnum::Interior, "04"));
    EXPECT_FALSE(SaveData::IsUnlockedFurniture(FurnitureEnum::Table, "04"));
    // Four defaults plus Interior 04, which is counted once although it was unlocked twice.
    EXPECT_EQ(SaveData::GetFurnitureUnlockData().size(), 5u);

    SaveData::ToggleInterior("02");
    SaveData::ToggleInterior("05");
    SaveData::ToggleInterior("02");
    // 02 goes in, 05 goes in, then the second toggle takes 02 out again. This list holds the bare
    // numbers, not the "furniture_" names of the unlock list.
    EXPECT_EQ(SaveData::GetInteriorPutData(), std::vector<std::string>{"05"});

    // Interior has no selection key: SetFurniture toggles the placed list instead.
    SaveData::SetFurniture(FurnitureEnum::Interior, "07");
    EXPECT_EQ(SaveData::GetInteriorPutData(), (std::vector<std::string>{"05", "07"}));
    EXPECT_FALSE(DataSerializer::ExistsData("furniture_Interior"));
    SaveData::SetFurniture(FurnitureEnum::Wall, "03");
    EXPECT_EQ(SaveData::GetFurniture(FurnitureEnum::Wall), "furniture_Wall03");
    // The overload that takes a string is given the key and a fallback; the key exists by now, so
    // the fallback is ignored.
    EXPECT_EQ(SaveData::GetFurniture("furniture_Wall", "unused"), "furniture_Wall03");
}

TEST_F(SaveDataTest, ADamagedFileIsSetAsideAndTheDefaultUsed) {
    // The order of the cases matters: all of them damage the same key, and the number in the
    // suffix grows with each copy already there. The third content is a string, while level is
    // read as a 32-bit integer.
    struct Case {
        const char* name;
        Bytes content;
        const char* aside; // each damage of the same key keeps its own copy
    } cases[] = {
        {"garbage", {0x00, 0x13, 0x37}, ".corrupt"},
        {"empty", {}, ".corrupt.2"},
        {"another kind",
         [] {
             Bytes file = Nrbf::Write(std::string("seven"));
             file.insert(file.begin(), 0);
             return file;
         }(),
         ".corrupt.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the level 4 that the round before left in memory; otherwise Level() would answer
        // from there and not look at the file. The damage is written after this call, so the test
        // also relies on a key being loaded at its first read, not in Initialize.
        Restart();
        const auto path = DataSerializer::GetFilePath("level");
        WriteAll(path, c.content);

        EXPECT_EQ(SaveData::Level(), 1);
        EXPECT_TRUE(LoggedErrorContaining("Save data \"level\" is unreadable"));
        // The damaged file is moved away, which frees its name for the save below without losing
        // the old bytes.
        EXPECT_FALSE(std::filesystem::exists(path));
        SaveData::SetLevel(4);
        Engine::Application::SetPaused(true);
        // Resumes so that the next round can pause again and flush.
        Engine::Application::SetPaused(false);
        EXPECT_EQ(OnDisk<std::int32_t>("level"), 4);
    }
    // Compared only after all rounds, to show that a later copy did not replace an earlier one.
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(DataSerializer::GetFilePath("level").string() + c.aside), c.content) << c.name;
    }
}

TEST_F(SaveDataTest, AFileThatCannotBeOpenedIsKeptAndNotOverwritten) {
    SaveData::SetLevel(4);
    SaveData::SetCoin(30);
    DataSerializer::Apply();
    const auto levelFile = DataSerializer::GetFilePath("level");
    PersistenceTesting::ScriptedFileSystem fs;
    fs.unreadable = [&](const std::filesystem::path& path) {
        return path == levelFile;
    };
    // Installed before the restart so that the reload already meets the blocked file. The store is
    // given a pointer to a local object, so it must be switched back before this test returns.
    DataSerializer::UseFileSystem(&fs);
    Restart();

    EXPECT_EQ(SaveData::Level(), 1); // the default, in memory only
    EXPECT_TRUE(LoggedErrorContaining("Save data \"level\" cannot be opened"));
    SaveData::SetLevel(2);
    SaveData::SetCoin(50);
    Engine::Application::SetPaused(true);
    // The script still refuses to read this file, so the check depends on OnDisk reading past the
    // scripted file system.
    EXPECT_EQ(OnDisk<std::int32_t>("level"), 4); // kept as it was
    EXPECT_EQ(OnDisk<std::int32_t>("coin"), 50); // the other keys save as usual
    // A file that cannot be opened may hold good data, so unlike a damaged one it is not renamed.
    EXPECT_FALSE(std::filesystem::exists(levelFile.string() + ".corrupt"));

    DataSerializer::UseFileSystem(nullptr);
    Restart();
    // With access back, the old 4 returns; the 2 set in between was never written.
    EXPECT_EQ(SaveData::Level(), 4);
}

TEST_F(SaveDataTest, AValueOfAnotherKindInMemoryLeavesTheFileAlone) {
    SaveData::SetCoin(5);
    DataSerializer::Apply();
    // Goes around SaveData to put a string under a key that Coin() reads as an integer. Only the
    // copy in memory is wrong, so the file must be neither replaced nor set aside.
    DataSerializer::SetData("coin", std::string("five"));
    EXPECT_EQ(SaveData::Coin(), 0);
    EXPECT_TRUE(LoggedErrorContaining("Save data \"coin\" holds another kind"));
    EXPECT_EQ(OnDisk<std::int32_t>("coin"), 5);
    EXPECT_FALSE(std::filesystem::exists(DataSerializer::GetFilePath("coin").string() + ".corrupt"));
}

TEST_F(SaveDataTest, GiftSkinAsksTheGiftListOnlyWhenMissing) {
    // The source is static and would carry over between tests, so it is cleared here first and
    // again at the end.
    SaveData::SetGiftSkinSource(nullptr);
    EXPECT_EQ(SaveData::GiftSkin(), "");                   // no source wired yet: nothing to offer...
    EXPECT_FALSE(DataSerializer::ExistsData("gift_skin")); // ...and nothing stored for good

    std::vector<std::string> asked;
    SaveData::SetGiftSkinSource([&asked](const std::string& previous) {
        asked.push_back(previous);
        return std::string("girl_05");
    });
    EXPECT_EQ(SaveData::GiftSkin(), "girl_05");
    EXPECT_EQ(SaveData::GiftSkin(), "girl_05");
    // Two reads but one call: the first answer was stored and served the second read.
    EXPECT_EQ(asked, std::vector<std::string>{""});
    SaveData::SetGiftSkin("boy_07");
    EXPECT_EQ(SaveData::GiftSkin(), "boy_07");
    // The lambda refers to the local list above, so it must not stay installed after the test
    // returns.
    SaveData::SetGiftSkinSource(nullptr);
}

TEST_F(SaveDataTest, WithoutAUsableDataFolderTheGamePlaysOnWithSavesInMemory) {
    // Neither path can hold a folder: /proc does not let a program create directories, and
    // /dev/null is a device, so nothing can exist beneath it.
    for (const char* folder : {"/proc/velmora-saves", "/dev/null/velmora"}) {
        SCOPED_TRACE(folder);
        Engine::Application::SetPersistentDataPath(folder);
        // Restarting after the path change makes the store start against the unusable folder.
        Restart();
        SaveData::SetLevel(3);
        EXPECT_EQ(SaveData::Level(), 3);
        EXPECT_NO_THROW(Engine::Application::SetPaused(true));
        Engine::Application::SetPaused(false);
        EXPECT_TRUE(LoggedErrorContaining("Saves are kept in memory only"));
    }
}

TEST_F(SaveDataTest, TicksCountFromYearOne) {
    // The clock is set and read with no step between, so the result is exact. A tick is 100 ns:
    // 86,400 seconds times 10,000,000 gives the 864e9 ticks of a day.
    Engine::Time::SetUtcStart(std::chrono::sys_days(std::chrono::year(2020) / 1 / 1));
    EXPECT_EQ(SaveData::NowTicks(), 637134336000000000); // 737424 days of 864e9 ticks
}

} // namespace
