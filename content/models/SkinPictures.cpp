#include "SkinPictures.h"

#include "content/models/SkinPicturesCanvas.h"
#include "content/models/SkinPicturesPortrait.h"
#include "engine/render/Texture.h"
#include "engine/render/sprites/Sprites.h"
#include "game/room/SkinMaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Velmora::Content::Models {
namespace {

using namespace Pictures;
using Engine::Color;
using Engine::Vector2;

// ---- The icon and the gauge ---------------------------------------------------------------
// A sparkle of four points.
float Sparkle(Vector2 p, Vector2 c, float r) {
    const float k = r * 0.28f;
    const std::array<Vector2, 8> star{c + Vector2{0, r},  c + Vector2{k, k},  c + Vector2{r, 0},
                                      c + Vector2{k, -k}, c + Vector2{0, -r}, c + Vector2{-k, -k},
                                      c + Vector2{-r, 0}, c + Vector2{-k, k}};
    return Polygon(p, star);
}

// The portrait drawn once, laid into both pictures (each clips it its own way).
struct Portrait {
    explicit Portrait(const SkinLook& look, int size) : layer(size) {
        for (const Shape& shape : PortraitShapes(look)) {
            layer.Paint(shape.color, shape.box, shape.sdf);
        }
    }
    Canvas layer;
};

const Box Whole{{0, 0}, {DesignSize, DesignSize}};

Engine::SpritePtr IconFrom(const SkinLook& look, const Portrait& portrait, std::string name) {
    Canvas canvas(portrait.layer.Size());
    constexpr Vector2 c{64, 64};
    // A pastel disc from the outfit colour (from the hair when the outfit is nearly white).
    Color disc = Lighter(look.character.top, 0.55f);
    if (Luminance(disc) > 0.93f) {
        disc = Lighter(look.character.hair, 0.65f);
    }
    // A thin darker edge just outside the white ring, so the badge holds on a white panel.
    canvas.Paint(Darker(disc, 0.28f), Whole, [c](Vector2 p) { return Outline(Circle(p, c, 61), 2.5f); });
    canvas.Paint(disc, Whole, [c](Vector2 p) { return Circle(p, c, 58); });
    canvas.Paint(Color::White.WithAlpha(0.28f), {{6, 66}, {122, 122}}, [c](Vector2 p) {
        return Intersect(Circle(p, c, 58), Circle(p, {64, 118}, 50));
    });
    canvas.Paint(Color::White.WithAlpha(0.85f), Around({20, 92}, 6), [](Vector2 p) {
        return Sparkle(p, {20, 92}, 5.5f);
    });
    canvas.Paint(Color::White.WithAlpha(0.7f), Around({106, 46}, 5), [](Vector2 p) {
        return Sparkle(p, {106, 46}, 4);
    });
    canvas.Composite(portrait.layer, Whole, [c](Vector2 p) { return Circle(p, c, 58); });
    canvas.Paint(Color::White, Whole, [c](Vector2 p) { return Outline(Circle(p, c, 59.8f), 3.2f); });
    return Engine::Sprite::Make(name, canvas.ToTexture(name));
}

Engine::SpritePtr GaugeFrom(const Portrait& portrait, std::string name) {
    Canvas canvas(portrait.layer.Size());
    // The bust stands on a flat cut a little above the bottom edge, leaving room for the outline.
    constexpr float Cut = 7.0f;
    constexpr float OutlineWidth = 4.0f;
    const std::vector<float> distance = portrait.layer.DistanceOutside(Cut, OutlineWidth + 2.0f);
    // A white sticker outline with a soft rim, and a faint line just outside the portrait that
    // keeps white clothes and bows apart from the outline.
    canvas.PaintAround(distance, {{Color::Hex(0x5A4660, 0.22f), OutlineWidth + 1.2f},
                                  {Color::White, OutlineWidth},
                                  {Color::Hex(0x5A4660, 0.2f), 0.9f}});
    canvas.Composite(portrait.layer, Whole, [](Vector2 p) { return Above(p, Cut); });
    return Engine::Sprite::Make(name, canvas.ToTexture(name));
}

} // namespace

Engine::SpritePtr DrawSkinIcon(const SkinLook& look, std::string name, int size) {
    return IconFrom(look, Portrait(look, size), std::move(name));
}

Engine::SpritePtr DrawSkinGauge(const SkinLook& look, std::string name, int size) {
    return GaugeFrom(Portrait(look, size), std::move(name));
}

void RegisterSkinPictures() {
    static_assert(SkinIconSize == SkinGaugeSize, "both pictures are laid out from one portrait");
    // Drawn on first use, once per process and skin: the pictures depend only on the looks, which
    // never change, and most runs show only a few of them. A reset of the sprite registry
    // (between tests, at a restart of the flow) only needs them registered again.
    struct Drawn {
        Engine::SpritePtr icon;
        Engine::SpritePtr gauge;
    };
    static std::map<std::string, Drawn, std::less<>> drawn;
    for (const SkinMaster& master : SkinMasterPack::Instance().masters) {
        for (const SkinData& skin : master.skins) {
            (void)LookOf(skin.name); // a skin without a look fails here, at start-up
            auto draw = [skin](bool icon) {
                auto it = drawn.find(skin.name);
                if (it == drawn.end()) {
                    const SkinLook& look = LookOf(skin.name);
                    const Portrait portrait(look, SkinIconSize);
                    it = drawn
                             .emplace(skin.name, Drawn{IconFrom(look, portrait, skin.icon),
                                                       GaugeFrom(portrait, skin.gaugeFill)})
                             .first;
                }
                return icon ? it->second.icon : it->second.gauge;
            };
            if (!skin.icon.empty()) {
                Engine::Sprites::RegisterDeferred(skin.icon, [draw] { return draw(true); });
            }
            if (!skin.gaugeFill.empty()) {
                Engine::Sprites::RegisterDeferred(skin.gaugeFill, [draw] { return draw(false); });
            }
        }
    }
}

} // namespace Velmora::Content::Models
