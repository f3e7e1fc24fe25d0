/*
 * Builds the stock pieces of a scene under a parent the caller passes in: cameras, sunlight,
 * effects, character anchors, and UI text and pictures, handing each back for further set-up. The
 * UI builders share one placing helper and stack on each other, so a localized text is a plain
 * text plus a key and a title plate is a sliced picture. What has to go on after building is done
 * by small components: one switches an object by a condition, one fades a graphic in, one keeps a
 * plate fitted to its title. These hold references and skip their work when a reference is empty.
 */
#include "Props.h"

#include "content/models/CharacterClips.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/time/Time.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/toolkit/LocalizeText.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <algorithm>

namespace Velmora::Content::Props {

using namespace Engine;

namespace {

// Both anchors sit on one point, so sizeDelta is the element's full size instead of an amount
// added to a stretched parent. The element must already have its RectTransform.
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
    // Position first: LookAt turns the object from where it stands at that moment.
    go.transform().SetPosition(position);
    go.transform().LookAt(target);
    auto& camera = go.AddComponent<Engine::Camera>();
    camera.fieldOfView = fieldOfView;
    camera.backgroundColor = background;
    return go;
}

GameObject& Lighting(GameObject& parent, const Vector3& euler) {
    // These settings are global, not part of the returned light, so a second call replaces them
    // for everything drawn.
    RenderSettings::ambientLight = Color::Hex(0xA99CC8);
    RenderSettings::rimColor = Color::Hex(0xFFF0F6);
    RenderSettings::rimStrength = 0.4f;
    auto& go = World::CreateGameObject("Sun", &parent.transform());
    go.transform().SetEulerAngles(euler);
    go.AddComponent<Light>().color = Color::Hex(0xFFF6EC);
    return go;
}

// `at` and `target` are world coordinates even though the camera is parented; Effect and
// CharacterAnchor take theirs local to the parent.
VirtualCamera& VirtualCam(Transform& parent, const char* name, const Vector3& at, const Vector3& target,
                          float fieldOfView) {
    auto& cam = World::CreateGameObject(name, &parent).AddComponent<VirtualCamera>();
    cam.transform().SetPosition(at);
    cam.transform().LookAt(target);
    cam.fieldOfView = fieldOfView;
    return cam;
}

// Returns null when no prefab is registered under the name, so callers check the result. The
// instance comes back inactive and shows only once something activates it.
GameObject* Effect(const char* prefab, Transform& parent, const Vector3& at) {
    if (!Prefabs::Has(prefab)) {
        return nullptr;
    }
    GameObject& effect = Instantiate(Prefabs::Get(prefab), &parent);
    effect.transform().SetLocalPosition(at);
    effect.SetActive(false);
    return &effect;
}

Label& Text(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
            float fontSize, const Color& color, bool bold) {
    GameObject& go = Ui::CreateElement(name, parent);
    Place(go, anchor, position, size);
    auto& label = go.AddComponent<Label>();
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = color;
    // Labels let pointer input through, so they do not block a control they overlap.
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
    // Sliced keeps the sprite's borders at their own size while the middle stretches, which is
    // what lets a plate change size without distorting its corners.
    image.type = sliced ? Image::Type::Sliced : Image::Type::Simple;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// With wrapping off, a long text can only fit by shrinking. The lower limit is worked out again
// from the current fontSize, which may have changed since Text set it, and never exceeds it. A
// label with a key gets its translation here at once; any other keeps its text.
Label& FitOneLine(Label& label) {
    label.wrap = false;
    label.minFontSize = std::min(label.fontSize, MinTextSize);
    if (const auto* text = label.GetComponent<LocalizeUiText>()) {
        label.SetText(LocalizeTextMaster::Get(text->key));
    }
    return label;
}

// The placement goes on the named outer object and the returned transform is its child
// "SkinParent", so local changes to the child leave the anchor's position and yaw alone.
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
    VirtualCamera& cam = VirtualCam(parent, name, at, target, fieldOfView);
    cam.SetPriority(0);
    return cam;
}

namespace {

// Lives on a host apart from the follower, because a deactivated object's own components could not
// switch it back on.
class ShowWhileComponent : public Component {
public:
    Ref<GameObject> follower;
    std::function<bool()> condition;

    void LateUpdate() override {
        if (follower && condition) {
            const bool shown = condition();
            // SetActive runs only on a change, not every frame.
            if (follower->ActiveSelf() != shown) {
                follower->SetActive(shown);
            }
        }
    }
};

} // namespace

// The condition is kept and called each frame, so whatever it captures by reference must live as
// long as the host's component. Each call adds its own watcher, so one host can serve several
// followers.
void ShowWhile(GameObject& host, GameObject& follower, std::function<bool()> condition) {
    auto& watch = host.AddComponent<ShowWhileComponent>();
    watch.follower = follower;
    watch.condition = std::move(condition);
}

namespace {

class FadeInComponent : public Component {
public:
    Ref<Graphic> graphic;
    float delay = 0.0f;
    float seconds = 0.3f;
    float alpha = 1.0f; // the graphic's own

    // Each enabling starts the fade over, and applying it at once sets alpha to 0 before the first
    // Update.
    void OnEnable() override {
        elapsed_ = 0.0f;
        Apply();
    }
    void Update() override {
        // The step that passes the end is still applied, with t clamped to 1, so the fade lands
        // exactly on `alpha`. After that the colour is left alone until the next enabling.
        if (elapsed_ < delay + seconds) {
            elapsed_ += Time::DeltaTime();
            Apply();
        }
    }

private:
    // Eases in and out with smoothstep. With delay 0.2, seconds 0.3 and alpha 0.8, at 0.275 s t is
    // 0.25, the curve gives 0.156 and the graphic gets 0.125. The floor on seconds avoids dividing
    // by zero.
    void Apply() {
        if (Graphic* g = graphic.Get()) {
            const float t = std::clamp((elapsed_ - delay) / std::max(seconds, 1e-3f), 0.0f, 1.0f);
            g->color.a = alpha * t * t * (3.0f - 2.0f * t);
        }
    }
    float elapsed_ = 0.0f;
};

// Keeps the plate on the title's text: its size, its place in the canvas and its visibility.
class TitlePlateComponent : public Component {
public:
    Ref<Label> title;
    Ref<RectTransform> plate;

    void LateUpdate() override {
        Label* label = title.Get();
        RectTransform* rect = plate.Get();
        if (label == nullptr || rect == nullptr) {
            return;
        }
        GameObject& plateObject = rect->gameObject();
        const bool shown = label->gameObject().ActiveInHierarchy() && !label->Text().empty();
        if (plateObject.ActiveSelf() != shown) {
            plateObject.SetActive(shown);
        }
        if (!shown) {
            return;
        }
        const auto* box = label->gameObject().GetComponent<RectTransform>();
        const TextLayoutResult& text = label->Layout();
        const float size = label->FittedFontSize();
        // Padding grows with the text so a shrunk title keeps the same proportions.
        const Vector2 padding{size * 0.7f, size * 0.32f};
        // The plate may exceed the title's box only slightly. At size 40 the padding is 28 by 12.8
        // and the allowance 24 by 12: in a 600-wide box, text 500 wide gives a 556 plate, while
        // text 590 wide would need 646 and is held to 624.
        const Vector2 room = box->sizeDelta + Vector2{size * 0.6f, size * 0.3f};
        // Plate and title share a parent, so copying anchors, pivot and anchored position puts
        // them on the same spot.
        rect->anchorMin = box->anchorMin;
        rect->anchorMax = box->anchorMax;
        rect->pivot = box->pivot;
        rect->sizeDelta = {std::min(text.width + 2 * padding.x, room.x),
                           std::min(text.height + 2 * padding.y, room.y)};
        rect->SetAnchoredPosition(box->AnchoredPosition());
        // The plate belongs directly before the title. For a title at index 0 that would be -1, so
        // the plate is given 0 instead.
        const int index = label->transform().GetSiblingIndex();
        if (rect->transform().GetSiblingIndex() != index - 1) {
            rect->transform().SetSiblingIndex(std::max(index - 1, 0));
        }
    }
};

} // namespace

// The fade ends at the alpha the graphic has at this call, so its colour must be set beforehand.
void FadeInWhenShown(Graphic& graphic, float delay, float seconds) {
    auto& fade = graphic.gameObject().AddComponent<FadeInComponent>();
    fade.graphic = graphic;
    fade.delay = delay;
    fade.seconds = seconds;
    fade.alpha = graphic.color.a;
}

void TitlePlate(Label& title) {
    GameObject& parent = title.transform().Parent()->gameObject();
    Image& plate = Picture(parent, title.gameObject().name + "Plate", "RoundedRect", {0.5f, 0.5f}, {0, 0},
                           {10, 10}, Color::White.WithAlpha(0.78f), true);
    // In front of the title in the sibling order means behind it on screen.
    plate.transform().SetSiblingIndex(title.transform().GetSiblingIndex());
    // The keeper sits on the parent because it switches the plate itself off and on. The title
    // must therefore have a parent.
    auto& keeper = parent.AddComponent<TitlePlateComponent>();
    keeper.title = title;
    keeper.plate = *plate.gameObject().GetComponent<RectTransform>();
    // Hidden until the keeper has measured the text, so the initial 10 by 10 size is not shown.
    plate.gameObject().SetActive(false);
}

} // namespace Velmora::Content::Props
