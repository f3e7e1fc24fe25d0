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
// Main actions of the mini-games (ActionSounds.cpp):
//   "pin_pull", "pour", "drop"
//   "throw"          a fork or a can leaves the hand
//   "gun_shot"       a soft toy pop                    "knife_slash" a blade's swish
//   "honk"           a car horn                        "engine"     a car starts off or drives away
//   "door"           a car door shuts                  "bump"       a car knocks into another
//   "beep"           a key of a keypad                 "buzz"       a wrong code
//   "unlock"         the right code: a lock opens
//   "found"          the one searched for is found     "miss"       a tap that hits nothing
//   "send"           a reply chosen (every MessageButton plays it instead of "tap")
//   "message_pop"    a message balloon appears, unless a cue more specific starts with it
//   "pick"           a flower (or a thing) is picked up
//   "swipe"          a card drawn through a reader
// Music, for Engine::Audio::PlayMusic: "home" (the room), "play" (mini-games), "drama" (relation,
// gift).

namespace Velmora::Content::Sounds {

void RegisterSounds();

// The mini-games' cues, in ActionSounds.cpp; RegisterSounds calls it.
void RegisterActionSounds();

// Composed in Music.cpp.
void RegisterMusic();

} // namespace Velmora::Content::Sounds
