#include "WarmUp.h"

#include "engine/platform/SystemLanguage.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/resources/ContentError.h"
#include "engine/ui/Font.h"

#include <chrono>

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
    sprites_ = Sprites::Names();
    next_ = 0;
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
            }
        } catch (const ContentError&) {
            // A missing font is reported where a text needs it.
        }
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
