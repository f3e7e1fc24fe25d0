#pragma once
// Interface pieces of the conversation scenes (talk, chat): the speech balloon that fits its text
// up to a width and wraps beyond it, and the reply button with its right and wrong marks.
//
//   Game::MessageBalloon& balloon = Ui::BuildMessageBalloon(layer, "GirlBalloon", {.maxWidth = 900});
//   Game::MessageButton& reply = Ui::BuildMessageButton(layer, "SelectButton0", 0, {0, 250});
//
// Object names: the balloon's "Balloon" (the fitted picture) and "Label"; the button's "Label",
// "Badge" (a letter A, B, C... so replies are told apart without colour), "Good" (a check mark
// in a round green badge) and "Bad" (a cross in a square red badge).

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/toolkit/MessageBalloon.h"
#include "game/toolkit/MessageButton.h"

#include <string>

namespace Velmora::Content::Ui {

struct BalloonStyle {
    float maxWidth = 900.0f;
    float fontSize = 54.0f;
    Engine::Color fill = Engine::Color::White;
    Engine::Color ink = Engine::Color::Hex(0x5B4A78);
    // Where the balloon hangs from: its top edge at `position` from `anchor` of the parent.
    Engine::Vector2 anchor{0.5f, 1.0f};
    Engine::Vector2 position{0, 0};
    // Horizontal pivot of the fitted balloon: 0.5 grows from the middle, 0 from the left edge.
    float pivotX = 0.5f;
    // Where the little tail points out: 0 none, -1 down-left, 1 down-right, 2 straight down.
    int tail = 2;
};

Game::MessageBalloon& BuildMessageBalloon(Engine::GameObject& parent, const std::string& name,
                                          const BalloonStyle& style);

// A reply button 940 x 150 centred at `position` from the bottom centre of `parent`.
Game::MessageButton& BuildMessageButton(Engine::GameObject& parent, const std::string& name, int index,
                                        Engine::Vector2 position, Engine::Vector2 size = {940, 150});

// The objective on a soft pill under the top buttons, readable over light and dark places alike
// ("PurposeUI"; the scene's purposeUI).
Engine::GameObject& BuildPurposePill(Engine::GameObject& parent, const std::string& key);

} // namespace Velmora::Content::Ui
