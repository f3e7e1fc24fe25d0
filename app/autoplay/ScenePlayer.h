#pragma once
// What the autoplay bot knows about one mini-game: how a player would clear it or fail it, given
// only the screen and a finger. One player per scene name, created when the scene loads.
//
//   class KissPlayer : public ScenePlayer {
//       void Update(Finger& finger, Intent intent) override {
//           if (auto* start = Find("TapToStart")) { finger.TapObject(*start); return; }
//           ... steer: finger.Press(p); finger.MoveTo(q); ... finger.Release();
//       }
//   };
//   std::unique_ptr<ScenePlayer> MakeKissPlayer() { return std::make_unique<KissPlayer>(); }
//
// The bot itself handles what every mini-game shares (the skip button, the result and game-over
// screens, ads and dialogs); Update is only called while the level is being played: the scene is
// loaded, no ad or dialog is up, and neither the result nor the game-over screen is shown.

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/toolkit/MessageData.h"

#include <memory>
#include <string>
#include <vector>

namespace Velmora::App::Autoplay {

// What this attempt is for: clear the level, or lose it on purpose.
enum class Intent { Clear, Fail };

// Injected input, one gesture at a time. Calls take effect from the next frame; a tap lasts two
// frames (down, up). While Busy() a new Tap is ignored.
class Finger {
public:
    virtual ~Finger() = default;
    [[nodiscard]] virtual bool Busy() const = 0;
    virtual void Tap(Engine::Vector2 screenPoint) = 0;
    // A tap where the object shows on screen (UI rectangle, or a collider or renderer through the
    // main camera); does nothing when nothing knows where it is.
    virtual void TapObject(Engine::GameObject& object) = 0;
    // A held drag: Press, then MoveTo once per frame as often as needed, then Release.
    virtual void Press(Engine::Vector2 screenPoint) = 0;
    virtual void MoveTo(Engine::Vector2 screenPoint) = 0;
    virtual void Release() = 0;
    [[nodiscard]] virtual bool Held() const = 0;
    [[nodiscard]] virtual Engine::Vector2 Position() const = 0;
};

class ScenePlayer {
public:
    virtual ~ScenePlayer() = default;
    // Once per frame while the level is being played.
    virtual void Update(Finger& finger, Intent intent) = 0;
};

// The players of the scenes the bot knows, one per file of app/autoplay/ (the bot maps scene
// names to them).
// handLagSeconds: how late its movements reach the screen (a person's reaction time), which it
// plans for; 0 for the bot.
[[nodiscard]] std::unique_ptr<ScenePlayer> MakeKissPlayer(float handLagSeconds = 0.0f);
[[nodiscard]] std::unique_ptr<ScenePlayer> MakeBeePlayer();
[[nodiscard]] std::unique_ptr<ScenePlayer> MakeCanPlayer();
[[nodiscard]] std::unique_ptr<ScenePlayer> MakeMealsPaymentPlayer();
[[nodiscard]] std::unique_ptr<ScenePlayer> MakeUnLockPlayer();
[[nodiscard]] std::unique_ptr<ScenePlayer> MakeExitParkingPlayer();
// claimOffers: take the bonus offer's video (else say no thanks).
[[nodiscard]] std::unique_ptr<ScenePlayer> MakePinPlayer(bool claimOffers);
[[nodiscard]] std::unique_ptr<ScenePlayer> MakeTalkPlayer();
[[nodiscard]] std::unique_ptr<ScenePlayer> MakeChatPlayer();
[[nodiscard]] std::unique_ptr<ScenePlayer> MakePickFlowerPlayer();
[[nodiscard]] std::unique_ptr<ScenePlayer> MakeShoppingPlayer();
// Taps replies on the buttons "SelectButton0".. knowing the scripts they come from.
[[nodiscard]] std::unique_ptr<ScenePlayer> MakeConversationPlayer(
    std::vector<std::vector<Game::MessageData>> scripts);
// Both driving levels, "Taxi" and "TaxiToPark".
[[nodiscard]] std::unique_ptr<ScenePlayer> MakeTaxiPlayer();
[[nodiscard]] std::unique_ptr<ScenePlayer> MakeFindPlayer();
[[nodiscard]] std::unique_ptr<ScenePlayer> MakeVendorPlayer();
[[nodiscard]] std::unique_ptr<ScenePlayer> MakePourDrinksPlayer();

// The first active object of that name in the loaded scenes, or null.
[[nodiscard]] Engine::GameObject* Find(const std::string& name);

} // namespace Velmora::App::Autoplay
