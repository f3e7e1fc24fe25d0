#include "App.h"

#include "app/Options.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/TextFitCheck.h"
#include "app/autoplay/Autoplay.h"
#include "content/Content.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Wav.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Trace.h"
#include "engine/platform/sdl/SdlFramePacer.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Screenshots.h"
#include "engine/resources/ContentError.h"
#include "engine/rx/ScopedSubscription.h"
#include "engine/resources/Resources.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/FrameStats.h"
#include "engine/time/Time.h"
#include "game/flow/ContentChecks.h"
#include "game/flow/LevelMasterPack.h"
#include "game/flow/StartUp.h"
#include "game/persistence/SaveInspector.h"
#include "game/services/NativeUtils.h"
#include "game/services/SoundManager.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::App {
namespace {

using namespace Engine;

// Frame times are floats; their sum may land a hair short of a round number of seconds.
constexpr double TimeTolerance = 1e-6;

// Hooks added for one run, removed when it ends however it ends.
class Hooks {
public:
    Hooks() = default;
    Hooks(const Hooks&) = delete;
    Hooks& operator=(const Hooks&) = delete;
    ~Hooks() {
        for (int id : ids_) {
            FrameLoop::RemoveHook(id);
        }
    }
    void Add(FramePhase phase, std::function<void()> hook) {
        ids_.push_back(FrameLoop::AddHook(phase, std::move(hook)));
    }

private:
    std::vector<int> ids_;
};

// Directories and files the command line names; a problem is a usage error (exit 2), found
// before the game starts.
void OpenPaths(const Options& options) {
    if (options.dataDir) {
        Application::SetPersistentDataPath(*options.dataDir);
        try {
            [[maybe_unused]] auto path = Application::PersistentDataPath();
        } catch (const std::runtime_error&) {
            throw UsageError("--data-dir: cannot create the directory \"" + *options.dataDir + "\"");
        }
    }
    if (options.tracePath) {
        try {
            Trace::Open(*options.tracePath);
        } catch (const std::runtime_error&) {
            throw UsageError("--trace: cannot create \"" + *options.tracePath + "\"");
        }
    }
    if (options.statsPath && !std::ofstream(*options.statsPath, std::ios::app)) {
        throw UsageError("--stats: cannot create \"" + *options.statsPath + "\"");
    }
}

// --stats: times every frame and files it under the scene shown at its end. A frame that loaded
// a scene is that scene's first frame of the visit.
class FrameTimer {
public:
    FrameTimer(const Options& options, const SdlWindow* window) : window_(window) {
        if (options.statsPath) {
            stats_.emplace();
            loaded_ =
                SceneManager::OnSceneLoaded().Subscribe([this](const std::string&) { loadedNow_ = true; });
        }
    }
    void Run(const std::function<void()>& frame) {
        if (!stats_) {
            frame();
            return;
        }
        loadedNow_ = false;
        const auto start = Clock::now();
        frame();
        FrameStats::Frame f{.scene = SceneManager::ActiveSceneName(),
                            .firstOfVisit = loadedNow_,
                            .cpuMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count()};
        if (window_ != nullptr) {
            f.renderMs = window_->LastRenderMs();
            f.presentMs = window_->LastPresentMs();
            f.cpuMs = std::max(0.0, f.cpuMs - *f.renderMs - *f.presentMs);
            // The slot since the previous frame ended: the pacer's wait plus this frame.
            const auto end = Clock::now();
            f.wallMs = std::chrono::duration<double, std::milli>(end - lastEnd_.value_or(start)).count();
            lastEnd_ = end;
        }
        stats_->Record(std::move(f));
    }
    // Writes the file; false (with a message) when it cannot.
    bool Write(const Options& options) const {
        if (!stats_) {
            return true;
        }
        try {
            stats_->Write(*options.statsPath);
            return true;
        } catch (const std::runtime_error& e) {
            std::cerr << "velmora: --stats: " << e.what() << "\n";
            return false;
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    const SdlWindow* window_;
    std::optional<FrameStats> stats_;
    std::optional<Clock::time_point> lastEnd_;
    ScopedSubscription loaded_;
    bool loadedNow_ = false;
};

void Configure(const Options& options, const std::optional<Scenario>& scenario,
               std::optional<Game::LevelMasterPack> levels) {
    Random::Seed(options.seed);
    if (options.now) {
        Time::SetUtcStart(*options.now);
    }
    if (options.language) {
        Application::SetLanguageCode(*options.language);
    }
    if (scenario && scenario->sdk) {
        Sdk::SetProfile(*scenario->sdk);
    }
    if (options.safeArea) {
        Screen::SetSafeInsets(*options.safeArea);
    }
    if (options.headless && options.windowGiven) {
        Screen::SetSize(options.windowWidth, options.windowHeight);
    }
    if (levels) {
        Game::LevelMasterPack::SetInstance(std::move(*levels));
    }
    Orrisk::NativeUtils::SetStubPlugin(!options.haptics);
    SoundManager::SetAllowedByCommandLine(options.sound, options.music);
}

// A window that nobody sees (SDL's offscreen or dummy video, for screenshots) gets no sound card
// either, unless one is named: such machines rarely have one, and probing for it only fills
// standard error.
bool Audible() {
    if (std::getenv("SDL_AUDIODRIVER") != nullptr) {
        return true; // asked for by name (the disk driver records a run to a file)
    }
    const char* video = std::getenv("SDL_VIDEODRIVER");
    const std::string_view driver = video != nullptr ? video : "";
    return driver != "offscreen" && driver != "dummy";
}

Autoplay::Settings BotSettings(const Options& options) {
    const AutoplayOptions& o = *options.autoplay;
    Autoplay::Settings settings;
    settings.mode = o.mode == "fail"    ? Autoplay::Mode::Fail
                    : o.mode == "skip"  ? Autoplay::Mode::Skip
                    : o.mode == "mixed" ? Autoplay::Mode::Mixed
                                        : Autoplay::Mode::Clear;
    settings.result = o.result == "decline" ? Autoplay::Choice::Decline
                      : o.result == "mixed" ? Autoplay::Choice::Mixed
                                            : Autoplay::Choice::Claim;
    settings.levels = o.levels;
    settings.shop = o.shop;
    settings.seed = options.seed;
    return settings;
}

struct Outcome {
    int code = 0;
    std::string reason;
    std::string message; // for standard error when the code is not 0
};

// Steps frames until a quit, --seconds or a failed step. `step` runs one frame.
Outcome Loop(const Options& options, const ScenarioRunner* runner, const std::function<void()>& step) {
    const double start = Time::UnscaledTime();
    for (;;) {
        if (runner != nullptr && runner->Failure()) {
            return {1, "failure", *runner->Failure()};
        }
        if (Application::IsQuitRequested()) {
            return {0, "requested", ""};
        }
        if (options.seconds && Time::UnscaledTime() - start + TimeTolerance >= *options.seconds) {
            return {0, "seconds", ""};
        }
        step();
    }
}

int Play(const Options& options, std::optional<Scenario> scenario,
         std::optional<Game::LevelMasterPack> levels) {
    FrameLoop::ResetAll(); // every run starts from the same state, so runs in one process replay
    Configure(options, scenario, std::move(levels));
    try {
        OpenPaths(options);
    } catch (const UsageError& e) {
        std::cerr << "velmora: " << e.what() << "\n";
        Trace::Close();
        return 2;
    }

    Hooks hooks;
    std::unique_ptr<SdlWindow> window;
    if (!options.headless) {
        try {
            window = std::make_unique<SdlWindow>(SdlWindowDef{
                .title = "Velmora", .width = options.windowWidth, .height = options.windowHeight});
        } catch (const std::runtime_error& e) {
            std::cerr << "velmora: " << e.what() << " (--headless runs without a window)\n";
            Trace::Close();
            return 1;
        }
        // Added first: the window's samples are queued before the script's.
        hooks.Add(FramePhase::Input, [&window] { window->PollEvents(); });
        hooks.Add(FramePhase::Render, [&window] { window->Present(); });
        // A person at the window answers the stand-ins' overlays; a scripted window run keeps them
        // self-answering so it replays like a headless one.
        Sdk::SetInteractive(!scenario && !options.autoplay);
        for (const ScreenshotRequest& shot : options.screenshots) {
            Screenshots::ScheduleAt(shot.at, shot.file);
        }
    }

    Content::RegisterAll();
    // Content is checked before play: a broken table would otherwise surface as a level that
    // never ends or a screen that sticks, long after start-up.
    if (const auto report = Game::ContentChecks::RunAll(); !report.faults.empty()) {
        for (const std::string& fault : report.faults) {
            std::cerr << "velmora: " << fault << "\n";
        }
        Trace::Write("quit", {{"code", 1}, {"reason", "content"}});
        Trace::Close();
        return 1;
    }
    if (options.levelsPath) {
        try {
            Game::ContentChecks::CheckLevels(Game::LevelMasterPack::Instance(), *options.levelsPath);
        } catch (const ContentError& e) {
            std::cerr << "velmora: --levels: " << e.what() << "\n";
            Trace::Close();
            return 2;
        }
    }
    if (window && Audible()) {
        // Rendering the sounds takes longer than a frame; they arrive while the loading scene shows.
        Audio::RenderAsync();
        Audio::OpenDevice();
    }
    const std::string firstScene = options.scene.value_or(Content::StartSceneName);
    if (!SceneManager::IsRegistered(firstScene)) {
        std::cerr << "velmora: --scene: no scene named \"" << firstScene << "\"\n";
        Trace::Close();
        return 2;
    }
    std::unique_ptr<Autoplay::Bot> bot;
    if (options.autoplay) {
        bot = std::make_unique<Autoplay::Bot>(BotSettings(options));
        hooks.Add(FramePhase::Input, [&bot] { bot->Tick(); });
    }
    // The start-up phase: every static service's hook once, before the first scene.
    Game::RunStartUpHooks();
    FrameTimer timer(options, window.get());
    // The first scene is built before any frame: its build counts as its first frame.
    timer.Run([&firstScene] {
        SceneManager::LoadScene(firstScene);
        SceneManager::ProcessPendingLoad();
    });

    std::optional<ScenarioRunner> runner;
    if (scenario) {
        runner.emplace(std::move(scenario->steps));
        hooks.Add(FramePhase::Input, [&runner] { runner->Tick(); });
    }

    Outcome outcome;
    if (window) {
        SdlFramePacer pacer;
        outcome = Loop(options, runner ? &*runner : nullptr, [&pacer, &timer] {
            const double frameTime = pacer.NextFrame(); // waits for the frame's turn: not timed
            timer.Run([frameTime] { FrameLoop::Step(frameTime); });
        });
    } else {
        outcome = Loop(options, runner ? &*runner : nullptr,
                       [&timer] { timer.Run([] { FrameLoop::Step(FrameLoop::HeadlessFrameTime); }); });
    }
    if (!timer.Write(options) && outcome.code == 0) {
        outcome = {1, "stats", "frame statistics were not written"};
    }

    if (bot && !bot->Done()) {
        Trace::Write("autoplay",
                     {{"action", "done"}, {"cleared", bot->ClearedLevels()}, {"reason", outcome.reason}});
    }
    // The game hears OnQuitting (and saves) before its objects are destroyed, as on a device.
    Application::Quit();
    World::Reset();
    RoutineScheduler::Reset(); // unowned routines of static services end with the run
    Audio::Reset();            // the sound card closes before the window does
    Trace::Write("quit", {{"code", outcome.code}, {"reason", outcome.reason}});
    Trace::Close();
    if (outcome.code != 0) {
        std::cerr << "velmora: " << outcome.message << "\n";
    }
    return outcome.code;
}

// `velmora save dump [--data-dir DIR]`: prints the saved values and exits; no game runs.
int SaveCommand(const std::vector<std::string_view>& args) {
    if (args.size() < 2 || args[1] != "dump") {
        throw UsageError("save: expected \"dump\" (see --help)");
    }
    std::optional<std::string> dataDir;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg.starts_with("--data-dir=")) {
            dataDir = std::string(arg.substr(std::string_view("--data-dir=").size()));
        } else if (arg == "--data-dir" && i + 1 < args.size()) {
            dataDir = std::string(args[++i]);
        } else if (arg == "--data-dir") {
            throw UsageError("--data-dir needs a value (see --help)");
        } else {
            throw UsageError("save dump: unexpected argument \"" + std::string(arg) + "\" (see --help)");
        }
        if (dataDir->empty()) {
            throw UsageError("--data-dir needs a directory, got an empty value");
        }
    }
    std::filesystem::path dir;
    if (dataDir) {
        dir = *dataDir;
    } else {
        try {
            dir = Application::PersistentDataPath();
        } catch (const std::runtime_error& e) {
            std::cerr << "velmora: " << e.what() << "\n";
            return 1;
        }
    }
    return DumpSaveData(dir, std::cout, std::cerr);
}

// `velmora check`: every content table read and checked as at start-up; no game runs.
int CheckCommand(const std::vector<std::string_view>& args) {
    if (args.size() > 1) {
        throw UsageError("check: unexpected argument \"" + std::string(args[1]) + "\" (see --help)");
    }
    Game::ContentChecks::Report report;
    try {
        FrameLoop::ResetAll();
        Content::RegisterAll();
        report = Game::ContentChecks::RunAll();
    } catch (const std::exception& e) {
        std::cerr << "velmora: " << e.what() << "\n";
        return 1;
    }
    for (const std::string& note : report.notes) {
        std::cout << "note: " << note << "\n";
    }
    for (const std::string& fault : report.faults) {
        std::cerr << "velmora: " << fault << "\n";
    }
    if (!report.faults.empty()) {
        return 1;
    }
    std::cout << "content ok: " << Resources::DataRoot().string() << "\n";
    return 0;
}

// `velmora sound dump DIR`: renders every cue and music loop and writes each as DIR/NAME.wav, to
// listen to what the code makes; no window, no game.
int SoundCommand(const std::vector<std::string_view>& args) {
    if (args.size() != 3 || args[1] != "dump" || args[2].empty()) {
        throw UsageError("sound: expected \"dump DIR\" (see --help)");
    }
    const std::filesystem::path dir(args[2]);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    Content::RegisterAll();
    Audio::RenderNow();
    for (const std::string& name : Audio::Names()) {
        const SoundBuffer* buffer = Audio::Buffer(name);
        if (buffer == nullptr) {
            std::cerr << "velmora: sound \"" << name << "\" could not be rendered\n";
            return 1;
        }
        try {
            WriteWav(dir / (name + ".wav"), *buffer);
        } catch (const std::runtime_error& e) {
            std::cerr << "velmora: " << e.what() << "\n";
            return 1;
        }
        std::cout << name << ".wav " << buffer->Seconds() << " s\n";
    }
    return 0;
}

} // namespace

int Run(int argc, char** argv) {
    Options options;
    std::optional<Scenario> scenario;
    std::optional<Game::LevelMasterPack> levels;
    try {
        std::vector<std::string_view> args;
        for (int i = 1; i < argc; ++i) {
            args.emplace_back(argv[i]);
        }
        if (!args.empty() && args.front() == "save") {
            return SaveCommand(args);
        }
        if (!args.empty() && args.front() == "check") {
            return CheckCommand(args);
        }
        if (!args.empty() && args.front() == "sound") {
            return SoundCommand(args);
        }
        if (!args.empty() && args.front() == "check-text") {
            return CheckTextCommand(argc, argv);
        }
        options = ParseOptions(args);
        if (options.help) {
            std::cout << UsageText();
            return 0;
        }
        if (options.scriptPath) {
            scenario = LoadScenario(*options.scriptPath);
        }
        if (options.levelsPath) {
            try {
                levels = Game::LevelMasterPack::LoadFile(*options.levelsPath);
            } catch (const ContentError& e) {
                throw UsageError(std::string("--levels: ") + e.what());
            }
        }
    } catch (const UsageError& e) {
        std::cerr << "velmora: " << e.what() << "\n";
        return 2;
    }
    try {
        return Play(options, std::move(scenario), std::move(levels));
    } catch (const std::exception& e) {
        std::cerr << "velmora: " << e.what() << "\n";
        Trace::Write("quit", {{"code", 1}, {"reason", "exception"}});
        Trace::Close();
        return 1;
    }
}

} // namespace Velmora::App
