/*
 * Creates a level's interface under one canvas, plus a confetti holder under the scene object, and
 * stores the pieces in the scene's fields. BuildGameSceneUi drives the small builders, skipping
 * those the options turn off. The order of its calls matters, since elements created later lie
 * over earlier ones: play layer, objective, buttons, game-over screen, result screen. The
 * game-over screen and confetti are left inactive, ready to be switched on. The returned struct
 * gives the caller the objects it may want to extend.
 */
#include "GameUi.h"

#include "content/models/Effects.h"
#include "content/scenes/Props.h"
#include "content/ui/ResultScreen.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/flow/SceneButtons.h"
#include "game/result/ResultUIController.h"

namespace Velmora::Content::Ui {

using namespace Engine;

namespace {

constexpr Color Dim = Color::Hex(0x2B1F3A, 0.62f);
constexpr Color Cream = Color::Hex(0xFFF8FB);

// Makes the image catch taps before adding the button, which depends on them.
Button& MakeButton(Image& image) {
    image.raycastTarget = true;
    return image.gameObject().AddComponent<Button>();
}

// Anchored to the canvas's top left corner, so the disc keeps its distance from the edges on any
// canvas size: it spans x 55 to 205 and 97 to 247 down.
Game::RoomButton& BuildRoomButton(GameObject& canvas) {
    Image& round = Props::Picture(canvas, "RoomButton", "Circle", {0, 1}, {130, -172}, {150, 150},
                                  Color::White.WithAlpha(0.95f));
    // The same 150 as the disc, so the ring runs along its edge.
    Props::Picture(round.gameObject(), "Rim", "Ring", {0.5f, 0.5f}, {0, 0}, {150, 150},
                   Props::Rose.WithAlpha(0.35f));
    Props::Picture(round.gameObject(), "Icon", "IconHome", {0.5f, 0.5f}, {0, 2}, {84, 84}, Props::Rose);
    auto& room = round.gameObject().AddComponent<Game::RoomButton>();
    room.roomButton = MakeButton(round);
    return room;
}

// Anchored to the top right corner. The pill is 420 wide and centred 250 in, which leaves 40 to
// the canvas edge; its centre is 172 down, level with the room button.
Game::SkipButton& BuildSkipButton(GameObject& canvas) {
    // Wide enough for "ÜBERSPRINGEN" and "ПРОПУСТИТЬ" to stay well above the minimum text size.
    Image& pill = Props::Picture(canvas, "SkipButton", "RoundedRect", {1, 1}, {-250, -172}, {420, 132},
                                 Props::Rose, true);
    // The icon at the left (x 30 to 102), the label in the rest of the pill beside it, never on it.
    Props::Picture(pill.gameObject(), "Icon", "IconVideo", {0, 0.5f}, {66, 0}, {72, 72}, Color::White);
    // The pill's middle is at x 210, so the box is centred at 257 and spans 114 to 400: 12 after
    // the icon's end and 20 before the pill's.
    Label& label = Props::LocalizedText(pill.gameObject(), "Label", "GAME_SKIP", {0.5f, 0.5f}, {47, 0},
                                        {286, 110}, 48, Color::White, true);
    Props::FitOneLine(label);
    auto& skip = pill.gameObject().AddComponent<Game::SkipButton>();
    skip.button = MakeButton(pill);
    return skip;
}

// Returns the label's own object, which becomes the scene's purposeUI. The text box spans 275 to
// 445 below the canvas top, under the room button that ends at 247.
GameObject& BuildPurpose(GameObject& canvas, const std::string& key) {
    Label& label = Props::LocalizedText(canvas, "PurposeUI", key, {0.5f, 1}, {0, -360}, {900, 170}, 66,
                                        Props::Ink, true);
    Props::TitlePlate(label);
    return label.gameObject();
}

// Full-screen: a tap anywhere on it leaves the level (the scene base listens for it).
GameObject& BuildGameOver(GameObject& canvas) {
    GameObject& screen = Engine::Ui::CreateElement("GameOverUI", canvas);
    screen.GetComponent<RectTransform>()->Stretch();
    Image& dim = screen.AddComponent<Image>();
    dim.color = Dim;
    dim.raycastTarget = true;

    // A heart split by a crack, with a cross badge.
    Props::Picture(screen, "Glow", "Circle", {0.5f, 0.5f}, {0, 300}, {440, 440},
                   Color::White.WithAlpha(0.12f));
    // Both halves use the whole heart picture. Filling it to 0.5 from the left shows only its left
    // half; the other copy is filled from the right. Shifting them 22 units to either side and
    // tilting them 8 degrees in opposite directions opens the crack.
    Image& left = Props::Picture(screen, "HeartLeft", "Heart", {0.5f, 0.5f}, {-22, 300}, {300, 300},
                                 Color::Hex(0xE46A8E));
    left.transform().SetLocalEulerAngles({0, 0, 8});
    left.fillAmount = 0.5f;
    left.type = Image::Type::Filled;
    left.fillMethod = Image::FillMethod::Horizontal;
    left.fillOrigin = Image::Left;
    // Placed 10 units lower than the left half, so the two halves do not line up.
    Image& right = Props::Picture(screen, "HeartRight", "Heart", {0.5f, 0.5f}, {22, 290}, {300, 300},
                                  Color::Hex(0xD45C80));
    right.transform().SetLocalEulerAngles({0, 0, -8});
    right.fillAmount = 0.5f;
    right.type = Image::Type::Filled;
    right.fillMethod = Image::FillMethod::Horizontal;
    right.fillOrigin = Image::Right;
    // Created after the halves so that it is drawn over them.
    Image& badge =
        Props::Picture(screen, "CrossBadge", "Circle", {0.5f, 0.5f}, {120, 170}, {120, 120}, Cream);
    Props::Picture(badge.gameObject(), "Cross", "Cross", {0.5f, 0.5f}, {0, 0}, {70, 70},
                   Color::Hex(0xD45C80));

    // A margin from the screen edges; longer translations shrink within it.
    Props::FitOneLine(Props::LocalizedText(screen, "Title", "GAME_OVER_TITLE", {0.5f, 0.5f}, {0, 20},
                                           {860, 160}, 104, Cream, true));
    Image& hint = Props::Picture(screen, "HintPill", "RoundedRect", {0.5f, 0.5f}, {0, -170}, {620, 120},
                                 Color::White.WithAlpha(0.18f), true);
    Props::LocalizedText(hint.gameObject(), "Hint", "GAME_OVER_HINT", {0.5f, 0.5f}, {0, 0}, {580, 110}, 52,
                         Cream)
        .wrap = false;
    // Switched off only once everything is in place; activating this one object brings up the
    // whole screen.
    screen.SetActive(false);
    return screen;
}

// The holder hangs from the scene object, not from the canvas.
GameObject& BuildConfetti(Game::GameSceneBase& scene) {
    GameObject& confetti = World::CreateGameObject("Confetti", &scene.transform());
    // The effect is optional: if no such prefab is registered, the holder stays empty, but the
    // scene still gets a valid object to switch on.
    if (Prefabs::Has(Models::EffectNames::Confetti)) {
        (void)Instantiate(Prefabs::Get(Models::EffectNames::Confetti), &confetti.transform());
    }
    confetti.SetActive(false);
    return confetti;
}

} // namespace

// For an option that is off, the matching scene field is left untouched, so code using that field
// has to cope with it being unset.
GameSceneUi BuildGameSceneUi(Game::GameSceneBase& scene, const GameSceneUiOptions& options) {
    GameSceneUi ui;
    GameObject& canvas = Engine::Ui::CreateCanvas("Canvas");
    ui.canvas = &canvas;
    // Created first, so everything added to the canvas afterwards lies over it.
    ui.playLayer = &Engine::Ui::CreateElement("PlayLayer", canvas);
    ui.playLayer->GetComponent<RectTransform>()->Stretch();

    if (!options.purposeKey.empty()) {
        scene.purposeUI = BuildPurpose(canvas, options.purposeKey);
    }
    if (options.showRoom) {
        scene.roomButton = BuildRoomButton(canvas);
    }
    if (options.showSkip) {
        scene.skipButton = BuildSkipButton(canvas);
    }
    // If the level cannot be lost, ui.gameOver keeps its null default and scene.gameOverUI is not
    // assigned.
    if (options.canBeLost) {
        ui.gameOver = &BuildGameOver(canvas);
        scene.gameOverUI = *ui.gameOver;
    }
    // Built whatever the options say, and last on the canvas, so it covers the buttons and the
    // objective when shown.
    Result::ResultUIController& result = BuildResultScreen(canvas);
    scene.resultUIController = result;
    ui.resultScreen = &result.gameObject();
    ui.confetti = &BuildConfetti(scene);
    scene.confetti = *ui.confetti;
    // The struct holds plain pointers and owns nothing; they are usable only while the scene's
    // objects exist.
    return ui;
}

} // namespace Velmora::Content::Ui
