/*
 * Supplies overlay wording from an optional provider, with the English member defaults as the
 * fallback. Current calls the provider anew each time, so a change of language shows in the next
 * overlay that asks.
 */
#include "OverlayTexts.h"

#include "engine/time/FrameLoop.h"

namespace Engine {
namespace {

std::function<OverlayTexts()>& Provider() {
    static std::function<OverlayTexts()> provider;
    return provider;
}

} // namespace

OverlayTexts OverlayTexts::Current() {
    const OverlayTexts defaults;
    if (!Provider()) {
        return defaults;
    }
    OverlayTexts t = Provider()();
    // Fills in empty texts one member at a time. A new text has to be added to this list too, or
    // an empty value from the provider stays empty.
    for (auto member : {&OverlayTexts::adBadge, &OverlayTexts::adTitle, &OverlayTexts::rewardedTitle,
                        &OverlayTexts::interstitial, &OverlayTexts::watchToTheEnd, &OverlayTexts::placement,
                        &OverlayTexts::rewardIn, &OverlayTexts::rewardEarned, &OverlayTexts::closeIn,
                        &OverlayTexts::canClose, &OverlayTexts::consentTitle, &OverlayTexts::consentText,
                        &OverlayTexts::consentDecline, &OverlayTexts::consentAccept, &OverlayTexts::banner,
                        &OverlayTexts::crossPromo}) {
        if ((t.*member).empty()) {
            t.*member = defaults.*member;
        }
    }
    return t;
}

void OverlayTexts::SetProvider(std::function<OverlayTexts()> provider) {
    // Registered resets survive ResetAll, so the static limits this to one registration however
    // often a provider is set.
    static const bool registered = [] {
        FrameLoop::RegisterReset([] { OverlayTexts::Reset(); });
        return true;
    }();
    (void)registered;
    Provider() = std::move(provider);
}

std::string OverlayTexts::Format(std::string text, const std::string& value) {
    // Only the first slot is replaced: "Close in {0} s" with "5" gives "Close in 5 s". A text
    // without a slot comes back unchanged.
    if (const auto slot = text.find("{0}"); slot != std::string::npos) {
        text.replace(slot, 3, value);
    }
    return text;
}

void OverlayTexts::Reset() {
    Provider() = nullptr;
}

} // namespace Engine
