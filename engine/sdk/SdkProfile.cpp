/*
 * Converts a profile to and from JSON through one table that pairs each key with a pointer to its
 * member. FromJson looks every incoming key up there and checks the value against the member's
 * type; ToJson walks the same table, so the two agree on the keys.
 */
#include "SdkProfile.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {
namespace {

// The alternative held by `member` also decides which JSON type is accepted: a number for double,
// true or false for bool.
struct Field {
    std::string_view key;
    std::variant<double SdkProfile::*, bool SdkProfile::*> member;
};

// A new SdkProfile member needs a row here; without one FromJson rejects its key and ToJson leaves
// it out.
constexpr std::array Fields{
    Field{"services_init_delay", &SdkProfile::servicesInitDelay},
    Field{"ads_init_delay", &SdkProfile::adsInitDelay},
    Field{"interstitial_ready", &SdkProfile::interstitialReady},
    Field{"rewarded_ready", &SdkProfile::rewardedReady},
    Field{"rewarded_watched", &SdkProfile::rewardedWatched},
    Field{"consent_applies", &SdkProfile::consentApplies},
    Field{"analytics_consent", &SdkProfile::analyticsConsent},
    Field{"interstitial_interval", &SdkProfile::interstitialInterval},
    Field{"interstitial_after_rewarded", &SdkProfile::interstitialAfterRewarded},
};

[[noreturn]] void Fail(std::string_view key, std::string_view problem) {
    throw std::invalid_argument("sdk profile: \"" + std::string(key) + "\" " + std::string(problem));
}

} // namespace

SdkProfile SdkProfile::FromJson(const nlohmann::json& object, const SdkProfile& base) {
    if (!object.is_object()) {
        throw std::invalid_argument(std::string("sdk profile: expected an object, got ") +
                                    object.type_name());
    }
    // Works on a copy, so a throw halfway leaves `base` untouched. {"ads_init_delay": 2} changes
    // adsInitDelay to 2.0 and keeps the rest; an empty object returns `base` unchanged.
    SdkProfile profile = base;
    for (const auto& [key, value] : object.items()) {
        const Field* field = nullptr;
        for (const Field& candidate : Fields) {
            if (candidate.key == key) {
                field = &candidate;
            }
        }
        if (field == nullptr) {
            Fail(key, "is not a profile setting");
        }
        // get_if gives null when the row holds a bool member, which leads to the else branch.
        if (const auto* number = std::get_if<double SdkProfile::*>(&field->member)) {
            if (!value.is_number()) {
                Fail(key, std::string("must be a number of seconds, got ") + value.type_name());
            }
            double seconds = value.get<double>();
            // Zero is allowed: Unpaced uses it for both interstitial windows.
            if (seconds < 0) {
                Fail(key, "must not be negative");
            }
            // `number` points to a member pointer: the second star dereferences it, and `.*`
            // applies the result to the profile.
            profile.** number = seconds;
        } else {
            if (!value.is_boolean()) {
                Fail(key, std::string("must be true or false, got ") + value.type_name());
            }
            profile.*std::get<bool SdkProfile::*>(field->member) = value.get<bool>();
        }
    }
    return profile;
}

SdkProfile SdkProfile::FromJson(const nlohmann::json& object) {
    return FromJson(object, SdkProfile{});
}

SdkProfile SdkProfile::Unpaced() {
    SdkProfile profile;
    profile.interstitialInterval = 0.0;
    profile.interstitialAfterRewarded = 0.0;
    return profile;
}

nlohmann::json SdkProfile::ToJson() const {
    nlohmann::json object = nlohmann::json::object();
    for (const Field& field : Fields) {
        // The generic lambda is instantiated for both member types, so doubles are stored as JSON
        // numbers and bools as JSON booleans.
        std::visit([&](auto member) { object[std::string(field.key)] = this->*member; }, field.member);
    }
    return object;
}

} // namespace Engine
