#pragma once
// The can that drops out of the vending machine. A press on a drink button calls DropDown once
// the buttons are active: the can takes the pressed drink's label and plays its one sequence,
// down into the tray, up along a curve and over into his hand; the sequence's end is the verdict.
//
//   can.meshRenderer = body; can.mainTexture_Blue = ...; // content
//   can.DropDown(Can::CanColor::Blue);
//
// The can is a child of the machine, whose origin is on the floor under the front panel with
// +Z out of the machine; every position below is local to that parent.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace Velmora::Game::Vendor {

class VendorScene;

class Can : public Engine::Component {
public:
    enum class CanColor { Blue = 0, Red = 1, Green = 2, Orange = 3 };

    static constexpr float DropPauseSeconds = 1.0f;
    static constexpr float DropSeconds = 1.0f;
    static constexpr Engine::Vector3 DropBy{0.0f, -0.4f, 0.0f};
    static constexpr Engine::Vector3 CurveThrough1{0.0f, 0.3f, 0.4f};
    static constexpr Engine::Vector3 CurveThrough2{0.0f, 0.7f, 0.9f};
    static constexpr float CurveSeconds = 0.7f;
    static constexpr float HandPauseSeconds = 0.2f;
    static constexpr Engine::Vector3 HandPosition{-0.35f, 0.89f, 1.16f};
    static constexpr Engine::Vector3 HandEuler{-11.0f, 86.0f, 60.0f};
    static constexpr float HandSeconds = 1.0f;
    static constexpr float HapticSeconds = 1.3f;

    // Content.
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    Engine::TexturePtr mainTexture_Blue;
    Engine::TexturePtr mainTexture_Red;
    Engine::TexturePtr mainTexture_Green;
    Engine::TexturePtr mainTexture_Orange;
    // Found on first use when empty.
    Engine::Ref<VendorScene> vendorScene;

    // Run time: the can has dropped.
    bool isActive = false;

    void DropDown(CanColor canColor);

private:
    [[nodiscard]] const Engine::TexturePtr& TextureOf(CanColor canColor) const;
};

} // namespace Velmora::Game::Vendor
