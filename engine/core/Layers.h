#pragma once
// Layers: 32 numbered slots with names. The built-in ones are fixed; game content names
// further layers from 8 up ("Player", "Dead", ...).

#include <string>
#include <string_view>

namespace Engine {

class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Count = 32;

    // Names a layer from 8 up; throws std::invalid_argument for a built-in slot or a bad index.
    static void Define(int layer, std::string name);
    // -1 when no layer has that name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    // Empty text for an unnamed layer.
    [[nodiscard]] static std::string LayerToName(int layer);
    // Bit mask of the named layers; unknown names are ignored.
    [[nodiscard]] static unsigned GetMask(std::initializer_list<std::string_view> names);

    static void Reset();
};

} // namespace Engine
