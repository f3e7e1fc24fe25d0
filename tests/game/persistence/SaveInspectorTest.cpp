/*
 * Checks DumpSaveData, which lists a data directory as text: each key with its value and whether
 * that was stored or is the default, then files that belong to no key. The listing goes to one
 * stream and failures to another, with 0 or 1 returned. The tests prepare real files, some through
 * the store and some by hand, and search the text.
 */
#include "game/persistence/SaveInspector.h"

#include "PersistenceTestSupport.h"

#include "game/persistence/DataSerializer.h"
#include "game/persistence/SaveData.h"

#include <gtest/gtest.h>

#include <sstream>

using PersistenceTesting::WriteAll;
using Velmora::SaveData;

namespace {

class SaveInspectorTest : public PersistenceTesting::PersistenceTest {};

TEST_F(SaveInspectorTest, ListsEveryKeyAndEveryOtherFile) {
    SaveData::SetLevel(7);
    SaveData::UnlockSkin("girl_03");
    SaveData::SetRelationGauge(0.35f);
    SaveData::SetFurniture(Velmora::FurnitureEnum::Chair, "02");
    // Must come before the files written by hand: it creates the save folder, which WriteAll
    // cannot do because an output stream does not make directories.
    DataSerializer::Apply();
    WriteAll(DataSerializer::GetFilePath("coin"), {0x00, 0x01});
    WriteAll(DataSerializer::savePath() / "stray", {1, 2, 3});
    // Only the set-aside copy exists, with no boy_skin file beside it, so the copy has to be
    // matched to its key by name.
    auto aside = DataSerializer::GetFilePath("boy_skin");
    aside += ".corrupt";
    WriteAll(aside, {9});

    std::ostringstream out, err;
    ASSERT_EQ(Velmora::DumpSaveData(DataDir(), out, err), 0);
    const std::string text = out.str();
    for (const char* line : {
             "level = 7 (stored)\n",
             "start_level = 0 (default)\n",
             "enable_ads = true (default)\n",
             "relation_gauge = 0.35 (stored)\n",
             "skin_unlock = [\"boy_01\",\"girl_01\",\"girl_03\"] (stored)\n",
             "interior_put = [] (default)\n",
             "furniture_Chair = \"furniture_Chair02\" (stored)\n",
             "furniture_Table = \"furniture_Table01\" (default)\n",
             "unknown file stray (3 bytes)\n",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "in:\n" << text;
    }
    EXPECT_NE(text.find("coin = 0 (default; file " + DataSerializer::GetFilePath("coin").filename().string() +
                        " is unreadable: "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("damaged copy of boy_skin set aside: " + aside.filename().string()),
              std::string::npos)
        << text;
    // A damaged key is part of a successful listing, so it appears in the output and not as an
    // error.
    EXPECT_TRUE(err.str().empty());
}

TEST_F(SaveInspectorTest, FailsClearlyWithoutAReadableFolder) {
    std::ostringstream out, err;
    EXPECT_EQ(Velmora::DumpSaveData(DataDir() / "missing", out, err), 1);
    EXPECT_NE(err.str().find("No save data directory at"), std::string::npos);
    // No save folder, or one that cannot be listed, must not read as a fresh install.
    EXPECT_EQ(Velmora::DumpSaveData(DataDir(), out, err), 1);
    EXPECT_NE(err.str().find("Cannot read the save folder"), std::string::npos);
    // Puts a plain file where the save folder belongs, so the path exists but cannot be listed.
    WriteAll(DataDir() / "serialize_data", {1});
    // Emptied because the check below looks for the same message and would otherwise find the
    // earlier one.
    err.str("");
    EXPECT_EQ(Velmora::DumpSaveData(DataDir(), out, err), 1);
    EXPECT_NE(err.str().find("Cannot read the save folder"), std::string::npos);
    EXPECT_TRUE(out.str().empty());
    // The file has to go first, since create_directories fails when a plain file holds that name.
    std::filesystem::remove(DataDir() / "serialize_data");

    // An empty save folder is a fresh install: every key at its default.
    std::filesystem::create_directories(DataDir() / "serialize_data");
    // The link shows up in the folder listing, but following it finds no file; it must be reported
    // as such and not pass for a key that was never saved.
    std::filesystem::create_symlink(DataDir() / "nowhere", DataSerializer::GetFilePath("coin"));
    EXPECT_EQ(Velmora::DumpSaveData(DataDir(), out, err), 0);
    EXPECT_NE(out.str().find("level = 1 (default)"), std::string::npos);
    EXPECT_NE(out.str().find("coin = 0 (default; file " +
                             DataSerializer::GetFilePath("coin").filename().string() +
                             " is a link to nothing)"),
              std::string::npos)
        << out.str();
}

} // namespace
