#pragma once
// The talk mini-game's scene: a table for two, the boy seen from behind his shoulder, the girl
// across from him, her speech balloon above and the reply buttons below.
//
//   SceneManager::Register("Talk", [] { Scenes::BuildTalk(); });
//
// Prefabs registered here (RegisterTalkPrefabs, idempotent; BuildTalk calls it): every setting
// the stage table data/TalkStageMaster.json names ("TalkSet_<name>").
// Object names: "GirlBalloon", "SelectButton0".."SelectButton2" (see content/ui/Conversation.h)
// and those of content/ui/GameUi.h.

namespace Velmora::Content::Scenes {

void RegisterTalkPrefabs();
void BuildTalk();

} // namespace Velmora::Content::Scenes
