#pragma once
// A material: how a surface is shaded, shared by every renderer that uses it. Editing a shared
// material changes all of them; to change one renderer only, give it a MaterialPropertyBlock or
// ask the renderer for its own copy (Renderer::GetMaterial).
//
//   auto skin = Material::Make("Skin", Color::Hex(0xFFD9C7));
//   skin->SetColor("_EmissionColor", Color::Hex(0x331111));
//   skin->SetTexture("_MainTex", faceTexture);
//
// Shading: Lit surfaces get the scene's directional light, ambient light and a soft rim
// (RenderSettings); Unlit surfaces show their colour as is. Transparent and Additive surfaces
// are drawn after the opaque ones, back to front, without writing depth.
//
// The GlassLine shader shades like Standard and also paints a horizontal band in object space,
// from the "_Line..." properties (ShaderProperty), e.g. the fill mark on a glass:
//   glass->shader = MaterialShader::GlassLine;
//   block.SetFloat("_LineY", 0.6f); block.SetColor("_LineColor", red); renderer.SetPropertyBlock(block);
// Renderers of such a material are drawn one by one (their bands differ), so keep them few.

#include "engine/render/ShaderProperties.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

enum class MaterialShading { Lit, Unlit };
enum class BlendMode { Opaque, Transparent, Additive };
enum class MaterialShader { Standard, GlassLine };

class Material {
public:
    explicit Material(std::string name = "Material", const Color& color = Color::White);
    // A copy has a new Id (it is a different material for batching).
    Material(const Material& other);
    Material& operator=(const Material& other);

    [[nodiscard]] static std::shared_ptr<Material> Make(std::string name, const Color& color = Color::White);

    std::string name;
    MaterialShading shading = MaterialShading::Lit;
    BlendMode blend = BlendMode::Opaque;
    // Draws back faces too (leaves, ribbons, single quads seen from behind).
    bool doubleSided = false;
    MaterialShader shader = MaterialShader::Standard;

    // "_Color"; white when unset.
    [[nodiscard]] Color GetColor() const { return GetColor(ShaderProperty::Color); }
    void SetColor(const Color& color) { SetColor(ShaderProperty::Color, color); }
    // "_MainTex"; null when unset.
    [[nodiscard]] TexturePtr MainTexture() const { return GetTexture(ShaderProperty::MainTex); }
    void SetMainTexture(TexturePtr texture) { SetTexture(ShaderProperty::MainTex, std::move(texture)); }

    void SetColor(std::string_view name, const Color& value) { properties_.SetColor(name, value); }
    void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
    void SetTexture(std::string_view name, TexturePtr value) {
        properties_.SetTexture(name, std::move(value));
    }
    // Unset names read as white for "_Color", clear (no light) for other colours, 0 and null.
    [[nodiscard]] Color GetColor(std::string_view name) const;
    [[nodiscard]] float GetFloat(std::string_view name) const {
        return properties_.FindFloat(name).value_or(0);
    }
    [[nodiscard]] TexturePtr GetTexture(std::string_view name) const {
        return properties_.FindTexture(name).value_or(nullptr);
    }
    [[nodiscard]] const ShaderProperties& Properties() const { return properties_; }
    [[nodiscard]] bool IsTransparent() const { return blend != BlendMode::Opaque; }

    // Unique for the life of the process; render lists batch on it.
    [[nodiscard]] std::uint64_t Id() const { return id_; }

private:
    ShaderProperties properties_;
    std::uint64_t id_;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace Engine
