#pragma once
// The root of a stage template: its bodyguard and VIP, the corners the camera must show, the
// parts of the bonus and the normal variant, and (after Setup) every pin, knife enemy and coin
// below it.
//
//   stage.Setup([this](Pin& pin) { OnPinClick(pin); });
//   stage.ToggleIsBonus(isBonus);

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/minigames/pin/Bodyguard.h"
#include "game/minigames/pin/Pin.h"
#include "game/minigames/pin/StageObjects.h"
#include "game/minigames/pin/VIP.h"

#include <functional>
#include <vector>

namespace Velmora::Game::Pin {

class Stage : public Engine::Component {
public:
    // Content.
    Engine::Ref<Bodyguard> m_Bodyguard;
    Engine::Ref<VIP> m_VIP;
    Engine::Ref<Engine::Transform> m_MinPos;
    Engine::Ref<Engine::Transform> m_MaxPos;
    Engine::Ref<Engine::GameObject> bonusVariant; // may be empty: no bonus version
    Engine::Ref<Engine::GameObject> normalVariant;

    // Filled by Setup.
    std::vector<Engine::Ref<Coin>> m_Coins;
    std::vector<Engine::Ref<IPinObject>> m_Enemies; // the knife enemies
    std::vector<Engine::Ref<Pin>> m_Pins;

    void Setup(const std::function<void(Pin&)>& onPinClick);
    void ToggleIsBonus(bool isBonus);
    [[nodiscard]] bool HasBonusVariant() const { return static_cast<bool>(bonusVariant); }

    [[nodiscard]] Bodyguard* GetBodyguard() const { return m_Bodyguard.Get(); }
    [[nodiscard]] VIP* GetVIP() const { return m_VIP.Get(); }
    [[nodiscard]] Engine::Vector3 GetMinPos() const;
    [[nodiscard]] Engine::Vector3 GetMaxPos() const;
    [[nodiscard]] const std::vector<Engine::Ref<IPinObject>>& GetEnemies() const { return m_Enemies; }
    [[nodiscard]] const std::vector<Engine::Ref<Coin>>& GetCoins() const { return m_Coins; }
};

} // namespace Velmora::Game::Pin
