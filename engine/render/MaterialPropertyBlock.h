#pragma once
// Values that override a material's properties for one renderer only, without copying the
// material (so the renderer still batches with the others that share it).
//
//   MaterialPropertyBlock block;
//   renderer.GetPropertyBlock(block);
//   block.SetColor("_EmissionColor", bottleColor);
//   renderer.SetPropertyBlock(block);
//
// A renderer keeps a copy of the block it was given; edit and set it again to change it.

#include "engine/render/ShaderProperties.h"

namespace Engine {

class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const Color& value) { properties_.SetColor(name, value); }
    void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
    void SetTexture(std::string_view name, TexturePtr value) {
        properties_.SetTexture(name, std::move(value));
    }

    [[nodiscard]] std::optional<Color> FindColor(std::string_view name) const {
        return properties_.FindColor(name);
    }
    [[nodiscard]] std::optional<float> FindFloat(std::string_view name) const {
        return properties_.FindFloat(name);
    }
    [[nodiscard]] std::optional<TexturePtr> FindTexture(std::string_view name) const {
        return properties_.FindTexture(name);
    }
    [[nodiscard]] bool IsEmpty() const { return properties_.Empty(); }
    void Clear() { properties_.Clear(); }

private:
    ShaderProperties properties_;
};

} // namespace Engine
