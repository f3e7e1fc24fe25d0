#pragma once
// ProceduralSprites: the interface's and the effects' pictures, drawn by code at start-up
// instead of shipped as image files. Every picture is anti-aliased; the ones meant to be tinted
// (shapes, icons, the particle) are white on transparent, so an image's colour shows as is.
// The coin and the gift box are coloured.
//
//   SpritePtr button = ProceduralSprites::RoundedRect(64, 64, 24);  // a fresh, uncached sprite
//   SpritePtr heart = Sprites::Get("Heart");                        // the cached default
//
// Default names (Sprites::Get generates and caches them on first use):
//   RoundedRect (64 x 64, corner 24, nine-slice 24), Circle, Ring, SoftParticle, Heart, Star,
//   Coin, GaugeFrame and GaugeFill (96 x 48 pills, nine-slice 24), Arrow (pointing right),
//   Check, Cross, Lock, GiftBox, IconHome (also IconRoom), IconSkip (fast-forward), IconPlay,
//   IconVideo, IconGear, IconShop. Square pictures are 128 x 128 unless named otherwise
//   (SoftParticle is 64 x 64).

#include "engine/render/Sprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ProceduralSprites {
public:
    // A rounded rectangle with its nine-slice border set to the corner radius, so it stretches
    // to any button without bending its corners.
    [[nodiscard]] static SpritePtr RoundedRect(int width, int height, float radius,
                                               std::string name = "RoundedRect");
    // The outline of a rounded rectangle of `thickness` pixels, nine-slice like RoundedRect.
    [[nodiscard]] static SpritePtr RoundedFrame(int width, int height, float radius, float thickness,
                                                std::string name = "RoundedFrame");
    [[nodiscard]] static SpritePtr Circle(int size = 128);
    [[nodiscard]] static SpritePtr Ring(int size = 128, float thickness = 12.0f);
    // Alpha falls smoothly from 1 at the centre to 0 at the edge.
    [[nodiscard]] static SpritePtr SoftParticle(int size = 64);
    [[nodiscard]] static SpritePtr Heart(int size = 128);
    [[nodiscard]] static SpritePtr Star(int size = 128);
    [[nodiscard]] static SpritePtr Coin(int size = 128);
    [[nodiscard]] static SpritePtr Arrow(int size = 128);
    [[nodiscard]] static SpritePtr Check(int size = 128);
    [[nodiscard]] static SpritePtr Cross(int size = 128);
    [[nodiscard]] static SpritePtr Lock(int size = 128);
    [[nodiscard]] static SpritePtr GiftBox(int size = 128);
    [[nodiscard]] static SpritePtr IconHome(int size = 128);
    [[nodiscard]] static SpritePtr IconSkip(int size = 128);
    [[nodiscard]] static SpritePtr IconPlay(int size = 128);
    [[nodiscard]] static SpritePtr IconVideo(int size = 128);
    [[nodiscard]] static SpritePtr IconGear(int size = 128);
    [[nodiscard]] static SpritePtr IconShop(int size = 128);

    // The default picture of that name, freshly drawn; nullptr for a name it does not know.
    [[nodiscard]] static SpritePtr Generate(std::string_view name);
    [[nodiscard]] static std::vector<std::string> Names();
};

} // namespace Engine
