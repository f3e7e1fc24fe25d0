#pragma once
// The dialogs that live for the whole run, above every scene: the rating prompt and the
// "no video right now" message. Built once by the loading scene; building again (a later load
// of "Loading" in the same world) does nothing.
//
//   Content::Ui::BuildPersistentDialogs();
//
// Object names (tests and the autoplay bot find them by name): "PersistentDialogs" (the canvas,
// in the scene that survives loads), "RatingDialog" with "RatingYesButton" and
// "RatingNoButton", "NoRewardVideoMessage" (the util; its shown copies are named
// "NoRewardVideoToast").

namespace Velmora::Content::Ui {

inline constexpr const char* PersistentDialogsName = "PersistentDialogs";

void BuildPersistentDialogs();

} // namespace Velmora::Content::Ui
