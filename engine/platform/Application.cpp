/*
 * Keeps the process-wide application state in one heap object behind static functions: data
 * directory, language, pause and quit flags, opened links and frame settings. The directory and
 * language come from an explicit setting if there is one, and otherwise from the environment.
 * Pause and quit store their flag before notifying subscribers, so a subscriber that asks sees the
 * new value. Reset replaces the whole object, which drops settings and subjects together.
 */
#include "Application.h"

#include "engine/platform/Trace.h"
#include "engine/rx/Subject.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct ApplicationState {
    std::optional<fs::path> dataPath;
    bool dataPathCreated = false;
    std::optional<std::string> languageCode;
    bool paused = false;
    bool quitRequested = false;
    Subject<bool> pausedSubject;
    Subject<Unit> quittingSubject;
    std::vector<std::string> openedUrls;
    Application::UrlOpener urlOpener;
    int targetFrameRate = -1;
    int vSyncCount = 1;
};

// Hands out the pointer itself, not the state, so that Reset can exchange it. The state is built
// on first use and so does not depend on the order of static initialisation.
std::unique_ptr<ApplicationState>& StatePtr() {
    static std::unique_ptr<ApplicationState> state = std::make_unique<ApplicationState>();
    return state;
}
// The reference dies with the state at the next Reset, so it must not be kept between calls.
ApplicationState& State() {
    return *StatePtr();
}

std::string NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty variables look the same to callers.
    return value != nullptr ? value : "";
}

fs::path DefaultDataPath() {
    std::string xdg = NonEmptyEnv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and the home directory is used instead.
    if (!xdg.empty() && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "velmora";
    }
    std::string home = NonEmptyEnv("HOME");
    if (home.empty()) {
        // With HOME unset or empty, the user's account entry supplies the directory.
        if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
            home = entry->pw_dir;
        }
    }
    // Going on with an empty home would give a path relative to the current directory.
    if (home.empty()) {
        throw std::runtime_error("Application: no private files directory: HOME is not set (use --data-dir)");
    }
    return fs::path(home) / ".local" / "share" / "velmora";
}

} // namespace

fs::path Application::PersistentDataPath() {
    ApplicationState& state = State();
    // The default is worked out only when needed, so setting a path beforehand avoids the
    // exception for a missing home.
    if (!state.dataPath) {
        state.dataPath = DefaultDataPath();
    }
    if (!state.dataPathCreated) {
        std::error_code error;
        fs::create_directories(*state.dataPath, error);
        if (error || !fs::is_directory(*state.dataPath)) {
            throw std::runtime_error("Application: cannot create the private files directory \"" +
                                     state.dataPath->string() + "\": " + error.message());
        }
        // Set only after success, so a failed attempt is repeated on the next call, while later
        // calls skip the disk.
        state.dataPathCreated = true;
    }
    return *state.dataPath;
}

void Application::SetPersistentDataPath(fs::path path) {
    State().dataPath = std::move(path);
    // Clearing the flag makes the next read create the new directory.
    State().dataPathCreated = false;
}

std::string Application::LanguageCode() {
    const ApplicationState& state = State();
    // A code that was set wins even if it is empty; the environment is then not consulted.
    if (state.languageCode) {
        return *state.languageCode;
    }
    // LC_ALL overrides the others by POSIX convention, so the order matters. The first non-empty
    // value is returned unparsed, for example "de_DE.UTF-8".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = NonEmptyEnv(name);
        if (!value.empty()) {
            return value;
        }
    }
    return "";
}

void Application::SetLanguageCode(std::string code) {
    State().languageCode = std::move(code);
}

SystemLanguage Application::SystemLanguage() {
    return LanguageFromCode(LanguageCode());
}

bool Application::IsPaused() {
    return State().paused;
}

void Application::SetPaused(bool paused) {
    ApplicationState& state = State();
    // Setting the same value again notifies nobody, so subscribers see changes only.
    if (state.paused == paused) {
        return;
    }
    state.paused = paused;
    state.pausedSubject.OnNext(paused);
}

Observable<bool> Application::OnPaused() {
    return State().pausedSubject.AsObservable();
}

void Application::Quit() {
    ApplicationState& state = State();
    if (state.quitRequested) {
        return;
    }
    // Set before notifying, so a subscriber that calls Quit again returns at once and the
    // notification goes out once. Nothing but Reset clears the flag.
    state.quitRequested = true;
    state.quittingSubject.OnNext();
}

bool Application::IsQuitRequested() {
    return State().quitRequested;
}

Observable<Unit> Application::OnQuitting() {
    return State().quittingSubject.AsObservable();
}

void Application::OpenURL(const std::string& url) {
    ApplicationState& state = State();
    // The link is recorded and traced even when no opener is set, and before the opener runs.
    state.openedUrls.push_back(url);
    Trace::Write("url_opened", {{"url", url}});
    if (state.urlOpener) {
        UrlOpener opener = state.urlOpener; // may replace itself while running
        opener(url);
    }
}

const std::vector<std::string>& Application::OpenedUrls() {
    // The list behind this reference grows with OpenURL and is destroyed by Reset.
    return State().openedUrls;
}

void Application::SetUrlOpener(UrlOpener opener) {
    State().urlOpener = std::move(opener);
}

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}
int Application::VSyncCount() {
    return State().vSyncCount;
}
void Application::SetVSyncCount(int count) {
    State().vSyncCount = count;
}

void Application::Reset() {
    // The old state (and its subjects) goes only after the new one is in place: a subscriber
    // released with it may call back into Application.
    std::unique_ptr<ApplicationState> old = std::exchange(StatePtr(), std::make_unique<ApplicationState>());
    old.reset();
}

} // namespace Engine
