/*
 * Keeps a renderer's registration, material and property overrides, and computes a mesh's world
 * box. Enabling and disabling add it to and take it from the render system, which writes visible_
 * and order_ back. Colours resolve from the property block first, then the material, and animation
 * writes only to the block, so shared materials stay untouched.
 */
#include "Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

#include <cmath>

namespace Engine {

Renderer::~Renderer() {
    RenderSystem::Unregister(*this);
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

// SetSharedMaterial clears ownsMaterial_, so the next call here copies the newly assigned
// material.
Material& Renderer::GetMaterial() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : Material::Make("Default");
        material_->name += " (Instance)";
        ownsMaterial_ = true;
    }
    return *material_;
}

Color Renderer::ResolvedColor() const {
    if (auto c = block_.FindColor(ShaderProperty::Color)) {
        return *c;
    }
    return material_ ? material_->GetColor() : Color::White;
}

void Renderer::SetAnimatedFloat(std::string_view property, float value) {
    if (property == "alpha") {
        // Takes the colour in effect now and stores it whole in the block with the new alpha. From
        // then on the block's colour hides later changes to the material's.
        block_.SetColor(ShaderProperty::Color, ResolvedColor().WithAlpha(value));
    } else if (!property.empty() && property.front() == '_') {
        block_.SetFloat(property, value);
    }
}

void Renderer::SetAnimatedColor(std::string_view property, const Color& value) {
    if (property == "color") {
        block_.SetColor(ShaderProperty::Color, value);
    } else if (!property.empty() && property.front() == '_') {
        block_.SetColor(property, value);
    }
}

bool Renderer::IsVisible() const {
    (void)RenderSystem::LastFrame(); // brings visibility up to date headless
    return visible_;
}

void Renderer::OnEnable() {
    RenderSystem::Register(*this);
}

void Renderer::OnDisable() {
    RenderSystem::Unregister(*this);
    // Must be cleared here, because BuildFrame lowers the flag only for registered renderers.
    visible_ = false;
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform& t = transform();
    if (!mesh) {
        return {t.Position(), Vector3(0)};
    }
    // The box of a transformed box: each world axis gathers the absolute contributions of the
    // local extents (Arvo's method).
    const Matrix4 m = t.LocalToWorldMatrix();
    const Bounds& local = mesh->LocalBounds();
    const Vector3 center = Vector3(m * Vector4(local.center, 1.0f));
    Vector3 extents(0);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // A box with extents 1 turned 45 degrees about y gets 0.71 + 0.71 = 1.41 on x. Without
            // the absolute value, opposite signs could cancel to 0.
            extents[row] += std::abs(m[col][row]) * local.extents[col];
        }
    }
    return {center, extents};
}

} // namespace Engine
