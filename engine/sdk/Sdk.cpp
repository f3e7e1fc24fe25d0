#include "Sdk.h"

#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/AppEventsBackend.h"
#include "engine/sdk/AttributionBackend.h"
#include "engine/sdk/ConsentDialog.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/sdk/ServicesKit.h"
#include "engine/sdk/Vibrator.h"

namespace Engine {
namespace {
SdkProfile& Current() {
    static SdkProfile profile;
    return profile;
}
SdkProfile& Default() {
    static SdkProfile profile;
    return profile;
}
bool& InteractiveFlag() {
    static bool interactive = false;
    return interactive;
}
} // namespace

const SdkProfile& Sdk::Profile() {
    return Current();
}
void Sdk::SetProfile(const SdkProfile& profile) {
    Current() = profile;
}
const SdkProfile& Sdk::DefaultProfile() {
    return Default();
}
// Leaves the current profile as it is; the new default takes effect at the next Reset.
void Sdk::SetDefaultProfile(const SdkProfile& profile) {
    Default() = profile;
}
bool Sdk::Interactive() {
    return InteractiveFlag();
}
void Sdk::SetInteractive(bool interactive) {
    InteractiveFlag() = interactive;
}
void Sdk::Reset() {
    Current() = Default();
    InteractiveFlag() = false;
    ServicesKit::Reset();
    AdsMediation::Reset();
    ConsentDialog::Reset();
    AttributionBackend::Reset();
    AppEventsBackend::Reset();
    Vibrator::Reset();
    LocalNotifications::Reset();
}

} // namespace Engine
