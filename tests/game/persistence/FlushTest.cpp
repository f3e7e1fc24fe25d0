// The store's flush: all-or-nothing across keys under a crash at any file-system call, one key's
// failure isolated from the others, few syncs, and a save folder that cannot be used.

#include "PersistenceTestSupport.h"
#include "ScriptedFileSystem.h"

#include "engine/platform/Trace.h"
#include "game/persistence/DataSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using PersistenceTesting::ScriptedFileSystem;
using PersistenceTesting::SimulatedCrash;

namespace {

using Values = std::map<std::string, DataValue>; // a missing key has no value

// Builds store instances directly instead of going through the static front end. A test can thus
// supply its own file system, and can act out a restart by creating another store on the same
// folder.
class FlushTest : public PersistenceTesting::PersistenceTest {
protected:
    // The tests change the script of `fs` after the store is built and expect it to take effect,
    // so `fs` must outlive the store; declare it first.
    [[nodiscard]] std::unique_ptr<DataSerializer::DataSerializerImpl> Store(SaveFileSystem& fs) const {
        return std::make_unique<DataSerializer::DataSerializerImpl>(
            DataDir(), DataSerializer::DataSerializerConfig{}, fs);
    }
    [[nodiscard]] std::unique_ptr<DataSerializer::DataSerializerImpl> Store() const {
        return Store(SaveFileSystem::Real());
    }
    // Puts `to` into the store as changes from `from` (keys only in `from` are removed).
    static void Change(DataSerializer::DataSerializerImpl& store, const Values& from, const Values& to) {
        // Each key of `to` is set, also one whose value is the same as in `from`. The false
        // arguments leave everything pending, so that a single Apply covers the whole change.
        for (const auto& [key, value] : to) {
            store.SetData(key, value, false);
        }
        for (const auto& [key, value] : from) {
            if (to.count(key) == 0) {
                store.RemoveData(key, false);
            }
        }
    }
    // Asks for the keys of both sides, so that a key which should be gone but still has a value
    // shows up in the result. Keys without a value are left out, which makes the result directly
    // comparable with either map. A key on both sides is simply read twice.
    static Values Read(DataSerializer::DataSerializerImpl& store, const Values& a, const Values& b) {
        Values found;
        for (const Values* side : {&a, &b}) {
            for (const auto& [key, value] : *side) {
                const DataValue stored = store.GetValue(key);
                if (!std::holds_alternative<std::monostate>(stored)) {
                    found[key] = stored;
                }
            }
        }
        return found;
    }
    // The names include the journals and come in no particular order, so callers should search
    // them rather than compare lists.
    [[nodiscard]] std::vector<std::string> FilesInSaveDir() const {
        std::vector<std::string> names;
        for (const auto& file : std::filesystem::directory_iterator(SaveDir())) {
            names.push_back(file.path().filename().string());
        }
        return names;
    }
};

TEST_F(FlushTest, ACrashAtAnyCallOfAFlushLeavesEveryOldValueOrEveryNewOne) {
    const Values played{
        {"first_launch", std::int64_t{638000000000000000}},
        {"level", std::int32_t{4}},
        {"coin", std::int32_t{120}},
        {"gift_gauge", 0.75f},
        {"gift_get_count", std::int32_t{0}},
        {"boy_skin", std::string("boy_01")},
        {"skin_unlock", StringList{"boy_01", "girl_01"}},
        {"additional_reward", false},
    };
    // The second state overwrites values, drops one key and adds another, so one flush mixes
    // replacing, deleting and creating files.
    Values next = played;
    next["level"] = std::int32_t{5};
    next["coin"] = std::int32_t{260};
    next["gift_gauge"] = 0.0f;
    next["gift_get_count"] = std::int32_t{1};
    next["boy_skin"] = std::string("boy_03");
    next["skin_unlock"] = StringList{"boy_01", "girl_01", "boy_03"};
    next.erase("additional_reward");
    next["has_reviewed"] = true;
    struct Case {
        const char* name;
        Values before, after;
    } cases[] = {{"the first flush of a fresh install", {}, played}, {"a later flush", played, next}};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int crashes = 0;
        // Moves the crash one call further each time and stops at the first run that completes. If
        // a flush made 12 calls, runs 0 to 11 would crash and run 12 would end the loop.
        for (int crashAt = 0;; ++crashAt) {
            SCOPED_TRACE("crash at call " + std::to_string(crashAt));
            // The previous run left its crash state behind; each run has to start from the same
            // known folder.
            std::filesystem::remove_all(SaveDir());
            if (!c.before.empty()) {
                // The starting state is written through the real file system, so these calls are
                // neither counted nor interrupted.
                auto store = Store();
                Change(*store, {}, c.before);
                store->Apply(std::nullopt);
            }
            ScriptedFileSystem fs;
            bool crashed = false;
            {
                auto store = Store(fs);
                Change(*store, c.before, c.after);
                // Starting the store may already have made counted calls. Adding them makes
                // crashAt 0 mean the first call of Apply, so with 3 earlier calls the run for 5
                // would crash at 8.
                fs.crashAt = crashAt + fs.mutatingCalls;
                try {
                    store->Apply(std::nullopt);
                } catch (const SimulatedCrash&) {
                    crashed = true;
                }
            } // the process is gone: nothing more is written
            // A new store on the real file system does what the next start of the game would do,
            // including any recovery from the journal.
            auto restarted = Store();
            const Values found = Read(*restarted, c.before, c.after);
            // Either side is right, since the crash may come before or after the point where the
            // new values count. The maps are compared whole, so one key out of step is enough to
            // fail.
            EXPECT_TRUE(found == c.before || found == c.after) << "a mix of old and new values";
            const auto files = FilesInSaveDir();
            EXPECT_TRUE(std::none_of(files.begin(), files.end(), [](const std::string& name) {
                return name.find(".tmp") != std::string::npos;
            })) << "leftovers after the restart";
            if (!crashed) {
                EXPECT_EQ(found, c.after);
                break;
            }
            ++crashes;
        }
        // Every call of the flush was tried: the journal, its syncs and every key file.
        EXPECT_GT(crashes, static_cast<int>(c.after.size()) + 1);
    }
}

TEST_F(FlushTest, AKeyThatCannotBeWrittenDoesNotStopTheOthers) {
    ScriptedFileSystem fs;
    // A temporary directory left where an older build wrote "<file>.tmp" is cleared at start.
    const std::filesystem::path stale = Store()->GetFilePath("c").string() + ".tmp";
    std::filesystem::create_directories(stale / "blocker");
    auto store = Store(fs);
    EXPECT_FALSE(std::filesystem::exists(stale));
    // Taken from the store itself so that the comparison below sees the path in the form the store
    // uses.
    const std::filesystem::path blocked = store->GetFilePath("b");
    fs.failWrites = [&](const std::filesystem::path& path) {
        return path == blocked;
    };
    for (const char* key : {"a", "b", "c"}) {
        store->SetData(key, std::string(key), false);
    }

    try {
        store->Apply(std::nullopt);
        ADD_FAILURE() << "the failure was not reported";
    } catch (const std::runtime_error& failure) {
        // The text carries both the count and the names, so a second failing key would not match.
        EXPECT_NE(std::string(failure.what()).find("1 key(s): b"), std::string::npos) << failure.what();
    }
    EXPECT_TRUE(LoggedErrorContaining("Filed to write file : filepath=" + blocked.string()));
    // One key sorts before the failing one and one after it, so neither stopping early nor giving
    // up on the rest would pass.
    for (const char* key : {"a", "c"}) {
        EXPECT_EQ(DataSerializer::ReadFile<std::string>(store->GetFilePath(key), {}), key);
    }
    EXPECT_FALSE(std::filesystem::exists(blocked));

    // Later flushes keep trying the failed key alone, and write it once it can be written.
    store->SetData("a", std::string("a2"), false);
    // "a" is newly changed and "b" still waits from the flush before; the call reports "b" again
    // but must write "a2".
    EXPECT_THROW(store->Apply(std::nullopt), std::runtime_error);
    EXPECT_EQ(DataSerializer::ReadFile<std::string>(store->GetFilePath("a"), {}), "a2");
    fs.failWrites = nullptr;
    Engine::Trace::ClearEvents();
    store->Apply(std::nullopt);
    EXPECT_EQ(DataSerializer::ReadFile<std::string>(blocked, {}), "b");
    // A count of 1 shows that only "b" was pending: "a" and "c" are not written again.
    EXPECT_EQ(Engine::Trace::EventsNamed("data_flushed").back()["keys"], 1);
}

TEST_F(FlushTest, AFlushSyncsOnceHoweverManyKeysAndTouchesNothingWhenNothingChanged) {
    ScriptedFileSystem fs;
    auto store = Store(fs);
    // Adding the round gives each key a new value every time, for example key3 goes from 3 to 4,
    // so all 17 keys are really dirty.
    const auto changeAll = [&store](int round) {
        for (int i = 0; i < 17; ++i) {
            store->SetData("key" + std::to_string(i), std::int32_t{i + round}, false);
        }
    };
    const auto syncs = [&fs] {
        return std::count_if(fs.calls.begin(), fs.calls.end(),
                             [](const std::string& call) { return call.rfind("fsync", 0) == 0; });
    };
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        changeAll(round);
        // Cleared right before the flush, so the count leaves out the calls made while the store
        // started.
        fs.calls.clear();
        store->Apply(std::nullopt);
        // The first flush into each of the two journals also makes its name durable.
        EXPECT_EQ(syncs(), round < 2 ? 2 : 1);
    }
    fs.calls.clear();
    store->Apply(std::nullopt);
    // A flush of a single key must also stay off the disk when that key has not changed.
    store->Apply(std::string("key3"));
    EXPECT_TRUE(fs.calls.empty());
}

TEST_F(FlushTest, ALostKeyFileIsPutBackFromTheJournalAndATornJournalIsIgnored) {
    {
        // Each set flushes at once, so the two values land in different journals: 10 in the first,
        // 20 in the second.
        auto store = Store();
        store->SetData("coin", std::int32_t{10}, true);
        store->SetData("coin", std::int32_t{20}, true);
    }
    // A power cut after the journal was synced but before the key file reached the disk.
    const auto coinFile = Store()->GetFilePath("coin");
    std::filesystem::remove(coinFile);
    // A new store is needed here, because the lost file is made good from the journal when a store
    // starts.
    EXPECT_EQ(std::get<std::int32_t>(Store()->GetValue("coin")), 20);
    // A journal torn while it was written is ignored: the one before still holds whole values.
    const auto newest = SaveDir() / "saves.journal.0"; // sequence 2; the first flush wrote .1
    auto bytes = PersistenceTesting::ReadAll(newest);
    bytes.resize(bytes.size() / 2);
    PersistenceTesting::WriteAll(newest, bytes);
    // The read of 20 put the key file back, so it has to go again; otherwise the value would come
    // from the file and not from the older journal.
    std::filesystem::remove(coinFile);
    EXPECT_EQ(std::get<std::int32_t>(Store()->GetValue("coin")), 10);
}

TEST_F(FlushTest, ALinkToNothingIsLoggedAndReadsAsNoValue) {
    auto store = Store();
    // The store above was created first, so the folder for the link already exists.
    std::filesystem::create_symlink(SaveDir() / "gone", store->GetFilePath("level"));
    EXPECT_FALSE(store->ExistsData("level"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(store->GetValue("level")));
    EXPECT_TRUE(LoggedErrorContaining("is a link to nothing"));
    store->SetData("level", std::int32_t{2}, true); // the flush replaces the link itself
    EXPECT_EQ(DataSerializer::ReadFile<std::int32_t>(store->GetFilePath("level"), {}), 2);
}

TEST_F(FlushTest, ASaveFolderThatCannotBeUsedKeepsTheValuesInMemory) {
    struct Case {
        const char* name;
        bool folderIsAFile; // else the folder exists but cannot be listed
    } cases[] = {{"cannot be created", true}, {"cannot be read", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(SaveDir());
        ScriptedFileSystem fs;
        if (c.folderIsAFile) {
            // A plain file at the folder's path keeps the directory from being created.
            PersistenceTesting::WriteAll(SaveDir(), {1});
        } else {
            fs.unreadable = [&](const std::filesystem::path& path) {
                return path == SaveDir();
            };
        }
        auto store = Store(fs);
        EXPECT_FALSE(store->Available());
        EXPECT_TRUE(LoggedErrorContaining("Saves are kept in memory only"));
        store->SetData("level", std::int32_t{6}, false);
        // With no usable folder a flush is quietly skipped, unlike a single key that fails in a
        // working folder, which makes Apply throw.
        EXPECT_NO_THROW(store->Apply(std::nullopt));
        EXPECT_EQ(std::get<std::int32_t>(store->GetValue("level")), 6);
        EXPECT_FALSE(std::filesystem::exists(store->GetFilePath("level")));
        // remove_all also deletes a plain file, so this clears up after both cases.
        std::filesystem::remove_all(SaveDir());
    }
}

} // namespace
