#include "Sdk.h"

namespace Engine {
namespace {
SdkProfile& Current() {
    static SdkProfile profile;
    return profile;
}
} // namespace

const SdkProfile& Sdk::Profile() {
    return Current();
}
void Sdk::SetProfile(const SdkProfile& profile) {
    Current() = profile;
}
void Sdk::Reset() {
    Current() = SdkProfile{};
}

} // namespace Engine
