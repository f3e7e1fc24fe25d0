#pragma once
// Application services: the private files directory, the device language, pause and quit, opening
// URLs, and the frame-rate settings the window backend follows.
//
//   Application::OnPaused().Subscribe([](bool paused) { if (paused) SaveEverything(); });
//   Application::OnQuitting().Subscribe([] { SaveEverything(); });
//
// Backends report the lifecycle through SetPaused (true when the app goes to the background)
// and Quit; scripts and tests may call them too. Everything runs on the main thread.

#include "engine/platform/SystemLanguage.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Application {
public:
    // --- Private files directory ---------------------------------------------------------------
    // The --data-dir directory if one was set, else $XDG_DATA_HOME/velmora (an absolute
    // XDG_DATA_HOME only, as XDG asks), else ~/.local/share/velmora. Created on first use;
    // throws std::runtime_error when it cannot be created.
    [[nodiscard]] static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // --- Language --------------------------------------------------------------------------------
    // The --lang code if one was set, else the first non-empty of LC_ALL, LC_MESSAGES and LANG,
    // else "" (which maps to English, like the C locale). Read on every call.
    [[nodiscard]] static std::string LanguageCode();
    static void SetLanguageCode(std::string code);
    // LanguageFromCode(LanguageCode()).
    [[nodiscard]] static Engine::SystemLanguage SystemLanguage();

    // --- Pause and quit --------------------------------------------------------------------------
    [[nodiscard]] static bool IsPaused();
    // Emits on OnPaused only when the state changes.
    static void SetPaused(bool paused);
    // true: the application went to the background; false: it came back.
    [[nodiscard]] static Observable<bool> OnPaused();

    // Asks the frame loop to stop after this frame. The first call emits OnQuitting; later calls
    // do nothing.
    static void Quit();
    [[nodiscard]] static bool IsQuitRequested();
    [[nodiscard]] static Observable<Unit> OnQuitting();

    // --- URLs ------------------------------------------------------------------------------------
    // Records the URL, writes the trace event `url_opened {url}` and hands it to the opener the
    // window backend installed (headless runs have none and open nothing).
    static void OpenURL(const std::string& url);
    [[nodiscard]] static const std::vector<std::string>& OpenedUrls();
    using UrlOpener = std::function<void(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);

    // --- Frame rate ------------------------------------------------------------------------------
    // Plain settings for the window backend. A target of -1 means the platform's default;
    // a vSyncCount of 0 leaves the pace to the target frame rate, n > 0 waits for n vertical
    // blanks per frame. Headless runs ignore both (they step a fixed 1/60 s).
    [[nodiscard]] static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    [[nodiscard]] static int VSyncCount();
    static void SetVSyncCount(int count);

    // Back to start-up state: settings cleared, no subscribers, not paused, no quit requested.
    static void Reset();
};

} // namespace Engine
