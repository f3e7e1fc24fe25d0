#pragma once
// The game's own sounds, all made in code (nothing recorded): the cues and the three music loops.
// RegisterSounds defines them with Engine::Audio; they are rendered at start-up in the window.
//
// Cues, for Engine::Audio::Play:
//   "tap"            a button (every Engine::Button click plays it)
//   "impact"         generic feedback: a haptic impact with nothing more specific in the frame
//   "coin_tick"      one step of the coin counter
//   "coins_fly"      the coins flying to the counter
//   "clear"          the level-clear stinger          "fail"       the game-over stinger
//   "heart_pop"      a heart or a happy reaction       "punch"      a slap or a hit
//   "kiss_whoosh"    the blown kiss leaves             "kiss_land"  ... and lands
//   "gift_open"      the gift box opens                "stage_up"   the relationship stage fanfare
//   "camera_whoosh"  the camera moves to another shot
//   "pin_pull", "pour", "honk", "drop", "beep", "buzz"   main actions of the other mini-games
//   "throw"          a fork or a can leaves the hand
// Music, for Engine::Audio::PlayMusic: "home" (the room), "play" (mini-games), "drama" (relation,
// gift).

namespace Velmora::Content::Sounds {

void RegisterSounds();

// Composed in Music.cpp.
void RegisterMusic();

} // namespace Velmora::Content::Sounds
