#include "Props.h"

#include "content/models/CharacterClips.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/toolkit/LocalizeText.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <algorithm>

namespace Velmora::Content::Props {

using namespace Engine;

namespace {

void Place(GameObject& go, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rt = go.GetComponent<RectTransform>();
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
}

} // namespace

GameObject& Camera(GameObject& parent, const Vector3& position, const Vector3& target, float fieldOfView,
                   const Color& background) {
    auto& go = World::CreateGameObject("Main Camera", &parent.transform());
    go.SetTag(Engine::Camera::MainCameraTag);
    go.transform().SetPosition(position);
    go.transform().LookAt(target);
    auto& camera = go.AddComponent<Engine::Camera>();
    camera.fieldOfView = fieldOfView;
    camera.backgroundColor = background;
    return go;
}

GameObject& Lighting(GameObject& parent, const Vector3& euler) {
    RenderSettings::ambientLight = Color::Hex(0xA99CC8);
    RenderSettings::rimColor = Color::Hex(0xFFF0F6);
    RenderSettings::rimStrength = 0.4f;
    auto& go = World::CreateGameObject("Sun", &parent.transform());
    go.transform().SetEulerAngles(euler);
    go.AddComponent<Light>().color = Color::Hex(0xFFF6EC);
    return go;
}

Label& Text(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
            float fontSize, const Color& color, bool bold) {
    GameObject& go = Ui::CreateElement(name, parent);
    Place(go, anchor, position, size);
    auto& label = go.AddComponent<Label>();
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = color;
    label.raycastTarget = false;
    // Longer translations shrink to fit the box rather than run out of it.
    label.minFontSize = std::min(fontSize, MinTextSize);
    if (bold) {
        label.font = Fonts::Bold();
    }
    return label;
}

Label& LocalizedText(GameObject& parent, const std::string& name, const std::string& key, Vector2 anchor,
                     Vector2 position, Vector2 size, float fontSize, const Color& color, bool bold) {
    Label& label = Text(parent, name, anchor, position, size, fontSize, color, bold);
    label.gameObject().AddComponent<LocalizeUiText>().key = key;
    return label;
}

Image& Picture(GameObject& parent, const std::string& name, const char* sprite, Vector2 anchor,
               Vector2 position, Vector2 size, const Color& color, bool sliced) {
    GameObject& go = Ui::CreateElement(name, parent);
    Place(go, anchor, position, size);
    auto& image = go.AddComponent<Image>();
    image.sprite = Sprites::Get(sprite);
    image.type = sliced ? Image::Type::Sliced : Image::Type::Simple;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

Label& FitOneLine(Label& label) {
    label.wrap = false;
    label.minFontSize = std::min(label.fontSize, MinTextSize);
    if (const auto* text = label.GetComponent<LocalizeUiText>()) {
        label.SetText(LocalizeTextMaster::Get(text->key));
    }
    return label;
}

Transform& CharacterAnchor(Transform& parent, const std::string& name, const Vector3& at, float yaw) {
    GameObject& go = World::CreateGameObject(name, &parent);
    go.transform().SetLocalPosition(at);
    go.transform().SetLocalEulerAngles({0, yaw, 0});
    return World::CreateGameObject("SkinParent", &go.transform()).transform();
}

std::shared_ptr<const AnimatorController> CharacterAnimations() {
    return Models::CharacterController();
}

VirtualCamera& Shot(Transform& parent, const char* name, const Vector3& at, const Vector3& target,
                    float fieldOfView) {
    auto& cam = World::CreateGameObject(name, &parent).AddComponent<VirtualCamera>();
    cam.transform().SetPosition(at);
    cam.transform().LookAt(target);
    cam.fieldOfView = fieldOfView;
    cam.SetPriority(0);
    return cam;
}

GameObject* HiddenEffect(const char* prefab, Transform& parent, const Vector3& at) {
    if (!Prefabs::Has(prefab)) {
        return nullptr;
    }
    GameObject& effect = Instantiate(Prefabs::Get(prefab), &parent);
    effect.transform().SetLocalPosition(at);
    effect.SetActive(false);
    return &effect;
}

namespace {

class ShowWhileComponent : public Component {
public:
    Ref<GameObject> follower;
    std::function<bool()> condition;

    void LateUpdate() override {
        if (follower && condition) {
            const bool shown = condition();
            if (follower->ActiveSelf() != shown) {
                follower->SetActive(shown);
            }
        }
    }
};

} // namespace

void ShowWhile(GameObject& host, GameObject& follower, std::function<bool()> condition) {
    auto& watch = host.AddComponent<ShowWhileComponent>();
    watch.follower = follower;
    watch.condition = std::move(condition);
}

} // namespace Velmora::Content::Props
