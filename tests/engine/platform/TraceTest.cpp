/*
 * Tests the event trace, which writes one JSON object per line to a file or standard output and
 * also keeps recent events in memory. Trace::Write stamps an event with game time and frame count,
 * so the fixture resets Time as well. Warnings and errors reach the trace through a Log sink,
 * which makes the order of the Log and Trace resets matter. Output goes to a directory of its own
 * for each test and is read back while the trace is open or after it is closed.
 */
#include "engine/platform/Trace.h"

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Log is reset before Trace, so that the trace's sink is in place on the fresh Log when
        // the test starts.
        Log::Reset();
        Log::SetConsoleEnabled(false);
        Time::Reset();
        Trace::Reset();
        dir_ = fs::temp_directory_path() / ("velmora-trace-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Created up front, because Trace::Open throws when the parent directory is missing.
        fs::create_directories(dir_);
    }
    void TearDown() override {
        Trace::Reset();
        Time::Reset();
        Log::Reset();
        fs::remove_all(dir_);
    }

    // Reads through a separate stream, so it sees just what has reached the file. A file that
    // cannot be opened gives an empty list.
    static std::vector<std::string> Lines(const fs::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    fs::path dir_;
};

TEST_F(TraceTest, LineLeadsWithTimeFrameAndEventThenFieldsAndIsFlushedAtOnce) {
    const fs::path path = dir_ / "run.jsonl";
    Trace::Open(path.string());
    // Three frames of 1/60 s add up to the 0.05 expected below.
    for (int i = 0; i < 3; ++i) {
        Time::BeginFrame(1.0f / 60.0f); // float frame times: game time is 0.0500000026...
    }
    // Placement is passed first but level is written first, because nlohmann::json sorts object
    // keys by name. The time, frame and event keys still have to lead the line.
    Trace::Write("ad_requested", {{"placement", "interstitial"}, {"level", 3}});
    Trace::Write("flushed");

    // Read while the file is still open: nothing may sit in a buffer.
    std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    // Times are written to the microsecond, without float noise.
    const std::string prefix = "{\"t\":0.05"
                               ",\"frame\":" +
                               std::to_string(Time::FrameCount()) + ",\"event\":";
    EXPECT_EQ(lines[0], prefix + "\"ad_requested\",\"level\":3,\"placement\":\"interstitial\"}");
    EXPECT_EQ(lines[1], prefix + "\"flushed\"}");
    EXPECT_GT(Time::FrameCount(), 0);
    EXPECT_GT(Time::GameTime(), 0.0);

    // The kept copy carries the same keys.
    ASSERT_EQ(Trace::Events().size(), 2u);
    // Parsed objects are compared, so key order is ignored, but the kept time must be the same
    // rounded value as in the file.
    EXPECT_EQ(Trace::Events()[0], nlohmann::json::parse(lines[0]));
    EXPECT_EQ(Trace::Events()[1], nlohmann::json::parse(lines[1]));
}

TEST_F(TraceTest, KeepsEventsWithoutAFileAndFindsThemByName) {
    EXPECT_FALSE(Trace::IsOpen());
    Trace::Write("scene_loaded", {{"scene", "Room"}});
    Trace::Write("haptic", {{"kind", "medium"}});
    Trace::Write("scene_loaded", {{"scene", "Kiss"}});

    std::vector<nlohmann::json> loads = Trace::EventsNamed("scene_loaded");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0]["scene"], "Room");
    EXPECT_EQ(loads[1]["scene"], "Kiss");

    Trace::ClearEvents();
    EXPECT_TRUE(Trace::Events().empty());
}

TEST_F(TraceTest, KeepsOnlyTheMostRecentEvents) {
    const int extra = 5;
    // Writes five events more than the limit, numbered from 0. Events 0 to 4 are pushed out, so
    // the oldest one kept is number 5.
    for (int i = 0; i < static_cast<int>(Trace::CaptureLimit) + extra; ++i) {
        Trace::Write("n", {{"i", i}});
    }
    ASSERT_EQ(Trace::Events().size(), Trace::CaptureLimit);
    EXPECT_EQ(Trace::Events().front()["i"], extra);
    EXPECT_EQ(Trace::Events().back()["i"], static_cast<int>(Trace::CaptureLimit) + extra - 1);
}

TEST_F(TraceTest, TheMemoryKeepsAsManyEventsAsAskedAcrossAReset) {
    for (int i = 0; i < 10; ++i) {
        Trace::Write("n", {{"i", i}});
    }
    // Lowering the limit trims at once: of the events 0 to 9, just 7, 8 and 9 remain.
    Trace::SetCaptureLimit(3);
    ASSERT_EQ(Trace::Events().size(), 3u);
    EXPECT_EQ(Trace::Events().front()["i"], 7);
    Trace::Reset();
    Trace::Write("n", {{"i", 10}});
    // Zero drops what is already held and keeps nothing from later writes.
    Trace::SetCaptureLimit(0);
    EXPECT_TRUE(Trace::Events().empty());
    Trace::Write("n", {{"i", 11}}); // the game's own setting: nothing kept
    EXPECT_TRUE(Trace::Events().empty());
    // The limit is process-wide and the fixture does not set it, so the usual value is put back
    // for the tests that follow.
    Trace::SetCaptureLimit(Trace::CaptureLimit);
}

TEST_F(TraceTest, WarningsAndErrorsBecomeLogEvents) {
    Log::Info("starting");
    Log::Warning("slow frame");
    Log::Error("Scene \"Nope\" is not registered");

    std::vector<nlohmann::json> logs = Trace::EventsNamed("log");
    // Three messages were logged but two events are expected, as Info is not traced.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]["level"], "warning");
    EXPECT_EQ(logs[0]["text"], "slow frame");
    EXPECT_EQ(logs[1]["level"], "error");
    EXPECT_EQ(logs[1]["text"], "Scene \"Nope\" is not registered");
}

TEST_F(TraceTest, LogSinkSurvivesResetsInFixtureOrder) {
    int otherCalls = 0;
    // Repeats the order used in SetUp, this time with a foreign sink added between the two resets.
    Log::Reset();
    Log::SetConsoleEnabled(false);
    // A sink added between the resets must not be taken for the trace's old one.
    int other = Log::AddSink([&](LogLevel, std::string_view) { ++otherCalls; });
    Trace::Reset();
    Log::Error("after reset");
    // Shows that Trace::Reset left the foreign sink attached, while the next check shows that the
    // trace's own sink works too.
    EXPECT_EQ(otherCalls, 1);
    EXPECT_EQ(Trace::EventsNamed("log").size(), 1u);

    // And reinstalling does not double the log events.
    Trace::Reset();
    Trace::Reset();
    Log::Error("once");
    EXPECT_EQ(Trace::EventsNamed("log").size(), 1u);
    // The sink refers to the local counter, so it is removed before that variable goes out of
    // scope.
    Log::RemoveSink(other);
}

TEST_F(TraceTest, RejectsFieldsThatAreNotAnObjectOrUseReservedKeys) {
    EXPECT_THROW(Trace::Write("bad", nlohmann::json::array({1, 2})), std::invalid_argument);
    EXPECT_THROW(Trace::Write("bad", 7), std::invalid_argument);
    // These are the keys Write fills in itself. A field of the same name would clash with the
    // stamp.
    for (const char* key : {"t", "frame", "event"}) {
        EXPECT_THROW(Trace::Write("bad", {{key, 1}}), std::invalid_argument) << key;
    }
    // Refused events must not be kept either, so the fields are checked before anything is stored.
    EXPECT_TRUE(Trace::Events().empty());
}

TEST_F(TraceTest, OpenTruncatesAndSwitchesFiles) {
    const fs::path first = dir_ / "a.jsonl";
    const fs::path second = dir_ / "b.jsonl";
    { std::ofstream(first) << "stale\n"; }
    // The stale line written above must be gone, which the count of one line checks later.
    Trace::Open(first.string());
    Trace::Write("one");
    // Opening a second file needs no Close first. From here on events go to the new file and the
    // first one stays as it was.
    Trace::Open(second.string());
    Trace::Write("two");
    Trace::Close();
    // With no file open the event goes to memory alone, so three events are kept while each file
    // has one line.
    Trace::Write("three");

    ASSERT_EQ(Lines(first).size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(Lines(first)[0])["event"], "one");
    ASSERT_EQ(Lines(second).size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(Lines(second)[0])["event"], "two");
    EXPECT_EQ(Trace::Events().size(), 3u);

    // Open does not create missing directories; it throws.
    EXPECT_THROW(Trace::Open((dir_ / "missing" / "x.jsonl").string()), std::runtime_error);
}

TEST_F(TraceTest, DashWritesToStandardOutput) {
    ::testing::internal::CaptureStdout();
    Trace::Open("-");
    Trace::Write("url_opened", {{"url", "https://example.com/?a=\"b\""}});
    // The trace is closed before the captured text is collected, so the whole line is in it.
    Trace::Close();
    std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\n');
    // Parsing all of the output at once succeeds only if it holds a single JSON value. The quotes
    // in the URL must have been escaped for that.
    nlohmann::json line = nlohmann::json::parse(out);
    EXPECT_EQ(line["event"], "url_opened");
    EXPECT_EQ(line["url"], "https://example.com/?a=\"b\"");
}

TEST_F(TraceTest, BrokenUtf8InTextDoesNotThrow) {
    const fs::path path = dir_ / "run.jsonl";
    Trace::Open(path.string());
    // The bytes FF and FE cannot occur in valid UTF-8, and nlohmann::json throws on such text by
    // default when it is written out. Without special handling, an ordinary Log::Error call would
    // throw through the trace's sink.
    EXPECT_NO_THROW(Log::Error(std::string("bad file \xFF\xFE name")));
    ASSERT_EQ(Lines(path).size(), 1u);
    // The line must also remain readable JSON, so not throwing is not enough.
    EXPECT_NO_THROW((void)nlohmann::json::parse(Lines(path)[0]));
}

} // namespace
} // namespace Engine
