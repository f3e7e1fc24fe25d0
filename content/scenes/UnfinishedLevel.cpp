#include "UnfinishedLevel.h"

#include "content/models/Parts.h"
#include "content/models/Skins.h"
#include "content/scenes/Props.h"
#include "content/ui/GameUi.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/rx/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/GameSceneBase.h"
#include "game/toolkit/CharacterControllers.h"

#include <string>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;

// The scene's only state of its own is whether it has been cleared. The interface and the reward
// stream come from the base class.
class UnfinishedLevelScene : public Game::GameSceneBase {
public:
    // Filled in by BuildCard. Init and HideInGameUI both test it first, so the scene also works
    // without the button.
    Ref<Button> skipThisDate; // content

    // Connects the two ways to finish. A reward result of false is ignored and leaves the level
    // open. Both subscriptions are tied to this component, because their callbacks capture `this`.
    void Init(int /*stage*/) override {
        OnClearRewardAsObservable()
            .Subscribe([this](bool rewarded) {
                if (rewarded) {
                    Clear();
                }
            })
            .AddTo(*this);
        if (skipThisDate) {
            skipThisDate->OnClickAsObservable().Subscribe([this] { Clear(); }).AddTo(*this);
        }
    }

    // The button belongs to this scene's own card, so it is switched off here in addition to what
    // the base class hides.
    void HideInGameUI() override {
        GameSceneBase::HideInGameUI();
        if (skipThisDate) {
            skipThisDate->gameObject().SetActive(false);
        }
    }

private:
    // The flag is set before the result screen is requested, so a double click, or a click
    // together with a reward, shows it once.
    void Clear() {
        if (!cleared_) {
            cleared_ = true;
            ShowGameClearUI(0.2f);
        }
    }

    bool cleared_ = false;
};

void BuildSet(Transform& root) {
    const auto& kit = Models::Kit();
    Models::Part("Floor", root, kit.plane, Models::Lit("Floor", 0xF6DCC8), {0, 0, 0}, {12, 1, 12});
    Models::Part("Wall", root, kit.box, Models::Lit("Wall", 0xDCD0F4), {0, 3, 2.6f}, {12, 6, 0.2f});
    Models::Part("Rug", root, kit.cylinder, Models::Lit("Rug", 0xF9C5D8), {0, 0.01f, 0.4f},
                 {2.8f, 0.02f, 1.8f});
    GameObject& heart = Models::BuildHeart("WallHeart", &root, Color::Hex(0xFF8FB1));
    heart.transform().SetLocalPosition({0, 2.5f, 2.45f});
    heart.transform().SetLocalScale({0.5f, 0.5f, 0.12f});
}

// Builds the card and stores its button in `scene`; without that last step Init would find nothing
// to subscribe to.
void BuildCard(GameObject& layer, UnfinishedLevelScene& scene) {
    Image& card = Props::Picture(layer, "ComingSoon", "RoundedRect", {0.5f, 0}, {0, 330}, {880, 520},
                                 Color::White.WithAlpha(0.94f), true);
    Props::Picture(card.gameObject(), "Heart", "Heart", {0.5f, 1}, {0, -90}, {110, 110}, Props::Rose);
    Props::FitOneLine(Props::LocalizedText(card.gameObject(), "Title", "UNFINISHED_TITLE", {0.5f, 1},
                                           {0, -200}, {800, 100}, 70, Props::Ink, true));
    Props::LocalizedText(card.gameObject(), "Text", "UNFINISHED_TEXT", {0.5f, 1}, {0, -300}, {780, 110}, 44,
                         Props::Ink);
    Image& button = Props::Picture(card.gameObject(), "SkipThisDate", "RoundedRect", {0.5f, 0}, {0, 90},
                                   {620, 130}, Props::Rose, true);
    button.raycastTarget = true;
    Props::FitOneLine(Props::LocalizedText(button.gameObject(), "Label", "UNFINISHED_SKIP", {0.5f, 0.5f},
                                           {0, 0}, {560, 120}, 54, Color::White, true));
    scene.skipThisDate = button.gameObject().AddComponent<Button>();
}

} // namespace

// `name` becomes the root object's name, so one builder serves many scene names.
void BuildUnfinishedLevel(const std::string& name) {
    World::BuildScope scope;
    Models::RegisterSkins();
    auto& root = World::CreateGameObject(name);
    auto& scene = root.AddComponent<UnfinishedLevelScene>();
    Props::Camera(root, {0, 1.7f, -7.0f}, {0, 1.25f, 0.6f}, 36, Color::Hex(0xDCD0F4));
    Props::Lighting(root, {40, -30, 0});
    BuildSet(root.transform());
    // The yaws 160 and 200 are 20 degrees to either side of 180, so the pair faces the camera at
    // -Z with a slight turn.
    Props::Character<BoyController>(root.transform(), "Boy", {-0.55f, 0, 0.4f}, 160);
    Props::Character<GirlController>(root.transform(), "Girl", {0.55f, 0, 0.4f}, 200);

    // The level has no way to fail, hence canBeLost is false.
    const Ui::GameSceneUi ui = Ui::BuildGameSceneUi(scene, {.canBeLost = false});
    BuildCard(*ui.playLayer, scene);
}

void RegisterUnfinishedLevels() {
    // The game's sixteen mini-games; a table naming anything else still fails to load, loudly.
    static const char* const names[] = {
        "Kiss", "PickFlower", "PourDrinks",  "Pin",  "MealsPayment", "Shopping", "Talk", "Chat",
        "Taxi", "TaxiToPark", "ExitParking", "Find", "Vendor",       "Bee",      "Can",  "UnLock"};
    // Copies the name into a std::string that the lambda then captures by value, so the builder
    // still has it after the loop ends.
    for (const std::string name : names) {
        if (!SceneManager::IsRegistered(name)) {
            SceneManager::Register(name, [name] { BuildUnfinishedLevel(name); });
        }
    }
}

} // namespace Velmora::Content::Scenes
