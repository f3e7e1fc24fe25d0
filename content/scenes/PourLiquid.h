#pragma once
// How the poured liquid looks: a smooth body filling the glass up to the particles' level, its
// top tipped a little by their mean sideways speed (a gentle slosh), and the falling stream as a
// tapered ribbon along the path the liquid takes out of the bottle's mouth. The particles stay
// in view only where they fly free (drops and splashes); the body and the ribbon cover the rest.
//
//   auto& liquid = glass.AddComponent<PourLiquid>();
//   liquid.solver = solver; liquid.emitter = mouthEmitter; liquid.body = ...; liquid.stream = ...;
//
// Both meshes are rebuilt each frame after the simulation has stepped; the body lives in the
// glass's space, the ribbon in world space.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/fluid/FluidEmitter.h"
#include "engine/particles/fluid/FluidSolver.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

namespace Velmora::Content::Scenes {

class PourLiquid : public Engine::Component {
public:
    // Content.
    Engine::Ref<Engine::FluidSolver> solver;
    Engine::Ref<Engine::FluidEmitter> emitter;
    Engine::Ref<Engine::MeshRenderer> body;   // a child of the glass, at its origin
    Engine::Ref<Engine::MeshRenderer> stream; // at the world origin, unrotated
    float innerHalfWidth = 0.1f;              // the glass's inside, in its local units
    float bottom = 0.0f;                      // local height of the inside's floor
    float rim = 0.3f;                         // local height of the rim
    float pourSpeed = 2.0f;                   // the stream's speed as it leaves the mouth

    // World height of the shown surface at the glass's centre; below the floor when empty.
    [[nodiscard]] float SurfaceY() const;

    void Awake() override;
    void LateUpdate() override;

private:
    void UpdateBody(float level, float slope);
    void UpdateStream(float surfaceY);

    std::shared_ptr<Engine::Mesh> bodyMesh_;
    std::shared_ptr<Engine::Mesh> streamMesh_;
    float level_ = -1.0f; // local, smoothed; below `bottom` when empty
    float slope_ = 0.0f;  // rise per unit of x, smoothed
};

} // namespace Velmora::Content::Scenes
