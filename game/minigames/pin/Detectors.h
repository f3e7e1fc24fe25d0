#pragma once
// The trigger volumes the pin characters carry, each handing what it notices to a callback:
//
//   AnyDetector    every collider that enters (the bodyguard's body, the gunman's feet)
//   PinDetector    a pin (tagged "Pin") leaving the volume, with the point of the pin closest to
//                  the detector: "the pin near me was pulled, and it was over there"
//   VipDetector    the VIP (tagged "Vip", carrying a VIP) entering the volume
//
// Each needs a trigger collider on its own object (a child of the character's body).

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/ContactHandlers.h"

#include <functional>

namespace Velmora::Game::Pin {

class VIP;

class AnyDetector : public Engine::Component, public Engine::ITriggerHandler {
public:
    void SetCallback(std::function<void(Engine::Collider&)> callback) { callback_ = std::move(callback); }
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    std::function<void(Engine::Collider&)> callback_;
};

class PinDetector : public Engine::Component, public Engine::ITriggerHandler {
public:
    void SetCallback(std::function<void(Engine::Vector3)> callback) { callback_ = std::move(callback); }
    void OnTriggerExit(Engine::Collider& other) override;

private:
    std::function<void(Engine::Vector3)> callback_;
};

class VipDetector : public Engine::Component, public Engine::ITriggerHandler {
public:
    void SetCallback(std::function<void(VIP&)> callback) { callback_ = std::move(callback); }
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    std::function<void(VIP&)> callback_;
};

} // namespace Velmora::Game::Pin
