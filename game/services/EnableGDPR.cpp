/*
 * Sets an object's visibility by the consent rules.
 */
#include "EnableGDPR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/ConsentDialog.h"

namespace Velmora {

void EnableGDPR::Awake() {
    // The object may be destroyed before the callback runs; the reference is checked then, where a
    // raw pointer would dangle.
    Engine::Ref<Engine::GameObject> self = gameObject();
    Engine::AdsMediation::WhenInitialized([self] {
        if (auto* object = self.Get()) {
            object->SetActive(Engine::ConsentDialog::ConsentRulesApply());
        }
    });
}

} // namespace Velmora
