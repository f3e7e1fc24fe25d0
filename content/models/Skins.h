#pragma once
// Every skin of data/SkinMasterPack.json as a model prefab, an icon and a gauge picture.
//
//   Models::RegisterSkins();                                   // once, at start-up (Content::RegisterAll)
//   Engine::Instantiate(Engine::Prefabs::Get(skin.modelTemplate), anchor);
//   Props::Picture(root, "Icon", skin.icon.c_str(), ...);
//
// A skin model's root carries an Animator (no controller: ModelController gives it one); a girl's
// root also carries a FaceController with four face objects (Base, Kiss, Smile, Upset). Bones are
// those of Models::BuildCharacter, plus "RightHand" (the boy's right hand) where props attach.

namespace Velmora::Content::Models {

// Registers the prefab of every `modelTemplate` and the sprites of every `icon` and `gaugeFill`
// named by the skin tables. Idempotent.
void RegisterSkins();

} // namespace Velmora::Content::Models
