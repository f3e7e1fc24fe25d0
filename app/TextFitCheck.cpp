/*
 * Plays through the game's scenes and dialogs without a player and collects texts that do not fit,
 * for each language and screen size asked for. CheckTextCommand parses the arguments and calls
 * CheckTextFit once per run, resetting the frame loop and emptying the data directory in between.
 * CheckTextFit boots the game, then CheckScenes and CheckDialogs bring up one state after another
 * and have a Collector check it. Time moves only when the helpers step frames, so each state gets
 * a fixed stretch of game clock to settle before it is checked.
 */
#include "TextFitCheck.h"

#include "content/Content.h"
#include "content/scenes/Props.h"
#include "content/ui/BonusOffer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/ConsentDialog.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/Ui.h"
#include "game/flow/GameSceneBase.h"
#include "game/flow/StartUp.h"
#include "game/services/AdManager.h"
#include "game/services/NoRewardVideoMessage.h"
#include "game/services/RatingDialogController.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace Velmora::App {
namespace {

using namespace Engine;

// Steps whole frames until the unscaled clock has moved on by `seconds`, so the wait may overshoot
// by part of a frame. The small tolerance avoids one extra frame when the summed frame times land
// just short of the end.
void StepSeconds(double seconds) {
    const double end = Time::UnscaledTime() + seconds;
    while (Time::UnscaledTime() + 1e-6 < end) {
        FrameLoop::Step(FrameLoop::HeadlessFrameTime);
    }
}

// Press and release each get a frame of their own, so the game sees the pointer down in one frame
// and up in the next.
void Tap(Vector2 point) {
    Input::InjectPointer(point, true);
    FrameLoop::Step(FrameLoop::HeadlessFrameTime);
    Input::InjectPointer(point, false);
    FrameLoop::Step(FrameLoop::HeadlessFrameTime);
}

// A tap on the named active object's rectangle; false when there is none.
bool TapObject(std::string_view name) {
    GameObject* go = World::Find(name);
    RectTransform* rt = go != nullptr ? go->GetComponent<RectTransform>() : nullptr;
    if (rt == nullptr) {
        return false;
    }
    Tap(rt->ScreenCenter());
    return true;
}

// The stand-ins' dialogs that open by themselves (consent at start) answer on their own
// headless; wait for them so the scene beneath is what gets checked.
// The rating prompt, which the flow opens on some level loads, waits for an answer; it is
// checked in a phase of its own, and closed here so that it hides nothing else.
void WaitForOverlays() {
    // The limit of 600 frames keeps a dialog that never closes from hanging the run; the function
    // then goes on with it still open. The message below has its own 600 frames.
    for (int i = 0; i < 600 && (ConsentDialog::IsOpen() || AdsMediation::IsShowing()); ++i) {
        FrameLoop::Step(FrameLoop::HeadlessFrameTime);
    }
    for (int i = 0; i < 600 && World::Find("NoRewardVideoToast") != nullptr; ++i) {
        FrameLoop::Step(FrameLoop::HeadlessFrameTime); // the "no video" message fades by itself
    }
    if (RatingDialogController::IsActive()) {
        RatingDialogController::Hide();
        FrameLoop::Step(FrameLoop::HeadlessFrameTime);
    }
}

// Overlays are waited for on both sides of the load: before it for what the last phase left open,
// after it for what the new scene opens itself.
void Load(const std::string& scene) {
    WaitForOverlays();
    // The room shows the cross-promotion block and hides it as the player leaves for a level;
    // these loads skip that tap, so they hide it as the tap would.
    AdManager::HideCrossPromo();
    SceneManager::LoadScene(scene);
    FrameLoop::Step(FrameLoop::HeadlessFrameTime); // the load happens at the end of this frame
    StepSeconds(0.5);                              // entrance tweens settle
    WaitForOverlays();
}

// Gathers faults over the phases of one run. The same fault often shows in several phases, so each
// distinct description is kept once with the list of phases it appeared in.
class Collector {
public:
    // The prefix marks each reported line with its run, for example "[de 1080x1920 safe area
    // 0,96,0,48] ".
    explicit Collector(const TextFitRunSettings& s)
        : prefix_("[" + s.language + " " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                  Insets(s) + "] ") {}

    void Check(const std::string& phase) {
        phases_.push_back(phase);
        for (const TextFitFault& f : TextFit::Check({.minTextSize = Content::Props::MinTextSize})) {
            const std::string line = f.Describe();
            // order_.size() is the index a new line is about to get. When the line is already
            // known, emplace leaves the map as it was and it->second is the index from the first
            // time.
            auto [it, added] = seen_.emplace(line, order_.size());
            if (added) {
                order_.push_back({line, {}});
            }
            auto& in = order_[it->second].second;
            // Two faults in one phase can have the same description; the phase is still listed
            // once.
            if (std::find(in.begin(), in.end(), phase) == in.end()) {
                in.push_back(phase);
            }
        }
    }

    // A phase that could not be reached.
    void Fault(const std::string& line) { missing_.push_back(prefix_ + line); }

    // Joins a fault's phases in front of its text, as in "Room, Room after a tap: ...". Text
    // faults come in the order first seen, followed by the phases that could not be reached.
    TextFitReport Report() const {
        TextFitReport r;
        r.phases = phases_;
        for (const auto& [line, in] : order_) {
            std::string where;
            for (const auto& p : in) {
                where += (where.empty() ? "" : ", ") + p;
            }
            r.faults.push_back(prefix_ + where + ": " + line);
        }
        r.faults.insert(r.faults.end(), missing_.begin(), missing_.end());
        return r;
    }

private:
    static std::string Insets(const TextFitRunSettings& s) {
        const auto& i = s.safeInsets;
        if (i[0] == 0 && i[1] == 0 && i[2] == 0 && i[3] == 0) {
            return "";
        }
        // %.0f rounds to whole pixels for display only, and snprintf cuts off whatever would not
        // fit the buffer.
        char buf[64];
        std::snprintf(buf, sizeof buf, " safe area %.0f,%.0f,%.0f,%.0f", static_cast<double>(i[0]),
                      static_cast<double>(i[1]), static_cast<double>(i[2]), static_cast<double>(i[3]));
        return buf;
    }

    std::string prefix_;
    // One entry per Check call, with or without faults; its size is the screen count in the
    // summary.
    std::vector<std::string> phases_;
    // Maps a fault's description to its index in order_, which is only ever appended to, so the
    // indexes stay valid.
    std::map<std::string, std::size_t> seen_;
    // Descriptions in the order first seen, each with its phases; the map alone would give them
    // back sorted by text.
    std::vector<std::pair<std::string, std::vector<std::string>>> order_;
    std::vector<std::string> missing_;
};

// Takes each registered scene through up to four states: freshly loaded, after a tap, result
// screen and game over. The scene is loaded again before each of the last two, so neither starts
// from what the tap or the result screen left behind.
void CheckScenes(Collector& out) {
    for (const std::string& name : SceneManager::RegisteredNames()) {
        if (name == Content::StartSceneName) {
            continue; // checked at boot: loading it again would start the game over
        }
        Load(name);
        out.Check(name);
        // The tap lands on whatever is at the middle of the screen, so the next phase covers any
        // state that it leads to.
        Tap({static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f});
        StepSeconds(0.75);
        WaitForOverlays();
        out.Check(name + " after a tap");

        // Without a GameSceneBase in the world, the result and game over phases are skipped and no
        // fault is noted.
        if (World::FindObjectOfType<Game::GameSceneBase>() == nullptr) {
            continue;
        }
        Load(name);
        // Looked up again after each Load, since the reload puts new objects in place of those
        // found before.
        if (auto* scene = World::FindObjectOfType<Game::GameSceneBase>()) {
            scene->ShowGameClearUI(0.0f);
            StepSeconds(2.0);
            WaitForOverlays();
            out.Check(name + ": result screen");
        }
        Load(name);
        // A scene with no gameOverUI set has no such phase, which is not counted as a fault.
        if (auto* scene = World::FindObjectOfType<Game::GameSceneBase>();
            scene != nullptr && scene->gameOverUI) {
            scene->ShowGameOverUI();
            StepSeconds(1.5);
            WaitForOverlays();
            out.Check(name + ": game over");
        }
    }
}

// Brings up the windows and overlays that loading the scenes does not show by itself. Each one
// starts from a fresh Load, which also waits for the previous overlay to go.
void CheckDialogs(Collector& out) {
    // The room's windows, each opened as the player opens it; a button gone missing is a fault
    // of its own, so a renamed one cannot quietly drop its window from the check.
    const std::vector<std::vector<const char*>> taps = {
        {"SettingButton"}, {"SkinButton"}, {"SkinButton", "FemaleSkinButton"}, {"FurnitureButton"}};
    for (const auto& sequence : taps) {
        Load("Room");
        std::string phase = "Room: after tapping";
        for (const char* button : sequence) {
            // The label grows with each tap, so the last sequence ends as "Room: after tapping
            // SkinButton FemaleSkinButton".
            phase += std::string(" ") + button;
            if (!TapObject(button)) {
                out.Fault(phase + ": no active \"" + button + "\" to tap");
                break;
            }
            StepSeconds(0.75);
        }
        // Also runs when a button was missing: what the taps before it opened is still checked,
        // under the label that includes the missing button.
        out.Check(phase);
    }

    // The bonus offer and the rating prompt come up over a level.
    const std::string level = SceneManager::IsRegistered("Kiss") ? "Kiss" : "Room";
    Load(level);
    {
        // The inner block ends this scope as soon as the offer is built, before any frame is
        // stepped.
        World::BuildScope scope;
        GameObject& canvas = Ui::CreateCanvas("BonusCanvas");
        (void)Content::Ui::BuildBonusOffer(canvas);
    }
    StepSeconds(0.75);
    out.Check("bonus offer");

    Load(level);
    NoRewardVideoMessageUtil::Show();
    StepSeconds(0.4); // fully in, not yet fading
    out.Check("no video message");

    Load(level);
    RatingDialogController::Show();
    StepSeconds(0.75);
    out.Check("rating prompt");
    RatingDialogController::Hide();

    Load("Room");
    // Opened after Load, whose waiting would otherwise run until the dialog had gone. A single
    // frame follows, because headless the dialog answers by itself.
    ConsentDialog::Open();
    FrameLoop::Step(FrameLoop::HeadlessFrameTime);
    out.Check("consent dialog");
    // Answered only if it is still open, so that the next Load does not have to wait for it.
    if (ConsentDialog::IsOpen()) {
        ConsentDialog::Answer(true);
    }

    Load("Room");
    AdsMediation::ShowInterstitial([] {}, [] {});
    StepSeconds(0.5);
    out.Check("interstitial ad");
    // Brings the ad to 4.5 s since it was shown, for a second look at the same ad in a later
    // state.
    StepSeconds(4.0);
    out.Check("interstitial ad, closable");
    // The ad may have ended by itself during the wait, so it is closed only while it is still
    // showing.
    if (AdsMediation::IsShowing()) {
        AdsMediation::CloseAd();
    }

    Load("Room");
    AdsMediation::ShowRewarded(
        {.level = 1, .placement = "skip"}, [] {}, [] {}, [] {});
    StepSeconds(0.5);
    out.Check("rewarded video");
    if (AdsMediation::IsShowing()) {
        AdsMediation::CloseAd();
    }
}

} // namespace

// Runs one language on one screen. The caller must have reset the frame loop and set the data path
// first. Language, size and insets are set before content is registered and the start-up hooks
// run, so the first scene is already built with them.
TextFitReport CheckTextFit(const TextFitRunSettings& settings) {
    Application::SetLanguageCode(settings.language);
    Screen::SetSize(settings.width, settings.height);
    Screen::SetSafeInsets({.left = settings.safeInsets[0],
                           .top = settings.safeInsets[1],
                           .right = settings.safeInsets[2],
                           .bottom = settings.safeInsets[3]});
    Content::RegisterAll();
    Game::RunStartUpHooks();
    SceneManager::LoadScene(Content::StartSceneName);
    // Carries out the load at once instead of at the end of a stepped frame, so the start scene is
    // up before the clock moves.
    SceneManager::ProcessPendingLoad();
    Collector out(settings);
    StepSeconds(0.25);
    out.Check(Content::StartSceneName);
    // The start scene leaves by itself; waiting for that keeps its own scene change from cutting
    // into the checks that follow. After 600 frames the run goes on regardless.
    for (int i = 0; i < 600 && SceneManager::ActiveSceneName() == Content::StartSceneName; ++i) {
        FrameLoop::Step(FrameLoop::HeadlessFrameTime);
    }
    CheckScenes(out);
    CheckDialogs(out);
    return out.Report();
}

} // namespace Velmora::App

namespace Velmora::App {

// Covers three shapes: 9:16 and a taller 1080 x 2340, both with insets at top and bottom, and a
// wider 3:4 without any. Insets are in the order left, top, right, bottom.
std::vector<TextFitRunSettings> StandardTextFitScreens(const std::string& language) {
    return {{.language = language, .width = 1080, .height = 1920, .safeInsets = {0, 96, 0, 48}},
            {.language = language, .width = 1440, .height = 1920},
            {.language = language, .width = 1080, .height = 2340, .safeInsets = {0, 130, 0, 60}}};
}

// Options start at argv[2]. Returns 0 when no run found a fault, 1 when at least one did, and 2
// for a bad argument, before any game code runs.
int CheckTextCommand(int argc, char** argv) {
    std::vector<std::string> languages{"en", "ja", "zh-Hans", "zh-Hant", "de", "fr", "ko", "ru"};
    std::optional<TextFitRunSettings> screen;
    // Kept apart from `screen`, so --window and --safe-area work in either order. A list that
    // parses only in part may overwrite some elements, but that path returns 2 without using them.
    float insets[4] = {0, 0, 0, 0};
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        // Splits --name=value at the first "="; otherwise a known option takes the next argument
        // as its value and moves i past it.
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        } else if (i + 1 < argc && (arg == "--lang" || arg == "--window" || arg == "--safe-area")) {
            value = argv[++i];
        }
        int w = 0;
        int h = 0;
        char x = 0;
        if (arg == "--lang" && !value.empty()) {
            languages = {value};
        } else if (arg == "--window" && std::sscanf(value.c_str(), "%d%c%d", &w, &x, &h) == 3 && x == 'x' &&
                   w > 0 && h > 0) {
            screen = TextFitRunSettings{.width = w, .height = h};
        } else if (arg == "--safe-area" &&
                   std::sscanf(value.c_str(), "%f,%f,%f,%f", &insets[0], &insets[1], &insets[2],
                               &insets[3]) == 4 &&
                   std::all_of(std::begin(insets), std::end(insets), [](float v) { return v >= 0; })) {
        } else {
            // When the value came as its own argument, i already points to it, so "--window abc"
            // is reported as "abc".
            std::cerr << "velmora: check-text: unexpected argument \"" << argv[i]
                      << "\" (expected --lang CODE, --window WxH or --safe-area L,T,R,B)\n";
            return 2;
        }
    }
    // --safe-area without --window uses the default size of TextFitRunSettings. All-zero insets do
    // not count, so "--safe-area 0,0,0,0" on its own keeps the standard screens.
    if (!screen && std::any_of(std::begin(insets), std::end(insets), [](float v) { return v > 0; })) {
        screen = TextFitRunSettings{};
    }
    if (screen) {
        std::copy(std::begin(insets), std::end(insets), screen->safeInsets);
    }
    namespace fs = std::filesystem;
    // The process id in the name keeps two checks running at the same time from deleting each
    // other's data.
    const fs::path dir = fs::temp_directory_path() / ("velmora-check-text-" + std::to_string(::getpid()));
    std::size_t faults = 0;
    for (const auto& language : languages) {
        std::vector<TextFitRunSettings> runs = StandardTextFitScreens(language);
        if (screen) {
            // One custom screen replaces the three standard ones, so the eight default languages
            // make 8 runs instead of 24.
            runs = {*screen};
            runs[0].language = language;
        }
        for (const TextFitRunSettings& run : runs) {
            // Each run starts from a reset frame loop and an empty data directory, so progress
            // saved in one run cannot change which screens the next one shows.
            FrameLoop::ResetAll();
            Log::SetConsoleLevel(LogLevel::Warning); // the report, not the game's chatter
            fs::remove_all(dir);
            fs::create_directories(dir);
            Application::SetPersistentDataPath(dir);
            const TextFitReport report = CheckTextFit(run);
            // Faults go to standard output and the summary to standard error, so the list can be
            // redirected on its own.
            for (const auto& line : report.faults) {
                std::cout << line << "\n";
            }
            std::cerr << "check-text: " << language << " " << run.width << "x" << run.height << ": "
                      << report.phases.size() << " screens, " << report.faults.size() << " faults\n";
            faults += report.faults.size();
        }
    }
    // The directory is removed last, so anything written to it during the resets is deleted too.
    World::Reset();
    FrameLoop::ResetAll();
    fs::remove_all(dir);
    return faults == 0 ? 0 : 1;
}

} // namespace Velmora::App
