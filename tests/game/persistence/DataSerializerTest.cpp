/*
 * Exercises the static DataSerializer front end against real files: the cache, the flush, the file
 * format, deletion, failed reads and a second instance. The usual path is SetData into the cache,
 * then Apply (or a true last argument) to write it out, then Reset to drop the in-memory state so
 * that the next read has to come from disk. The static store is shared by the cases of a test, so
 * loops call Reset before each one. Expected files are mostly built with Nrbf::Write plus a flag
 * byte, except in the one test that spells the bytes out.
 */
#include "game/persistence/DataSerializer.h"

#include "PersistenceTestSupport.h"

#include "engine/platform/Trace.h"
#include "game/persistence/Nrbf.h"

#include <gtest/gtest.h>

using PersistenceTesting::Bytes;
using PersistenceTesting::ReadAll;
using PersistenceTesting::WriteAll;

namespace {

class DataSerializerTest : public PersistenceTesting::PersistenceTest {
protected:
    // Returns the "keys" number of each flush event in order, so the vector's length counts
    // flushes and its entries count the keys written. A flush with nothing to do still adds a 0.
    [[nodiscard]] static std::vector<int> FlushCounts() {
        std::vector<int> counts;
        for (const auto& event : Engine::Trace::EventsNamed("data_flushed")) {
            counts.push_back(event["keys"].get<int>());
        }
        return counts;
    }
    // Key files and leftovers; the store's two save journals are not counted.
    [[nodiscard]] std::size_t FilesInSaveDir() const {
        std::size_t count = 0;
        // The iterator throws when the folder does not exist, so the store must have been used
        // before this is called.
        for (const auto& file : std::filesystem::directory_iterator(SaveDir())) {
            // Searching backwards from position 0 can match only at the start of the name, which
            // makes this a prefix test.
            count += file.path().filename().string().rfind("saves.journal.", 0) == 0 ? 0 : 1;
        }
        return count;
    }
    // The stream stays plain whatever flag is passed, so a nonzero flag yields a file whose first
    // byte does not describe its content.
    static Bytes FileOf(const DataValue& value, std::uint8_t flag = 0) {
        Bytes file = Nrbf::Write(value);
        file.insert(file.begin(), flag);
        return file;
    }
};

TEST_F(DataSerializerTest, FirstUseCreatesTheSaveDirectory) {
    ASSERT_FALSE(std::filesystem::exists(SaveDir()));
    EXPECT_FALSE(DataSerializer::ExistsData("level"));
    EXPECT_TRUE(std::filesystem::is_directory(SaveDir()));
    // The expected path is resolved first because savePath() reports the folder with links already
    // followed.
    EXPECT_EQ(DataSerializer::savePath(), std::filesystem::canonical(DataDir()) / "serialize_data");
}

TEST_F(DataSerializerTest, ValuesStayInTheCacheUntilApplied) {
    // Never written: zero value, caller's default, nothing cached and no file.
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("coin"), 0);
    EXPECT_EQ(DataSerializer::GetData<std::string>("name"), "");
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("coin", 7), 7);
    EXPECT_FALSE(DataSerializer::ExistsData("coin"));

    // Two sets before one flush: the later value wins, and the key is counted once in the {1, 0}
    // below.
    DataSerializer::SetData("coin", std::int32_t{5});
    DataSerializer::SetData("coin", std::int32_t{9});
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("coin", 7), 9);
    EXPECT_EQ(FilesInSaveDir(), 0u);

    DataSerializer::Apply();
    DataSerializer::Apply(); // nothing changed: nothing written
    EXPECT_EQ(FlushCounts(), (std::vector<int>{1, 0}));
    EXPECT_EQ(ReadAll(DataSerializer::GetFilePath("coin")), FileOf(std::int32_t{9}));

    // A new process reads the file once and keeps the value even if the file goes away.
    DataSerializer::Reset();
    DataSerializer::PreLoad({"coin"});
    std::filesystem::remove(DataSerializer::GetFilePath("coin"));
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("coin"), 9);
}

TEST_F(DataSerializerTest, FileIsFlagByteAndStreamUnderTheKeysDigest) {
    DataSerializer::SetData("level", std::int32_t{42}, true);
    // The literal name pins the mapping from key to file. With another mapping, existing saves
    // would no longer be found under their keys.
    const auto path = SaveDir() / "0081779c287d567d9ca622f4c0cc2ede819b0cc7f286a5f01d8c3c0178191ad6";
    ASSERT_TRUE(std::filesystem::exists(path));
    // Both sides are resolved, so a link somewhere in the temporary folder's path does not make
    // equal files look different.
    EXPECT_EQ(std::filesystem::canonical(DataSerializer::GetFilePath("level")),
              std::filesystem::canonical(path));
    // The flag byte comes first, then the stream header: record type 0, root id 1, header id -1,
    // version 1.0. Record 4 with id 1 opens the class, and 0x0c is the length of the 12-letter
    // name that follows.
    Bytes expected = {0x00, 0x00, 0x01, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x01, 0,
                      0,    0,    0,    0, 0, 0, 0x04, 0x01, 0,    0,    0,    0x0c};
    for (char c : std::string("System.Int32")) {
        expected.push_back(static_cast<std::uint8_t>(c));
    }
    // One member, whose name is seven bytes long.
    expected.insert(expected.end(), {0x01, 0, 0, 0, 0x07});
    for (char c : std::string("m_value")) {
        expected.push_back(static_cast<std::uint8_t>(c));
    }
    // Member type 0 (primitive) and primitive type 8 (Int32), then 0x2a = 42 in little-endian
    // order and the end record.
    expected.insert(expected.end(), {0x00, 0x08, 0x2a, 0, 0, 0, 0x0b});
    EXPECT_EQ(ReadAll(path), expected);

    // Keys are case-sensitive: "Level" gets its own file next to the one for "level", hence two
    // files.
    DataSerializer::SetData("Level", std::int32_t{1}, true);
    EXPECT_NE(DataSerializer::GetFilePath("Level"), DataSerializer::GetFilePath("level"));
    EXPECT_EQ(FilesInSaveDir(), 2u);
}

TEST_F(DataSerializerTest, RemoveMarksTheKeyAndTheFlushDeletesIt) {
    DataSerializer::SetData("skin", std::string("boy_02"), true);
    DataSerializer::Reset(); // from disk, as after a restart
    DataSerializer::RemoveData("skin");
    EXPECT_TRUE(DataSerializer::ExistsData("skin"));
    EXPECT_EQ(DataSerializer::GetData<std::string>("skin", "default"), ""); // marked: zero value, not default
    EXPECT_TRUE(std::filesystem::exists(DataSerializer::GetFilePath("skin")));
    DataSerializer::Apply();
    EXPECT_FALSE(std::filesystem::exists(DataSerializer::GetFilePath("skin")));
    EXPECT_FALSE(DataSerializer::ExistsData("skin"));

    // Setting a marked key cancels the deletion.
    DataSerializer::SetData("skin", std::string("boy_03"));
    DataSerializer::RemoveData("skin");
    DataSerializer::SetData("skin", std::string("boy_04"));
    DataSerializer::Apply();
    // ReadFile is given the path itself, so this checks what reached the disk and not what the
    // cache holds.
    EXPECT_EQ(DataSerializer::ReadFile<std::string>(DataSerializer::GetFilePath("skin"), {}), "boy_04");

    // The flushes above left events behind; they are cleared so that an empty list proves this
    // call did not flush.
    Engine::Trace::ClearEvents();
    DataSerializer::RemoveData("never", true); // neither cached nor stored: no flush at all
    EXPECT_TRUE(FlushCounts().empty());
    EXPECT_FALSE(DataSerializer::ExistsData("never"));
}

TEST_F(DataSerializerTest, FlagsOfTheFileDecideHowItIsRead) {
    // The expected flag is a set of bits: 1 for encryption, 2 for compression, 3 for both.
    struct Case {
        bool compress;
        std::optional<std::string> key;
        std::uint8_t flag;
    } cases[] = {{true, std::nullopt, 2}, {false, "secret", 1}, {true, "secret", 3}};
    const DataValue value = StringList{"boy_01", "girl_02"};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flag));
        DataSerializer::Reset();
        DataSerializer::EnableCompression(c.compress);
        if (c.key) {
            DataSerializer::EnableEncryption(*c.key);
        }
        DataSerializer::SetData("list", value, true);
        EXPECT_EQ(ReadAll(DataSerializer::GetFilePath("list")).at(0), c.flag);

        // A fresh store with compression off still reads compressed files; encrypted ones need the key.
        DataSerializer::Reset();
        if (c.key) {
            // This failure must not be remembered, since the same store has to read the file once
            // it is given the key.
            EXPECT_THROW(static_cast<void>(DataSerializer::GetData<StringList>("list")), std::runtime_error);
            DataSerializer::EnableEncryption(*c.key);
        }
        EXPECT_EQ(DataSerializer::GetData<StringList>("list"), std::get<StringList>(value));
    }
}

TEST_F(DataSerializerTest, UnreadableFileFailsTheReadAndIsLeftAsItIs) {
    // The cases fail at successive stages: no flag at all, a flag that is not known, a valid flag
    // 0 before a bad stream, and a sound stream that holds a String where an Int32 is asked for.
    struct Case {
        const char* name;
        Bytes content;
        const char* message;
    } cases[] = {
        {"zero bytes", {}, "no flag byte"},
        {"unknown flag", FileOf(std::int32_t{1}, 0x80), "unknown flags"},
        {"garbage", {0, 1, 2, 3}, "Malformed"},
        {"another kind", FileOf(std::string("three")), "String, not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ended with a good value in the store; without the reset the read could
        // be answered from memory and never touch the bad file.
        DataSerializer::Reset();
        const auto path = DataSerializer::GetFilePath("level");
        WriteAll(path, c.content);
        try {
            static_cast<void>(DataSerializer::GetData<std::int32_t>("level"));
            ADD_FAILURE() << "read succeeded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        EXPECT_TRUE(LoggedErrorContaining("Failed to read file : filepath=" + path.string()));
        EXPECT_EQ(ReadAll(path), c.content);
        // Nothing was cached: once the file is good, the same store reads it.
        WriteAll(path, FileOf(std::int32_t{4}));
        EXPECT_EQ(DataSerializer::GetData<std::int32_t>("level"), 4);
    }
}

TEST_F(DataSerializerTest, ALeftoverTemporaryFileNeverCountsAndTheNextStartRemovesIt) {
    const auto path = DataSerializer::GetFilePath("coin");
    auto temporary = path;
    // += extends the file name itself, where /= would add a path component.
    temporary += ".tmp";
    // A crash of an older build after its temporary file was half written: the old file counts.
    WriteAll(path, FileOf(std::int32_t{10}));
    WriteAll(temporary, {0x00, 0x00, 0x01});
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("coin"), 10);
    DataSerializer::SetData("coin", std::int32_t{20}, true);
    EXPECT_EQ(ReadAll(path), FileOf(std::int32_t{20}));
    // Leftovers are removed when a store starts, so a reset and a first use have to come before
    // the check.
    DataSerializer::Reset();
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("coin"), 20);
    EXPECT_FALSE(std::filesystem::exists(temporary));
    DataSerializer::Reset();
    // The directory is not empty, so the cleanup has to delete recursively; a plain remove would
    // fail on it.
    std::filesystem::create_directories(temporary / "blocker"); // even a directory
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("coin"), 20);
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(DataSerializerTest, ClearAllDataDeletesEveryFileAndForgetsTheCache) {
    DataSerializer::SetData("a", true, true);
    // "b" is never flushed and "a" is on disk, so clearing has to cover both the cache and the
    // folder.
    DataSerializer::SetData("b", 1.5f);
    auto leftover = DataSerializer::GetFilePath("a");
    leftover += ".tmp";
    WriteAll(leftover, {1, 2});
    DataSerializer::ClearAllData();
    EXPECT_EQ(FilesInSaveDir(), 0u);
    EXPECT_FALSE(DataSerializer::ExistsData("a"));
    EXPECT_FALSE(DataSerializer::ExistsData("b"));
}

TEST_F(DataSerializerTest, RefusesNullAndReportsAnotherKind) {
    DataSerializer::SetData("x", std::int64_t{3});
    EXPECT_THROW(DataSerializer::SetData("x", std::monostate{}), std::invalid_argument);
    EXPECT_EQ(DataSerializer::GetData<std::int64_t>("x"), 3); // unchanged
    // Kinds are not converted, even though 3 would fit into an Int32 or a float.
    EXPECT_THROW(static_cast<void>(DataSerializer::GetData<std::int32_t>("x")), std::runtime_error);
    EXPECT_THROW(static_cast<void>(DataSerializer::GetData<float>("x")), std::runtime_error);
}

TEST_F(DataSerializerTest, AnotherInstanceIsIndependent) {
    auto other = DataSerializer::CreateInstance();
    other->SetData("k", std::string("v"), false);
    // This miss must not stick: after the other instance flushes, the same question has to find
    // the file.
    EXPECT_FALSE(DataSerializer::ExistsData("k"));
    other->Apply(std::nullopt);
    EXPECT_EQ(DataSerializer::GetData<std::string>("k"), "v"); // same directory, read from the file
}

} // namespace
