#include "WarmUp.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Font.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace Engine {
namespace {

bool NeedsCjk(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Japanese:
    case SystemLanguage::Korean:
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
        return true;
    default:
        return false;
    }
}

} // namespace

WarmUp::~WarmUp() {
    Finish();
}

bool WarmUp::Done() const {
    return started_ && workerDone_.load() && fontsDone_ && physicsDone_ && uploads_.empty() &&
           (RenderSystem::Backend() == nullptr || shadersDone_);
}

void WarmUp::Start() {
    sprites_.clear();
    for (std::string& name : Sprites::Names()) {
        if (!Sprites::IsDrawn(name)) {
            sprites_.push_back(std::move(name));
        }
    }
    tables_.clear();
    try {
        const std::filesystem::path& root = Resources::DataRoot();
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".json" || ext == ".tsv")) {
                std::filesystem::path name = std::filesystem::relative(entry.path(), root, error);
                name.replace_extension();
                tables_.emplace_back(name.generic_string(), ext);
            }
        }
        std::sort(tables_.begin(), tables_.end());
    } catch (const ContentError&) {
        // No data directory: the first table a scene reads reports it.
    }
    started_ = true;
    upload_ = RenderSystem::Backend() != nullptr;
    worker_ = std::thread([this] { Work(); });
}

void WarmUp::Work() {
    // A table that fails is not cached, so its user still reports it.
    for (const auto& [name, ext] : tables_) {
        try {
            if (ext == ".tsv") {
                (void)Resources::Tsv(name);
            } else {
                (void)Resources::Json(name);
            }
        } catch (...) {
        }
        ++tablesDone_;
    }
    for (const std::string& name : sprites_) {
        try {
            SpritePtr sprite = Sprites::Get(name);
            if (upload_ && sprite && sprite->texture) {
                const std::lock_guard lock(paintedMutex_);
                painted_.push_back(sprite->texture);
            }
        } catch (...) {
            // Reported where the sprite is used.
        }
        ++spritesDone_;
    }
    {
        const std::lock_guard lock(doneMutex_);
        workerDone_ = true;
    }
    doneSignal_.notify_all();
}

void WarmUp::Update() {
    using Clock = std::chrono::steady_clock;
    // The main thread's own steps come first, each in a frame of its own and without waiting.
    if (!fontsDone_) {
        fontsDone_ = true;
        try {
            (void)Fonts::Regular();
            (void)Fonts::Bold();
            if (NeedsCjk(Fonts::Language())) {
                (void)Fonts::Fallbacks();
                (void)Fonts::Fallbacks(true);
            }
        } catch (const ContentError&) {
            // A missing font is reported where a text needs it.
        }
        return;
    }
    if (!physicsDone_) {
        // The physics world (Bullet's pools and dispatcher) is otherwise made by the first
        // collider of the first scene that has one, in that scene's first frame. It lives until a
        // reset.
        physicsDone_ = true;
        (void)PhysicsDetail::PhysicsWorld::Get();
        return;
    }
    if (!workerDone_) {
        std::unique_lock lock(doneMutex_);
        doneSignal_.wait_for(lock, std::chrono::duration<double, std::milli>(workerWaitMs),
                             [this] { return workerDone_.load(); });
    }
    const auto start = Clock::now();
    const auto budget = std::chrono::duration<double, std::milli>(frameBudgetMs);
    IRenderBackend* backend = RenderSystem::Backend();
    if (backend == nullptr) {
        return; // headless: nothing to upload
    }
    // One step a frame: a step is one compile, which the driver does not split.
    if (!shadersDone_) {
        shadersDone_ = !warmShaders || !backend->WarmUpStep();
    }
    {
        const std::lock_guard lock(paintedMutex_);
        uploads_.insert(uploads_.end(), painted_.begin(), painted_.end());
        painted_.clear();
    }
    // At least one upload a frame, however small the budget.
    std::size_t next = 0;
    for (bool first = true; next < uploads_.size() && (first || Clock::now() - start < budget);
         first = false) {
        backend->Preload(*uploads_[next++]);
    }
    uploads_.erase(uploads_.begin(), uploads_.begin() + static_cast<std::ptrdiff_t>(next));
}

void WarmUp::Finish() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void WarmUp::OnDestroy() {
    Finish();
}

} // namespace Engine
