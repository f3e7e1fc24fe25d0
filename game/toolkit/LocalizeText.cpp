/*
 * Both components write their text at most once: whichever of Awake and Start first finds a
 * non-empty key does the lookup, and applied_ turns later calls into no-ops.
 */
#include "LocalizeText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/WorldLabel.h"
#include "game/toolkit/LocalizeTextMaster.h"

namespace Velmora {

void LocalizeUiText::Apply() {
    if (applied_ || key.empty())
        return;
    applied_ = true;
    if (auto* label = gameObject().GetComponent<Engine::Label>())
        label->SetText(LocalizeTextMaster::Get(key));
}

void LocalizeWorldText::Apply() {
    if (applied_ || key.empty())
        return;
    applied_ = true;
    if (auto* label = gameObject().GetComponent<Engine::WorldLabel>())
        label->SetText(LocalizeTextMaster::Get(key));
}

} // namespace Velmora
