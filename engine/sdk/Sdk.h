#pragma once
// Shared state of the stand-in SDKs. For now: the profile they all follow.

#include "engine/sdk/SdkProfile.h"

namespace Engine {

class Sdk {
public:
    [[nodiscard]] static const SdkProfile& Profile();
    static void SetProfile(const SdkProfile& profile);

    // Back to the default profile.
    static void Reset();
};

} // namespace Engine
