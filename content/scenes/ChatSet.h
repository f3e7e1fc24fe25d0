#pragma once
// The chat scene's pieces: the wallpapers behind the phone app (3D motifs floating in front of
// the scene camera, one per stage: "ChatWallpaper_<name>", named by data/ChatStageMaster.json)
// and the two message templates of the list ("ChatBalloon_Boy", "ChatBalloon_Girl").

#include "engine/math/Math.h"

namespace Velmora::Content::Scenes::ChatSet {

inline constexpr Engine::Vector3 CameraPosition{0.0f, 0.0f, -10.0f};
inline constexpr float CameraFov = 40.0f;
inline constexpr const char* BoyBalloon = "ChatBalloon_Boy";
inline constexpr const char* GirlBalloon = "ChatBalloon_Girl";
// Width of a message row in the list, in canvas units.
inline constexpr float RowWidth = 960.0f;

// Idempotent.
void RegisterPrefabs();

} // namespace Velmora::Content::Scenes::ChatSet
