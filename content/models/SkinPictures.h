#pragma once
// The shop icon and gift-gauge picture of every skin, drawn in software from the skin's look.
//
//   Models::RegisterSkinPictures();             // from RegisterSkins(), once at start-up
//   Engine::Sprites::Get("SkinIcon_girl_03");   // a round portrait badge
//   Engine::Sprites::Get("SkinGauge_girl_03");  // the same portrait as a fill-up gauge picture
//
// Both pictures show the character's head and shoulders: hair colour and style, skin tone, outfit
// colour and accessory. The icon is a badge (the portrait on a pastel disc inside a white ring).
// The gauge picture is the bare portrait as a sticker (a white outline around its silhouette,
// transparent around it), because the result screen shows it twice: a dimmed copy as the empty
// gauge and a vertically filled copy on top, so the shape has to read on its own.

#include "content/models/SkinLooks.h"
#include "engine/render/Sprite.h"

#include <string>

namespace Velmora::Content::Models {

// Square pictures, in pixels.
inline constexpr int SkinIconSize = 256;
inline constexpr int SkinGaugeSize = 256;

// Registers the sprite named by every skin's `icon` and `gaugeFill` in both skin tables. Each
// picture is drawn on its first use, once per process, and registered again by later calls (after
// Sprites::Reset), so calling this more than once changes nothing. Throws Engine::ContentError for a skin
// without a look.
void RegisterSkinPictures();

// The two pictures of one look, freshly drawn and not registered.
[[nodiscard]] Engine::SpritePtr DrawSkinIcon(const SkinLook& look, std::string name, int size = SkinIconSize);
[[nodiscard]] Engine::SpritePtr DrawSkinGauge(const SkinLook& look, std::string name,
                                              int size = SkinGaugeSize);

} // namespace Velmora::Content::Models
