/*
 * Exercises the static Application state: pausing, quitting, opening URLs, language, data
 * directory and frame rate settings. Tests change it through setters or environment variables and
 * observe it through getters, subscribers and trace events. The state is shared by the whole
 * process, so the fixture resets it, along with Log and Trace, before and after each test. Tests
 * that touch the environment create an EnvGuard first, since it restores the values it found when
 * it was built.
 */
#include "engine/platform/Application.h"

#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Restores the environment variables a test changes.
class EnvGuard {
public:
    // Copies the values into strings, because the pointer from getenv may stop being valid once
    // the variable is changed. An unset variable is kept as nullopt, which stays distinct from one
    // set to an empty string.
    explicit EnvGuard(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // Variables that were unset are removed again and not left empty. Running in the destructor,
    // this also happens when an ASSERT leaves the test early.
    ~EnvGuard() {
        for (auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    // A copy would restore the same variables a second time, possibly over a later change.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    // Null removes the variable while "" sets it to empty. The language test needs both states.
    static void Set(const char* name, const char* value) {
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        Log::SetConsoleEnabled(false);
        Trace::Reset();
        Application::Reset();
        // The process id and test name keep parallel runs apart. The directory is only named here
        // and not created, so the data path test can see Application create it.
        dir_ = fs::temp_directory_path() / ("velmora-app-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        Application::Reset();
        Trace::Reset();
        Log::Reset();
        // Does nothing for the tests that never created the directory, as remove_all accepts a
        // missing path.
        fs::remove_all(dir_);
    }

    fs::path dir_;
};

TEST_F(ApplicationTest, PauseNotifiesOnlyWhenTheStateChanges) {
    std::vector<bool> seen;
    Subscription subscription =
        Application::OnPaused().Subscribe([&](bool paused) { seen.push_back(paused); });

    Application::SetPaused(false); // already running
    EXPECT_TRUE(seen.empty());
    Application::SetPaused(true);
    Application::SetPaused(true);
    EXPECT_TRUE(Application::IsPaused());
    Application::SetPaused(false);
    Application::SetPaused(false);
    Application::SetPaused(true);
    // Six calls give three notifications: the first false matches the initial state, and the
    // second true and second false repeat the current one.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    // The callback refers to the local vector, so it is detached before that vector goes out of
    // scope. The fixture's own reset comes later than that.
    subscription.Dispose();
}

TEST_F(ApplicationTest, QuitEmitsOnceAndStaysRequested) {
    int quitting = 0;
    Subscription subscription = Application::OnQuitting().Subscribe([&] {
        ++quitting;
        // This call arrives while the first Quit is still notifying. The request must therefore be
        // recorded before subscribers are called, or the two would call each other without end.
        Application::Quit(); // a subscriber asking again changes nothing
    });
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    Application::Quit();
    EXPECT_EQ(quitting, 1);
    EXPECT_TRUE(Application::IsQuitRequested());
    subscription.Dispose();
}

TEST_F(ApplicationTest, ResetForgetsStateAndSubscribers) {
    int calls = 0;
    Subscription paused = Application::OnPaused().Subscribe([&](bool) { ++calls; });
    Subscription quitting = Application::OnQuitting().Subscribe([&] { ++calls; });
    Application::SetPaused(true);
    Application::Quit();
    Application::SetTargetFrameRate(60);
    Application::SetVSyncCount(0);
    Application::SetLanguageCode("ja");
    // One pause and one quit make two calls. This proves both subscriptions worked, so an
    // unchanged count after the reset means something.
    ASSERT_EQ(calls, 2);

    Application::Reset();
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_EQ(Application::VSyncCount(), 1);
    EXPECT_TRUE(paused.IsDisposed());

    // Reset cleared both flags, so these are real state changes again and would notify any
    // subscriber that was left.
    Application::SetPaused(true);
    Application::Quit();
    EXPECT_EQ(calls, 2); // the old subscribers are gone
    paused.Dispose();    // and disposing them afterwards is harmless
    quitting.Dispose();
}

TEST_F(ApplicationTest, OpenUrlRecordsTracesAndCallsTheBackendOpener) {
    // No opener is set yet, but the URL must still be recorded and traced.
    Application::OpenURL("https://example.com/privacy");
    EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{"https://example.com/privacy"}));

    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    Application::OpenURL("market://details?id=velmora");
    // The opener receives just the URL opened after it was set; the earlier one is not replayed.
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=velmora"}));
    EXPECT_EQ(Application::OpenedUrls().size(), 2u);

    std::vector<nlohmann::json> events = Trace::EventsNamed("url_opened");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["url"], "https://example.com/privacy");
    EXPECT_EQ(events[1]["url"], "market://details?id=velmora");
}

TEST_F(ApplicationTest, LanguageFromTheCommandLineElseTheLocaleVariables) {
    EnvGuard guard({"LC_ALL", "LC_MESSAGES", "LANG"});
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* code;
        SystemLanguage language;
    };
    // The first variable that is neither unset nor empty wins, in the order LC_ALL, LC_MESSAGES,
    // LANG. In the first row all three are set and LC_ALL gives French. With none set the code is
    // empty, which counts as English, while an unlisted code such as tlh gives Unknown.
    const Case cases[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8", "fr_FR.UTF-8", SystemLanguage::French},
        {nullptr, "de_DE.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8", SystemLanguage::German},
        {"", "", "ko_KR.UTF-8", "ko_KR.UTF-8", SystemLanguage::Korean}, // empty means unset
        {nullptr, nullptr, "zh_TW.UTF-8", "zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {nullptr, nullptr, nullptr, "", SystemLanguage::English},
        {nullptr, nullptr, "C.UTF-8", "C.UTF-8", SystemLanguage::English},
        {nullptr, nullptr, "tlh", "tlh", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        EnvGuard::Set("LC_ALL", c.lcAll);
        EnvGuard::Set("LC_MESSAGES", c.lcMessages);
        EnvGuard::Set("LANG", c.lang);
        EXPECT_EQ(Application::LanguageCode(), c.code);
        EXPECT_EQ(Application::SystemLanguage(), c.language) << c.code;
    }

    EnvGuard::Set("LC_ALL", "fr_FR.UTF-8");
    // A code set by hand beats the environment, here zh-Hans over a French LC_ALL. Reset drops it,
    // and the locale decides again.
    Application::SetLanguageCode("zh-Hans");
    EXPECT_EQ(Application::LanguageCode(), "zh-Hans");
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::ChineseSimplified);
    Application::Reset();
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::French);
}

TEST_F(ApplicationTest, PersistentDataPathIsCreatedOnFirstUse) {
    EnvGuard guard({"XDG_DATA_HOME", "HOME"});

    // The setter only stores the path. The getter creates the directory with its missing parents,
    // which the two checks around it show.
    Application::SetPersistentDataPath(dir_ / "given" / "deep");
    EXPECT_FALSE(fs::exists(dir_ / "given"));
    EXPECT_EQ(Application::PersistentDataPath(), dir_ / "given" / "deep");
    EXPECT_TRUE(fs::is_directory(dir_ / "given" / "deep"));

    // Forgets the path given above, so that the environment variables are consulted.
    Application::Reset();
    EnvGuard::Set("XDG_DATA_HOME", (dir_ / "xdg").c_str());
    EnvGuard::Set("HOME", (dir_ / "home").c_str());
    EXPECT_EQ(Application::PersistentDataPath(), dir_ / "xdg" / "velmora");
    EXPECT_TRUE(fs::is_directory(dir_ / "xdg" / "velmora"));

    // A relative XDG_DATA_HOME is ignored, as XDG asks.
    Application::Reset();
    // HOME still holds the value set above, so the fallback is .local/share below it.
    EnvGuard::Set("XDG_DATA_HOME", "relative/dir");
    EXPECT_EQ(Application::PersistentDataPath(), dir_ / "home" / ".local" / "share" / "velmora");
    EXPECT_TRUE(fs::is_directory(dir_ / "home" / ".local" / "share" / "velmora"));

    // A path that cannot be a directory fails loudly.
    fs::create_directories(dir_);
    // The temporary stream closes at the end of the statement, leaving a regular file where the
    // path below needs a directory.
    std::ofstream(dir_ / "file") << "not a directory";
    Application::SetPersistentDataPath(dir_ / "file" / "sub");
    EXPECT_THROW((void)Application::PersistentDataPath(), std::runtime_error);
}

TEST_F(ApplicationTest, FrameRateSettingsHoldWhatTheGameSets) {
    // Both values differ from the defaults of -1 and 1, so the checks cannot pass on untouched
    // settings.
    Application::SetTargetFrameRate(60);
    Application::SetVSyncCount(0);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_EQ(Application::VSyncCount(), 0);
}

} // namespace
} // namespace Engine
