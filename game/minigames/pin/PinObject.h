#pragma once
// Everything in the pin puzzle that can take part in an encounter: the VIP, the bodyguard, the
// knife and gun enemies and the spikes. The scene resolves encounters by these types (see
// PinScene::UpdateGame); the characters only queue them (BattleQueue).
//
// An IPinObject is a component, so it is held by Ref<IPinObject> and reads as null once gone.

#include "engine/core/Component.h"

#include <cstdint>

namespace Engine {
class Collider;
}

namespace Velmora::Game::Pin {

enum class ObjectType : std::int32_t {
    None = 0,
    Vip = 1,
    Bodyguard = 2,
    EnemyKnife = 3,
    EnemyGun = 4,
    Thorn = 5
};

class IPinObject : public Engine::Component {
public:
    [[nodiscard]] virtual ObjectType GetObjectType() const = 0;
    virtual void Pause() = 0;
};

// The IPinObject a collider belongs to: on the collider's object, else on its body's object.
[[nodiscard]] IPinObject* PinObjectOf(const Engine::Collider& collider);

} // namespace Velmora::Game::Pin
