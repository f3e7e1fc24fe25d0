#include "Pin.h"

#include "content/models/Effects.h"
#include "content/models/Skins.h"
#include "content/scenes/PinCharacters.h"
#include "content/scenes/PinStages.h"
#include "content/scenes/Props.h"
#include "content/ui/BonusOffer.h"
#include "content/ui/GameUi.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/input/ScreenPoints.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/pin/PinScene.h"

#include <algorithm>
#include <optional>

namespace Velmora::Content::Scenes {

using namespace Engine;

namespace {

// A soft card behind the objective, so it reads over the night and cellar skies too; shown
// exactly while the objective is.
class PurposeBacking : public Component {
public:
    Ref<GameObject> purpose;
    Ref<GameObject> card;

    void LateUpdate() override {
        if (purpose && card) {
            card->SetActive(purpose->ActiveInHierarchy());
            // Grows with a translation that takes two lines, so the card stays behind all of it.
            const auto* label = purpose->GetComponent<Label>();
            auto* rect = card->GetComponent<RectTransform>();
            if (label != nullptr && rect != nullptr) {
                const auto& text = label->Layout();
                rect->sizeDelta = {std::clamp(text.width + 80.0f, 900.0f, 1000.0f),
                                   std::max(130.0f, text.height + 36.0f)};
            }
        }
    }
};

void BackPurpose(GameObject& root, GameObject& playLayer, GameObject& purpose) {
    Image& card = Props::Picture(playLayer, "PurposeCard", "RoundedRect", {0.5f, 1}, {0, -360}, {980, 130},
                                 Color::White.WithAlpha(0.72f), true);
    // The objective's text keeps a margin inside the card, however long the language makes it.
    if (auto* rect = purpose.GetComponent<RectTransform>()) {
        rect->sizeDelta = {900, 150};
    }
    auto& backing = root.AddComponent<PurposeBacking>();
    backing.purpose = purpose;
    backing.card = card.gameObject();
}

// Lets scripts and the test fixture tap a pin by name ("Pin2"): it shows where its rod is.
class PinScreenPoints : public Component {
public:
    void Awake() override {
        id_ = ScreenPoints::Register([](GameObject& object) -> std::optional<Vector2> {
            Camera* camera = Camera::Main();
            if (camera == nullptr || object.GetComponent<Game::Pin::Pin>() == nullptr) {
                return std::nullopt;
            }
            const Vector3 p = camera->WorldToScreenPoint(object.transform().Position());
            return Vector2{p.x, p.y};
        });
    }
    void OnDestroy() override { ScreenPoints::Unregister(id_); }

private:
    int id_ = 0;
};

} // namespace

void RegisterPinPrefabs() {
    Pin::DefineLayers();
    Pin::RegisterStagePrefabs();
}

Game::Pin::StageMaster LoadPinStageMaster() {
    RegisterPinPrefabs();
    return Game::Pin::StageMaster::Load();
}

void BuildPin() {
    World::BuildScope scope;
    Models::RegisterSkins();
    Models::RegisterEffects();
    RegisterPinPrefabs();

    auto& root = World::CreateGameObject("Pin");
    root.AddComponent<PinScreenPoints>();
    auto& scene = root.AddComponent<Game::Pin::PinScene>();
    scene.stageMaster = Game::Pin::StageMaster::Load();

    // Looking along +z at the stage's plane; Init moves it back until the stage fits.
    Props::Camera(root, {0, 3, -16}, {0, 3, 0}, 40, Color::Hex(0xBFE6FF));
    Props::Lighting(root, {35, 25, 0});

    if (Prefabs::Has(Models::EffectNames::HeartLoop)) {
        GameObject& hearts = Instantiate(Prefabs::Get(Models::EffectNames::HeartLoop), &root.transform());
        hearts.transform().SetLocalScale(Vector3{1.6f});
        hearts.SetActive(false);
        scene.heartEffect = hearts;
    }

    Ui::GameSceneUi ui = Ui::BuildGameSceneUi(scene, {.purposeKey = "PIN_PURPOSE"});
    if (scene.purposeUI) {
        BackPurpose(root, *ui.playLayer, *scene.purposeUI);
    }
    const Ui::BonusOfferUi offer = Ui::BuildBonusOffer(*ui.canvas);
    // Lower than its default, so that the card leaves the objective above it readable.
    if (Transform* card = offer.root->transform().Find("BonusCard")) {
        if (auto* rect = card->gameObject().GetComponent<RectTransform>()) {
            rect->SetAnchoredPosition({0, -90});
        }
    }
    scene.bonusRoot = *offer.root;
    scene.bonusBase = *offer.base;
    scene.bonusRewardButton = *offer.rewardButton;
    scene.bonusNoThanksButton = *offer.noThanks;
}

} // namespace Velmora::Content::Scenes
