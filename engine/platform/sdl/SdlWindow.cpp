/*
 * Opens the SDL window and its OpenGL context, feeds SDL's events to the engine and shows the
 * rendered frames. PollEvents drains the queue into Impl::Handle, which passes window events on to
 * HandleWindow; both update the state in Impl (focus, minimised, held button, fingers) that later
 * events and Present read. The constructor needs its order: video, attributes, window and context,
 * then the backend that uses the context, and last the hooks into RenderSystem and Application.
 * The destructor goes back the same way, from the hooks to SDL itself.
 */
#include "SdlWindow.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshots.h"
#include "engine/render/gl/GlBackend.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature.
#define VELMORA_HAS_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
// The test is nested because a preprocessor without __has_feature could not parse it in the #elif
// itself.
#define VELMORA_HAS_LSAN 1
#endif
#endif
#if defined(VELMORA_HAS_LSAN)
#include <sanitizer/lsan_interface.h>
#else
#define VELMORA_HAS_LSAN 0
#endif

#include <chrono>
#include <map>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

// SDL, D-Bus and the GL driver keep a few allocations from their start-up for the life of the
// process (some inside driver modules they unload again), which the leak checker of sanitizer
// builds would report as ours. Allocations made while this is alive are not reported.
class IgnoreLibraryLeaks {
public:
    IgnoreLibraryLeaks() {
#if VELMORA_HAS_LSAN
        __lsan_disable();
#endif
    }
    ~IgnoreLibraryLeaks() {
#if VELMORA_HAS_LSAN
        __lsan_enable();
#endif
    }
    // A copy would call __lsan_enable a second time for a single __lsan_disable, and the two must
    // stay paired.
    IgnoreLibraryLeaks(const IgnoreLibraryLeaks&) = delete;
    IgnoreLibraryLeaks& operator=(const IgnoreLibraryLeaks&) = delete;
};

// Number of presented frames whose allocations are hidden from the leak checker; later frames are
// checked as usual.
constexpr int DriverStartFrames = 1;

// SDL_GetError returns the latest message, so call this before any further SDL call that could
// replace it.
[[noreturn]] void ThrowSdl(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

} // namespace

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlBackend> backend;
    // Stops counting at DriverStartFrames; it is not a total of frames.
    int presented = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    bool focused = true;
    // Also set while the window is hidden or the app is in the background; Present draws nothing
    // then.
    bool minimized = false;
    bool mouseHeld = false;
    // SDL finger ids are arbitrary 64-bit values; the engine numbers contacts from 0.
    std::map<SDL_FingerID, int> fingers;

    // Reads the size in pixels, not window points. A zero size is stored here but not passed on,
    // so Screen keeps its last usable one.
    void Resized() {
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        if (drawableWidth > 0 && drawableHeight > 0) {
            Screen::SetSize(drawableWidth, drawableHeight);
        }
    }

    // Runs after each change of focused or minimized and works out the pause from both: a window
    // restored without focus stays paused until the focus comes back too.
    void UpdatePaused() {
        const bool paused = !focused || minimized;
        if (paused && mouseHeld) {
            // The button-up would go to another window; a pointer stuck down is worse than a
            // release at the last position.
            mouseHeld = false;
            Input::InjectPointer(Input::PointerPosition(), false);
        }
        Application::SetPaused(paused);
    }

    // Window points (origin top-left) to drawable pixels (origin bottom-left).
    glm::vec2 FromWindow(int x, int y) const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        // Without a size there is no scale to compute; this avoids dividing by zero.
        if (width <= 0 || height <= 0) {
            return {0.0f, 0.0f};
        }
        const float sx = static_cast<float>(drawableWidth) / static_cast<float>(width);
        const float sy = static_cast<float>(drawableHeight) / static_cast<float>(height);
        // With a 540x960 window on a 1080x1920 drawable both scales are 2, so the point (100, 200)
        // becomes (200, 1520): y is flipped in points first, 960 - 200 = 760, then scaled.
        return {static_cast<float>(x) * sx, static_cast<float>(height - y) * sy};
    }
    // Touch coordinates are normalised to the window, origin top-left.
    glm::vec2 FromTouch(float x, float y) const {
        return {x * static_cast<float>(drawableWidth), (1.0f - y) * static_cast<float>(drawableHeight)};
    }

    // Returns the contact number of a finger and assigns one if the finger is new, so a motion or
    // release without a known press still gets a valid number.
    int FingerContact(SDL_FingerID finger) {
        if (auto it = fingers.find(finger); it != fingers.end()) {
            return it->second;
        }
        // The first finger is the primary pointer unless the mouse holds it; later fingers take
        // the smallest free id above it.
        int id = mouseHeld ? 1 : 0;
        // The map is sorted by finger id, not by contact, so the search starts over after each
        // clash. With contacts 0 and 2 in use, 0 clashes, 1 is free and is taken.
        for (bool taken = true; taken;) {
            taken = false;
            for (const auto& [other, contact] : fingers) {
                if (contact == id) {
                    taken = true;
                    ++id;
                    break;
                }
            }
        }
        fingers[finger] = id;
        return id;
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            minimized = true;
            UpdatePaused();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimized = false;
            UpdatePaused();
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        case SDL_KEYDOWN:
            // Holding the key down sends repeats; only the first press asks for a screenshot.
            if (event.key.keysym.sym == SDLK_F12 && event.key.repeat == 0) {
                // A failed request is only logged, so the exception does not leave PollEvents and
                // end the frame loop.
                try {
                    Log::Info("Screenshot requested: " + Screenshots::RequestInDataDirectory().string());
                } catch (const std::exception& e) {
                    Log::Warning(std::string("Cannot take a screenshot: ") + e.what());
                }
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events too; their mouse copies would double them.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                // Kept for the motion events, which report the pointer as down or up from this
                // flag.
                mouseHeld = event.type == SDL_MOUSEBUTTONDOWN;
                Input::InjectPointer(FromWindow(event.button.x, event.button.y), mouseHeld);
            }
            break;
        case SDL_MOUSEMOTION:
            // While a finger is down the mouse does not move the pointer, as both would write to
            // the same one.
            if (event.motion.which != SDL_TOUCH_MOUSEID && fingers.empty()) {
                Input::InjectPointer(FromWindow(event.motion.x, event.motion.y), mouseHeld);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
            Input::InjectTouch(FingerContact(event.tfinger.fingerId),
                               FromTouch(event.tfinger.x, event.tfinger.y), true);
            break;
        case SDL_FINGERUP: {
            // The number is looked up before the erase, which then frees it for the next finger.
            const int id = FingerContact(event.tfinger.fingerId);
            Input::InjectTouch(id, FromTouch(event.tfinger.x, event.tfinger.y), false);
            fingers.erase(event.tfinger.fingerId);
            break;
        }
        default:
            break;
        }
    }

    void HandleWindow(const SDL_WindowEvent& event) {
        switch (event.event) {
        // SDL sends this for size changes made by the program as well as by the user, unlike
        // SDL_WINDOWEVENT_RESIZED.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Resized();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            UpdatePaused();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            UpdatePaused();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimized = true;
            UpdatePaused();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimized = false;
            UpdatePaused();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
        default:
            break;
        }
    }
};

SdlWindow::SdlWindow(const SdlWindowDef& def) : impl_(std::make_unique<Impl>()) {
    // Lives to the end of the constructor, so it covers the start of video, the context and the
    // backend.
    const IgnoreLibraryLeaks ignoreLeaks;
    // SDL_MAIN_HANDLED leaves out SDL's own main wrapper, so SDL has to be told that the program's
    // main is in charge before it is initialised.
    SDL_SetMainReady();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ThrowSdl("cannot start SDL video");
    }
    // From here on the destructor does not run if construction fails; undo by hand.
    try {
        // SDL reads these attributes when it creates the window and the context; setting them
        // later would have no effect on either.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8); // interface masks
        // Leaves either both window and context or neither. The window is destroyed when its
        // context fails because the sample count belongs to the window's pixel format, so another
        // try needs a new window.
        auto open = [&](int samples) {
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
            impl_->window = SDL_CreateWindow(
                def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height,
                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (impl_->window != nullptr) {
                impl_->context = SDL_GL_CreateContext(impl_->window);
                if (impl_->context == nullptr) {
                    SDL_DestroyWindow(impl_->window);
                    impl_->window = nullptr;
                }
            }
            return impl_->context != nullptr;
        };
        // By default this tries 4 samples, then none. With 0 or 1 the first try was already plain
        // and is not repeated. The warning reads SDL's error before the second try can change it.
        if (!open(def.antialiasSamples) && def.antialiasSamples > 1) {
            Log::Warning(std::string("No multisampled window (") + SDL_GetError() + "); edges stay aliased");
            open(0);
        }
        if (impl_->window == nullptr || impl_->context == nullptr) {
            ThrowSdl("cannot open a window with an OpenGL 3.3 core context");
        }
        // Vsync off: the frame pacer sleeps to the target instead, which keeps headless-ish
        // displays (Xvfb, offscreen) from blocking or spinning.
        SDL_GL_SetSwapInterval(0);
        // The backend gets its GL functions through SDL, which needs the context that
        // SDL_GL_CreateContext has just made current.
        impl_->backend = std::make_unique<GlBackend>(SDL_GL_GetProcAddress);
        impl_->backend->SetEmptyColor(def.clearColor);
        // Sets the screen size now, so the first frame does not depend on a size event.
        impl_->Resized();
    } catch (...) {
        // The backend goes first, while the context its GL objects live in still exists.
        impl_->backend.reset();
        if (impl_->context != nullptr) {
            SDL_GL_DeleteContext(impl_->context);
        }
        if (impl_->window != nullptr) {
            SDL_DestroyWindow(impl_->window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    // Attached after the try block, so the clean-up above has nothing to detach.
    RenderSystem::AttachBackend(impl_->backend.get());
    Application::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Warning("Cannot open \"" + url + "\": " + SDL_GetError());
        }
    });
    Log::Info("Window " + std::to_string(def.width) + "x" + std::to_string(def.height) + " (" +
              std::to_string(impl_->drawableWidth) + "x" + std::to_string(impl_->drawableHeight) +
              " pixels) on the " + SDL_GetCurrentVideoDriver() + " video driver");
}

SdlWindow::~SdlWindow() {
    Application::SetUrlOpener(nullptr);
    // A backend that someone else has attached in the meantime stays in place.
    if (RenderSystem::Backend() == impl_->backend.get()) {
        RenderSystem::AttachBackend(nullptr);
    }
    impl_->backend.reset(); // its GL objects go while the context is still current
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    // Shuts down all of SDL, not only video, so it has to come last.
    SDL_Quit();
}

void SdlWindow::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        impl_->Handle(event);
    }
}

void SdlWindow::Present() {
    // Cleared before the early return, so a minimised window reports 0 instead of the times of its
    // last drawn frame.
    lastRenderMs_ = 0.0;
    lastPresentMs_ = 0.0;
    if (impl_->minimized) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    // Times the two halves separately: start to drawn is the render time, drawn to the return of
    // the swap is the present time.
    auto draw = [&] {
        const auto start = Clock::now();
        RenderSystem::Render();
        const auto drawn = Clock::now();
        SDL_GL_SwapWindow(impl_->window);
        lastRenderMs_ = std::chrono::duration<double, std::milli>(drawn - start).count();
        lastPresentMs_ = std::chrono::duration<double, std::milli>(Clock::now() - drawn).count();
    };
    if (impl_->presented < DriverStartFrames) {
        // The driver finishes starting up (shader back ends, swap chain) during the first frames.
        ++impl_->presented;
        // Must stay in the same scope as draw, since its destructor turns leak checking back on.
        const IgnoreLibraryLeaks ignoreLeaks;
        draw();
        return;
    }
    draw();
}

int SdlWindow::DrawableWidth() const {
    return impl_->drawableWidth;
}
int SdlWindow::DrawableHeight() const {
    return impl_->drawableHeight;
}

} // namespace Engine
