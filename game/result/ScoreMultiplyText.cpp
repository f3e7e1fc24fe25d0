/*
 * Reads the remote maximum again on each enable: a maximum of 5 with reduceNum 2 gives "x3".
 */
#include "ScoreMultiplyText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/services/RemoteConfigManager.h"

#include <string>

void ScoreMultiplyText::OnEnable() {
    if (auto* label = GetComponent<Engine::Label>()) {
        label->SetText("x" +
                       std::to_string(Velmora::RemoteConfigManager::result_multiplier_max() - reduceNum));
    }
}
