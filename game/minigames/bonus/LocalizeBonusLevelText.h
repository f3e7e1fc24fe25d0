#pragma once
// The localized title of a bonus level, with a shine sweeping over its letters.
//
//   // On the label's object: an Engine::Label and an Engine::Mask, so children show only through
//   // the letters; the shine is a child Engine::Image that the content animates across.
//   auto& text = title.AddComponent<Velmora::Bonus::Scripts::LocalizeBonusLevelText>();
//   text.key = "BONUS_LEVEL";   // inside the scene builder's World::BuildScope, before Awake
//   text.slashEffect = shine;
//
// Glyphs the label's font lacks are drawn by a fallback sub-mesh child of the label, which the
// label's mask does not cover. So the first time such a sub-mesh shows up, the shine moves over
// to it: the sub-mesh gets a mask of its own and a copy of the shine that follows the original's
// world position every frame, and the label's mask and the original shine are switched off. The
// copy is a child of the sub-mesh, so it goes when the label drops the sub-mesh.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Subscription.h"
#include "engine/ui/Image.h"

#include <string>

namespace Velmora::Bonus::Scripts {

class LocalizeBonusLevelText : public Engine::Component {
public:
    std::string key;
    Engine::Ref<Engine::Image> slashEffect;

    void Awake() override;
    // A component added outside a build scope gets its key after Awake: the text follows here.
    void Start() override { Apply(); }
    void LateUpdate() override;

    // The shine drawn over the fallback glyphs; null until a sub-mesh has appeared.
    [[nodiscard]] Engine::Image* SubMeshSlashEffect() const { return copy_.Get(); }

private:
    void Apply();
    void OnChildCountChanged();
    void MoveShineTo(Engine::GameObject& subMesh);

    bool applied_ = false;
    bool moved_ = false;
    Engine::Subscription watch_;
    Engine::Ref<Engine::Image> copy_;
};

} // namespace Velmora::Bonus::Scripts
