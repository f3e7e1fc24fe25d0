#include "WarmUp.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/SystemLanguage.h"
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

void WarmUp::Start() {
    // The physics world (Bullet's pools and dispatcher) is otherwise made by the first collider
    // of the first scene that has one, in that scene's first frame. It lives until a reset.
    (void)PhysicsDetail::PhysicsWorld::Get();
    sprites_ = Sprites::Names();
    next_ = 0;
    tables_.clear();
    nextTable_ = 0;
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
}

void WarmUp::Update() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto budget = std::chrono::duration<double, std::milli>(frameBudgetMs);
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
    }
    // A table is one step: a failed one is not cached, so its user still reports it.
    if (nextTable_ < tables_.size()) {
        const auto& [name, ext] = tables_[nextTable_++];
        try {
            if (ext == ".tsv") {
                (void)Resources::Tsv(name);
            } else {
                (void)Resources::Json(name);
            }
        } catch (const ContentError&) {
        }
        return;
    }
    // At least one a frame, however small the budget.
    for (bool first = true; next_ < sprites_.size() && (first || Clock::now() - start < budget);
         first = false) {
        try {
            (void)Sprites::Get(sprites_[next_]);
        } catch (const ContentError&) {
            // Reported where the sprite is used.
        }
        ++next_;
    }
}

} // namespace Engine
