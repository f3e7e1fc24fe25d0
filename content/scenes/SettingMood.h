#pragma once
// On a stage's setting prefab: when the setting appears, the main camera's clear colour, the
// ambient light and every light of the scene take the setting's colours (and the rim light, where
// the setting has one of its own).
//
//   auto& mood = root.AddComponent<SettingMood>();
//   mood.sky = Color::Hex(0xE6F6E0); mood.ambient = ...; mood.sun = ...;

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <optional>

namespace Velmora::Content::Scenes {

class SettingMood : public Engine::Component {
public:
    Engine::Color sky = Engine::Color::Hex(0xF6E7F0);
    Engine::Color ambient = Engine::Color::Hex(0xA99CC8);
    Engine::Color sun = Engine::Color::Hex(0xFFF6EC);
    std::optional<Engine::Color> rim; // none: the scene's rim light stays

    void Awake() override;
};

} // namespace Velmora::Content::Scenes
