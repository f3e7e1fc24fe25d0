/*
 * Gathers the interactive parts below a stage root into lists, switches between the two variants
 * and supplies the corners for the camera. Setup clears each list before filling it, so a repeated
 * call leaves no duplicates.
 */
#include "Stage.h"

#include "game/minigames/pin/EnemyKnife.h"

namespace Velmora::Game::Pin {

void Stage::Setup(const std::function<void(Pin&)>& onPinClick) {
    // Inactive parts count too: a variant shown later brings its pins along.
    m_Pins.clear();
    for (Pin* pin : gameObject().GetComponentsInChildren<Pin>(true)) {
        pin->Setup(onPinClick);
        m_Pins.emplace_back(*pin);
    }
    m_Enemies.clear();
    for (EnemyKnife* knife : gameObject().GetComponentsInChildren<EnemyKnife>(true)) {
        m_Enemies.emplace_back(*knife);
    }
    m_Coins.clear();
    for (Coin* coin : gameObject().GetComponentsInChildren<Coin>(true)) {
        m_Coins.emplace_back(*coin);
    }
}

void Stage::ToggleIsBonus(bool isBonus) {
    if (bonusVariant) {
        bonusVariant->SetActive(isBonus);
    }
    if (normalVariant) {
        normalVariant->SetActive(!isBonus);
    }
}

// Without a corner marker the root's own position stands in; if both are missing, the minimum and
// maximum are the same point.
Engine::Vector3 Stage::GetMinPos() const {
    return m_MinPos ? m_MinPos->Position() : transform().Position();
}

Engine::Vector3 Stage::GetMaxPos() const {
    return m_MaxPos ? m_MaxPos->Position() : transform().Position();
}

} // namespace Velmora::Game::Pin
