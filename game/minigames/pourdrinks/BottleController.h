#pragma once
// The bottle of the pouring view. Showing it slides it in (animator bool "IsIn"); Tilt() tips it
// over the glass ("IsTilt") and starts the flow once the tilt has played; Revert() stands it up
// and stops the flow at once; MoveOut() takes it away. The tilt animation is one of `anims`,
// chosen by the remote pour_drinks_modify (clamped), with its matching pour delay. The "pour"
// cue plays, again and again, for as long as the liquid flows.
//
//   bottle.Init(drink.fluidColor);  bottle.Tilt();  ...  bottle.Revert();

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/fluid/FluidEmitter.h"
#include "engine/particles/fluid/FluidParticleRenderer.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <optional>
#include <vector>

namespace Velmora::Game::PourDrinks {

class BottleController : public Engine::Component {
public:
    static constexpr float PourSpeed = 2.0f;
    static constexpr float TiltSeconds = 0.8333333f;
    static constexpr float FastTiltSeconds = 0.41666666f;
    static constexpr float PourCueSeconds = 1.0f;

    // Content.
    Engine::Ref<Engine::FluidEmitter> emitter;
    std::vector<std::shared_ptr<const Engine::AnimatorController>> anims;
    // The camera's fluid look: a copy takes the drink's "_CloudinessColor"; may be null.
    Engine::MaterialPtr fluidMaterial;

    // Run time.
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::FluidParticleRenderer> particleRenderer;
    std::optional<Engine::Tween> pourTween;

    [[nodiscard]] bool IsPouring() const { return emitter && emitter->emissionSpeed > 0.0f; }

    void Awake() override;
    void OnEnable() override;
    // Keeps the "pour" cue going while the liquid flows.
    void Update() override;
    void OnDisable() override;

    void Init(const Engine::Color& fluidColor);
    void Tilt();
    void Revert();
    void MoveOut();
    // Removes every particle this bottle poured.
    void KillAll();

private:
    void CancelPour();
    void SetSpeed(float speed);

    Engine::VoiceId pourVoice_{};
    float pourCueLeft_ = 0.0f; // seconds until the cue is started again
};

} // namespace Velmora::Game::PourDrinks
