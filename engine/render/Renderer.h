#pragma once
// Renderer: the part of an object that is drawn. A renderer holds a handle into the render
// system (it registers while active and enabled) and the material it is drawn with; the render
// system decides each frame what every camera sees.
//
//   auto& r = go.AddComponent<MeshRenderer>();
//   r.mesh = Meshes::Get(PrimitiveType::Sphere);
//   r.SetSharedMaterial(skin);                   // shared with other renderers
//   MaterialPropertyBlock block;                 // overrides for this renderer only
//   block.SetColor("_Color", Color::Hex(0xA8D8FF));
//   r.SetPropertyBlock(block);
//
// Switching a renderer off (SetEnabled(false)) or deactivating its object hides it. Animation
// clips reach it through IAnimatedProperties: "alpha", "color" (or "_Color") and any other
// "_Name" colour or float, written into the renderer's property block.

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <cstdint>

namespace Engine {

class Renderer : public Component, public IAnimatedProperties {
public:
    ~Renderer() override;

    // Draw order among transparent renderers: higher draws later (on top), before distance.
    int sortingOrder = 0;

    // The material shared with other renderers; a renderer without one is drawn with a plain
    // white lit material.
    [[nodiscard]] const MaterialPtr& SharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr material);
    // This renderer's own material: on first use a copy of the shared one replaces it, so edits
    // affect this renderer only (and it no longer batches with the others).
    [[nodiscard]] Material& GetMaterial();

    // Copies the block in; an empty block removes every override.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    // Copies the current overrides out.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    [[nodiscard]] const MaterialPropertyBlock& PropertyBlock() const { return block_; }

    // Whether any camera drew it in the last rendered frame (headless: whether a camera would
    // see it, worked out on demand once per frame).
    [[nodiscard]] bool IsVisible() const;
    // When it registered with the render system (the tie-break of every draw-order sort).
    [[nodiscard]] std::uint64_t RegistrationOrder() const { return order_; }

    // The world-space box that culling tests against.
    [[nodiscard]] virtual Bounds WorldBounds() const = 0;

    // The colour the renderer is drawn with: the block's "_Color" over the material's.
    [[nodiscard]] Color ResolvedColor() const;

    void SetAnimatedFloat(std::string_view property, float value) override;
    void SetAnimatedColor(std::string_view property, const Color& value) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct RenderSystemAccess;
    MaterialPtr material_;
    bool ownsMaterial_ = false;
    MaterialPropertyBlock block_;
    bool visible_ = false;
    std::uint64_t order_ = 0; // registration order, the tie-break of every sort
};

} // namespace Engine
