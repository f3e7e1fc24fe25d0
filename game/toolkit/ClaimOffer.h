#pragma once
// The offer after a cleared level to keep what she liked for a rewarded video (the flower for
// the room, the outfit she tried on), as the scenes that make it run it:
//
//   ClaimOffer::WireGoOn(noThanksLabel, claimedUI, *this, [this] { Finish(true); });   // Awake
//   ClaimOffer::Open(*this, girlCtrl, claimUI.Get(), noThanksLabel);                   // cleared
//   ClaimOffer::Claimed(*this, girlCtrl, claimUI.Get(), claimedUI.Get());              // rewarded
//
// What is kept, and the ad placement, stay with the scene. "No, thanks" shows only after the
// remote interval (so a tap meant for the result screen does not decline); the delay is linked
// to the scene.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <functional>

namespace Velmora {
class GirlController;
} // namespace Velmora

namespace Velmora::Game {

class GameSceneBase;

namespace ClaimOffer {

// A tap on "No, thanks" or on the confirmation calls `goOn` (either may be empty; a graphic
// without a button is given one). Subscriptions end with `owner`.
void WireGoOn(const Engine::Ref<Engine::Graphic>& noThanks, const Engine::Ref<Engine::Graphic>& claimed,
              Engine::Object& owner, const std::function<void()>& goOn);

// The result screen and confetti give way to the offer; she waits with her plain face.
void Open(GameSceneBase& scene, const Engine::Ref<GirlController>& girl, Engine::GameObject* claimUI,
          const Engine::Ref<Engine::Graphic>& noThanks);

// The video was watched: she smiles with hearts, confetti, and the offer gives way to the
// confirmation.
void Claimed(GameSceneBase& scene, const Engine::Ref<GirlController>& girl, Engine::GameObject* claimUI,
             Engine::Graphic* claimed);

} // namespace ClaimOffer

} // namespace Velmora::Game
