#pragma once
// A card terminal with a 3D keypad (Keypad::Button_passwordTest): a screen with the 3D display,
// keys 1 to 9, a red Cancel key marked "×" and a wide green Enter key marked "ENTER" (told apart
// by mark and shape as well as colour), and a card reader groove down its right side.
//
//   KeypadTerminal t = BuildKeypadTerminal(root, {0, 0.6f, -0.2f}, {-12, 0, 0}, &girl);
//   meal.pass = *t.keypad;   t.cardSlot holds the card model, which slides down it in Y
//
// The face looks along the terminal's -Z (towards a camera in front of it). Key objects are
// "Key1" ... "Key9", "KeyCancel", "KeyEnter"; the display is "KeypadDisplay".

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "game/minigames/keypad/Button_passwordTest.h"

namespace Velmora::Content::Scenes {

struct KeypadTerminal {
    Engine::GameObject* root = nullptr;
    Game::Keypad::Button_passwordTest* keypad = nullptr;
    // An empty pivot at the foot of the reader groove (terminal space); a card built under it
    // moves up by CardTravel to swipe through.
    Engine::Transform* cardSlot = nullptr;
};

// Terminal body size (world units): 0.30 wide, 0.46 tall.
inline constexpr float TerminalWidth = 0.30f;
inline constexpr float TerminalHeight = 0.46f;
inline constexpr float CardTravel = 0.34f;

KeypadTerminal BuildKeypadTerminal(Engine::Transform& parent, const Engine::Vector3& at,
                                   const Engine::Vector3& euler, GirlController* girl);

} // namespace Velmora::Content::Scenes
