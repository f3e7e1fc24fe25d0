#pragma once
// WarmUp: prepares, while a loading scene waits anyway, what later scenes would otherwise
// prepare in their first frame. A loading scene adds one:
//
//   root.AddComponent<WarmUp>();
//
// - A worker thread parses the tables of the data directory (into the Resources cache) and
//   paints the picture of every registered sprite.
// - Each frame waits up to workerWaitMs for the worker while it is busy, so it is done well
//   before the scene ends, however fast frames follow each other.
// - The main thread opens the game's font faces in one frame (the CJK face only when the
//   language is Japanese, Korean or Chinese; other languages open it when a text first needs
//   it), makes the physics world in the next, then, with a render backend attached, keeps to
//   frameBudgetMs of wall time a frame uploading the painted pictures (and, with warmShaders, a
//   shader program a frame).
// - When the component goes (its scene ends) it waits for the worker, so the next scene never
//   paints a picture the worker was about to. Uploads still left are made on first use.
//
// Preparing only fills caches, so how far it got never changes what the game does, and runs with
// it replay exactly however the threads were timed.

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {

class WarmUp : public Component {
public:
    // Main-thread work a frame (font faces, a shader step, uploads).
    float frameBudgetMs = 1.0f;
    // How long a frame waits for the worker while it is busy. Headless frames follow each other
    // at once, so without it the scene would end long before the worker and the next scene's
    // first frame would wait for the rest; in the window the frame's own pacing gives the worker
    // its time and the wait is mostly not needed.
    float workerWaitMs = 3.0f;
    // Also draws every shader program once (one a frame) for drivers that compile on first
    // draw. Off by default: the software renderer measured here compiles again per state anyway
    // and paid 15-120 ms a program in the loading scene for no gain in later frames.
    bool warmShaders = false;

    WarmUp() = default;
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;
    ~WarmUp() override;

    // The worker has finished, the fonts and the physics world are made and nothing is left to
    // upload (or to warm up).
    [[nodiscard]] bool Done() const;
    // Sprites the worker has not painted yet (all of them before Start).
    [[nodiscard]] std::size_t RemainingSprites() const { return sprites_.size() - spritesDone_; }
    // Tables the worker has not parsed yet; they go first.
    [[nodiscard]] std::size_t RemainingTables() const { return tables_.size() - tablesDone_; }
    // Waits for the worker (OnDestroy calls it; idempotent).
    void Finish();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Work();

    // Fixed once the worker starts; it only reads them.
    std::vector<std::string> sprites_;
    std::vector<std::pair<std::string, std::string>> tables_; // ("levels/Kiss", ".json")
    std::atomic<std::size_t> spritesDone_{0};
    std::atomic<std::size_t> tablesDone_{0};
    std::atomic<bool> workerDone_{false};
    std::mutex doneMutex_;
    std::condition_variable doneSignal_;
    std::thread worker_;
    // Pictures painted by the worker, waiting for their upload on the main thread.
    std::mutex paintedMutex_;
    std::vector<TexturePtr> painted_;
    std::vector<TexturePtr> uploads_;
    bool upload_ = false; // a render backend was attached at Start
    bool fontsDone_ = false;
    bool physicsDone_ = false;
    bool shadersDone_ = false;
    bool started_ = false;
};

} // namespace Engine
