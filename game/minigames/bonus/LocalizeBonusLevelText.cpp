#include "LocalizeBonusLevelText.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/rx/FrameSources.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "game/toolkit/LocalizeTextMaster.h"

namespace Velmora::Bonus::Scripts {

void LocalizeBonusLevelText::Awake() {
    Apply();
    // The label adds and drops sub-meshes as its text needs them, at any time (a later text, a
    // change of font), so the children are watched rather than looked at once. The watch ends
    // with this component.
    watch_ = Engine::EveryValueChanged(*this, [this] {
                 return transform().ChildCount();
             }).Subscribe([this](int) { OnChildCountChanged(); });
}

void LocalizeBonusLevelText::Apply() {
    if (applied_ || key.empty()) {
        return;
    }
    applied_ = true;
    if (auto* label = gameObject().GetComponent<Engine::Label>()) {
        label->SetText(LocalizeTextMaster::Get(key));
    }
}

void LocalizeBonusLevelText::OnChildCountChanged() {
    if (moved_) {
        return;
    }
    for (Engine::Transform* child : transform().Children()) {
        auto* subMesh = child->gameObject().GetComponent<Engine::LabelSubMesh>();
        if (subMesh != nullptr && !child->gameObject().IsDestroying()) {
            MoveShineTo(child->gameObject());
            return;
        }
    }
}

void LocalizeBonusLevelText::MoveShineTo(Engine::GameObject& subMesh) {
    moved_ = true;
    watch_.Dispose();
    if (subMesh.GetComponent<Engine::Mask>() == nullptr) {
        (void)subMesh.AddComponent<Engine::Mask>();
    }
    if (auto* ownMask = gameObject().GetComponent<Engine::Mask>()) {
        ownMask->SetEnabled(false);
    }
    Engine::Image* shine = slashEffect.Get();
    if (shine == nullptr) {
        return;
    }
    // Images are not cloneable, so the copy is built from the original's settings: what it
    // draws and its rectangle, which the animation then moves.
    Engine::GameObject& go = Engine::World::CreateGameObject(shine->gameObject().name, &subMesh.transform());
    go.SetLayer(shine->gameObject().Layer());
    const Engine::RectTransform& from = shine->rectTransform();
    auto& rect = go.AddComponent<Engine::RectTransform>();
    rect.anchorMin = from.anchorMin;
    rect.anchorMax = from.anchorMax;
    rect.pivot = from.pivot;
    rect.sizeDelta = from.sizeDelta;
    go.transform().SetPositionAndRotation(shine->transform().Position(), shine->transform().Rotation());
    go.transform().SetLocalScale(shine->transform().LocalScale());
    auto& image = go.AddComponent<Engine::Image>();
    image.sprite = shine->sprite;
    image.color = shine->color;
    image.tint = shine->tint;
    image.raycastTarget = shine->raycastTarget;
    image.type = shine->type;
    image.fillMethod = shine->fillMethod;
    image.fillOrigin = shine->fillOrigin;
    image.fillAmount = shine->fillAmount;
    image.fillClockwise = shine->fillClockwise;
    image.fillCenter = shine->fillCenter;
    image.preserveAspect = shine->preserveAspect;
    copy_ = image;
    shine->SetEnabled(false);
}

void LocalizeBonusLevelText::LateUpdate() {
    Engine::Image* copy = copy_.Get();
    Engine::Image* shine = slashEffect.Get();
    if (copy != nullptr && shine != nullptr) {
        copy->transform().SetPosition(shine->transform().Position());
    }
}

} // namespace Velmora::Bonus::Scripts
