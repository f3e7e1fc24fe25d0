/*
 * Keeps one shared table of 32 layer names, filled with the built-in names on first use, and
 * answers lookups between name, slot number and bit mask from it.
 */
#include "Layers.h"

#include <array>
#include <stdexcept>

namespace Engine {
namespace {
std::array<std::string, Layers::Count> BuiltIn() {
    std::array<std::string, Layers::Count> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = BuiltIn();
    return names;
}
} // namespace

void Layers::Define(int layer, std::string name) {
    if (layer < 8 || layer >= Count) {
        throw std::invalid_argument("layer " + std::to_string(layer) +
                                    " cannot be named (user layers are 8 to 31)");
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty text, so without this check an empty name would match slot 3.
    if (name.empty()) {
        return -1;
    }
    auto& names = Names();
    // The lowest slot wins when two slots share a name.
    for (int i = 0; i < Count; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) {
        return {};
    }
    return Names()[static_cast<std::size_t>(layer)];
}

unsigned Layers::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // Layer n sets bit n: Default and UI give 1 + 32 = 33.
            mask |= 1u << static_cast<unsigned>(layer);
        }
    }
    return mask;
}

void Layers::Reset() {
    Names() = BuiltIn();
}

} // namespace Engine
