#pragma once
// The chat mini-game's scene: the messaging app on the boy's phone over a wallpaper of floating
// motifs: her picture and the chat's title at the top, the message list in the middle, the
// typing dots and the reply buttons at the bottom.
//
//   SceneManager::Register("Chat", [] { Scenes::BuildChat(); });
//
// Prefabs registered here (RegisterChatPrefabs, idempotent; BuildChat calls it): the wallpapers
// data/ChatStageMaster.json names and the two message templates (content/scenes/ChatSet.h).
// Object names: "ChatHeader", "GirlIcon", "ChatTitle", "MessageList", "Typing", "TapToSend",
// "SelectButton0".."SelectButton2" and those of content/ui/GameUi.h.

namespace Velmora::Content::Scenes {

void RegisterChatPrefabs();
void BuildChat();

} // namespace Velmora::Content::Scenes
