#pragma once
// Named shader values (colours, floats, textures) as materials and property blocks hold them.
// Names follow the shader convention with a leading underscore: "_Color" (base colour),
// "_EmissionColor" (added light), "_MainTex" (main texture). Other names are kept and can be
// read back, so game code may store values for effects the renderer does not draw.

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

namespace ShaderProperty {
inline constexpr const char* Color = "_Color";
inline constexpr const char* EmissionColor = "_EmissionColor";
inline constexpr const char* MainTex = "_MainTex";
// The glass-line shader's band (MaterialShader::GlassLine): "_LineY" is where the band sits as a
// fraction from "_LineYMin" to "_LineYMax", both heights in the mesh's own (object) space, and
// "_LineWidth" its thickness in the same units.
inline constexpr const char* LineY = "_LineY";
inline constexpr const char* LineYMin = "_LineYMin";
inline constexpr const char* LineYMax = "_LineYMax";
inline constexpr const char* LineWidth = "_LineWidth";
inline constexpr const char* LineColor = "_LineColor";
} // namespace ShaderProperty

class ShaderProperties {
public:
    void SetColor(std::string_view name, const Color& value) { Put(colors_, name, value); }
    void SetFloat(std::string_view name, float value) { Put(floats_, name, value); }
    // A null texture is stored as set (it overrides a material's texture with none).
    void SetTexture(std::string_view name, TexturePtr value) { Put(textures_, name, std::move(value)); }

    [[nodiscard]] std::optional<Color> FindColor(std::string_view name) const { return Find(colors_, name); }
    [[nodiscard]] std::optional<float> FindFloat(std::string_view name) const { return Find(floats_, name); }
    [[nodiscard]] std::optional<TexturePtr> FindTexture(std::string_view name) const {
        return Find(textures_, name);
    }
    [[nodiscard]] bool Empty() const { return colors_.empty() && floats_.empty() && textures_.empty(); }
    void Clear() {
        colors_.clear();
        floats_.clear();
        textures_.clear();
    }

private:
    // Few entries per material: a flat list beats a map.
    template <class T> using List = std::vector<std::pair<std::string, T>>;
    template <class T> static void Put(List<T>& list, std::string_view name, T value) {
        for (auto& [key, v] : list) {
            if (key == name) {
                v = std::move(value);
                return;
            }
        }
        list.emplace_back(std::string(name), std::move(value));
    }
    template <class T> static std::optional<T> Find(const List<T>& list, std::string_view name) {
        for (const auto& [key, v] : list) {
            if (key == name) {
                return v;
            }
        }
        return std::nullopt;
    }

    List<Color> colors_;
    List<float> floats_;
    List<TexturePtr> textures_;
};

} // namespace Engine
