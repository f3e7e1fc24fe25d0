#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, portrait by default,
// resizable and high-DPI aware. It turns SDL's events into the engine's terms:
//   - mouse (left button) and touches into Input samples, in drawable pixels with the origin at
//     the bottom-left; the mouse and the first finger are the primary pointer;
//   - size changes into Screen::SetSize (drawable pixels; the renderer follows the screen);
//   - focus loss or minimising into Application::SetPaused(true), coming back into false;
//   - closing the window into Application::Quit;
//   - F12 into a screenshot in the data directory (Screenshots::RequestInDataDirectory).
// It owns the OpenGL backend and attaches it to the render system while it is open; Present
// draws the frame through the render system (cameras, renderers, particles, interface, due
// screenshots) and shows it.
// While it is open, Application::OpenURL hands URLs to the desktop.
//
//   SdlWindow window({.width = 540, .height = 960});
//   FrameLoop::AddHook(FramePhase::Input, [&] { window.PollEvents(); });
//   FrameLoop::AddHook(FramePhase::Render, [&] { window.Present(); });
//
// One window at a time. Everything runs on the main thread.

#include "engine/math/Math.h"

#include <memory>
#include <string>

namespace Engine {

struct SdlWindowDef {
    std::string title = "Velmora";
    // Size in screen points; the drawable may have more pixels on a high-DPI display.
    int width = 540;
    int height = 960;
    // The colour of frames without any camera.
    Color clearColor = Color::Hex(0xFBE3EC);
    // Multisampling of the window's pixels (edges without stairs, screenshots included); 0 or 1
    // is off. A driver that cannot do it gets a plain window instead.
    int antialiasSamples = 4;
};

class SdlWindow {
public:
    // Throws std::runtime_error with SDL's reason when video, the window or the context cannot be
    // created.
    explicit SdlWindow(const SdlWindowDef& def);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles every queued event (step 1 of the frame, before Input::BeginFrame).
    void PollEvents();
    // Draws the frame (RenderSystem::Render) and shows it; does nothing while minimised.
    void Present();
    // What the last Present spent building and drawing the frame, and showing it (swap), in
    // milliseconds of wall time; 0 before the first and while minimised.
    [[nodiscard]] double LastRenderMs() const { return lastRenderMs_; }
    [[nodiscard]] double LastPresentMs() const { return lastPresentMs_; }

    [[nodiscard]] int DrawableWidth() const;
    [[nodiscard]] int DrawableHeight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    double lastRenderMs_ = 0.0;
    double lastPresentMs_ = 0.0;
};

} // namespace Engine
