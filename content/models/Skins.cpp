/*
 * Turns the rows of the skin tables into model prefabs, then registers the skin pictures.
 * RegisterSkins only stores a builder for each distinct template. The builder assembles the
 * character from its look, hangs the extra on the head and, for a girl, adds the faces that a
 * FaceController switches between.
 */
#include "Skins.h"

#include "content/models/Character.h"
#include "content/models/SkinExtras.h"
#include "content/models/SkinLooks.h"
#include "content/models/SkinPictures.h"
#include "engine/anim/Animator.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "game/room/SkinMaster.h"
#include "game/toolkit/CharacterControllers.h"

#include <set>
#include <string>

namespace Velmora::Content::Models {

using namespace Engine;

namespace {

// A girl's faces in FaceType order; only the base face is shown at first.
void AddFaces(GameObject& root, const CharacterLook& look) {
    Transform* head = root.transform().FindDeep("Head");
    Transform* base = head != nullptr ? head->Find(FaceObjectName(Expression::Base)) : nullptr;
    // Without a head or a base face the model simply gets no FaceController.
    if (base == nullptr) {
        return;
    }
    auto& faces = root.AddComponent<FaceController>();
    // BuildCharacter has already made the base face, so it goes in first, at index 0, and stays
    // active. The others follow in the loop's order, switched off.
    faces.models.emplace_back(base->gameObject());
    for (Expression expression : {Expression::Kiss, Expression::Smile, Expression::Upset}) {
        GameObject& face = BuildFace(expression, look, *head);
        face.SetActive(false);
        faces.models.emplace_back(face);
    }
}

GameObject& BuildSkinModel(const SkinData& skin, Transform* parent) {
    const SkinLook& look = LookOf(skin.name);
    GameObject& root = BuildCharacter(look.character, parent);
    root.name = skin.modelTemplate;
    if (Transform* head = root.transform().FindDeep("Head")) {
        BuildExtra(look, *head);
    }
    if (skin.IsGirl()) {
        AddFaces(root, look.character);
    }
    root.AddComponent<Animator>();
    return root;
}

} // namespace

void RegisterSkins() {
    // Both tables name the same skins in other orders; a template is registered once.
    std::set<std::string> done;
    for (const SkinMaster& master : SkinMasterPack::Instance().masters) {
        for (const SkinData& skin : master.All()) {
            // The first row with a template wins, so its name picks the look for later rows too.
            if (!done.insert(skin.modelTemplate).second) {
                continue;
            }
            (void)LookOf(skin.name); // a skin without a look fails here, at start-up
            // Captures the row by value, so the builder keeps its own copy after the loop has
            // moved on.
            Prefabs::Register({skin.modelTemplate, [skin](Transform* parent) -> GameObject& {
                                   return BuildSkinModel(skin, parent);
                               }});
        }
    }
    RegisterSkinPictures();
}

} // namespace Velmora::Content::Models
