#pragma once
// The unlock scene ("UnLock"): the boy texting in the stage's place, the passcode on a sticky note
// at the top of the screen and, after the opening, his phone's lock screen filling the screen.
//
//   SceneManager::Register("UnLock", [] { Scenes::BuildUnLock(); });
//
// Prefabs registered here (RegisterUnLockPrefabs, idempotent): every "UnLockPlace_..." the stage
// table data/UnLockStageMaster.json names. Object names: "PasscodeNote" with "PasscodeRow" and its
// digit labels "Digit0".."Digit7"; "Phone" with "LockScreen" (its dots "Dot0".."Dot7", each with
// "On" and "Off") and the keys "PhoneKey0".."PhoneKey9"; "HomeScreen", "LoveMessage", "HappyHearts",
// "DummyPhone" and those of content/ui/GameUi.h.

namespace Velmora::Content::Scenes {

void RegisterUnLockPrefabs();
void BuildUnLock();

} // namespace Velmora::Content::Scenes
