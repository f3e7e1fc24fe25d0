#pragma once
// Hands the stand-in SDKs' overlays (test ads, consent dialog, banner marker) the game's texts
// in the device language (keys "SDK_..." in LocalizeTextMaster). The texts are looked up each
// time an overlay opens, so registering loads no table.

namespace Velmora::Content::Ui {

void RegisterSdkTexts();

} // namespace Velmora::Content::Ui
