/*
 * Creates and copies materials and reads their colours, with a default for names that are not set.
 * Each constructed material, copies included, takes a fresh id.
 */
#include "Material.h"

namespace Engine {

namespace {
// Counts up from 1, so 0 is never given out.
std::uint64_t NextMaterialId() {
    static std::uint64_t next = 0;
    return ++next;
}
} // namespace

Material::Material(std::string name_, const Color& color) : name(std::move(name_)), id_(NextMaterialId()) {
    SetColor(color);
}

Material::Material(const Material& other)
    : name(other.name), shading(other.shading), blend(other.blend), doubleSided(other.doubleSided),
      shader(other.shader), properties_(other.properties_), id_(NextMaterialId()) {}

// Keeps this material's own id, since it stays the same object for batching and only its contents
// change.
Material& Material::operator=(const Material& other) {
    if (this != &other) {
        name = other.name;
        shading = other.shading;
        blend = other.blend;
        doubleSided = other.doubleSided;
        shader = other.shader;
        properties_ = other.properties_;
    }
    return *this;
}

MaterialPtr Material::Make(std::string name, const Color& color) {
    return std::make_shared<Material>(std::move(name), color);
}

Color Material::GetColor(std::string_view name) const {
    if (auto found = properties_.FindColor(name)) {
        return *found;
    }
    // Only an unset base colour reads as white.
    return name == ShaderProperty::Color ? Color::White : Color::Clear;
}

} // namespace Engine
