/*
 * Plays a mini-game without rules through GameSceneBase and checks the shared course of a level:
 * controls, skip video, interstitial, game-over and result screens, and what is saved. The fixture
 * fills the level table and registers the scenes; Play then sets the profile, runs start-up and
 * loads the scene, so a test has to change the save before calling it. From there a test shows a
 * clear or a game over, or taps a control, lets game time pass, and reads the result from the
 * scene's streams, the visible objects, the save and the trace events. Tests with several cases
 * call NewGame before each Play.
 */
#include "game/flow/GameSceneBase.h"

#include "tests/support/GameTest.h"

#include "content/scenes/Props.h"
#include "content/ui/GameUi.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Trace.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/flow/SceneButtons.h"
#include "game/flow/StartUp.h"
#include "game/persistence/SaveData.h"
#include "game/result/ResultUIController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Game {
namespace {

using namespace Engine;

// A mini-game with no rules of its own: the test decides when it is won or lost. Like the real
// ones it clears at once when the skip video was watched.
class MiniGame : public GameSceneBase {
public:
    // Records the stage and each answer of the skip video, refusals included, but clears on a true
    // one alone. The clear waits 0.2 s before its interstitial and result screen, which tests that
    // watch a video must allow for. AddTo ties the subscription to this component, whose pointer
    // the callback holds.
    void Init(int stage) override {
        stages.push_back(stage);
        OnClearRewardAsObservable()
            .Subscribe([this](bool rewarded) {
                rewards.push_back(rewarded);
                if (rewarded) {
                    ShowGameClearUI(0.2f);
                }
            })
            .AddTo(*this);
    }

    std::vector<int> stages;
    std::vector<bool> rewards;
};

// The position counts from the anchor, a corner or edge of the parent: {0, 1} with {130, -170} is
// 130 right of and 170 below the top left corner. The raycast target is what lets the picture take
// taps.
Image& Tappable(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    Image& image = Content::Props::Picture(parent, name, "RoundedRect", anchor, position, size, Color::White);
    image.raycastTarget = true;
    return image;
}

// Stretched over its parent with an image that takes taps, so a tap anywhere on the screen reaches
// it. It starts inactive, because showing it is the scene's job.
GameObject& FullScreen(GameObject& parent, const char* name) {
    GameObject& screen = Engine::Ui::CreateElement(name, parent);
    screen.GetComponent<RectTransform>()->Stretch();
    screen.AddComponent<Image>().raycastTarget = true;
    screen.SetActive(false);
    return screen;
}

// The shared interface in its plainest form: buttons, objective, game-over and result screens.
void BuildMiniGame(bool canBeLost) {
    // The names given here are the ones the tests look up and tap, and the last test expects the
    // same names from the shared interface. The scene component is added before its fields are
    // wired; its Start comes a frame after the load, when they are all set.
    auto& root = World::CreateGameObject("MiniGame");
    auto& scene = root.AddComponent<MiniGame>();
    GameObject& canvas = Engine::Ui::CreateCanvas("Canvas");

    Image& room = Tappable(canvas, "RoomButton", {0, 1}, {130, -170}, {150, 150});
    auto& roomButton = room.gameObject().AddComponent<RoomButton>();
    roomButton.roomButton = room.gameObject().AddComponent<Button>();
    scene.roomButton = roomButton;

    Image& skip = Tappable(canvas, "SkipButton", {1, 1}, {-200, -170}, {300, 130});
    auto& skipButton = skip.gameObject().AddComponent<SkipButton>();
    skipButton.button = skip.gameObject().AddComponent<Button>();
    scene.skipButton = skipButton;

    scene.purposeUI =
        Content::Props::Text(canvas, "PurposeUI", {0.5f, 1}, {0, -360}, {900, 150}, 60, Color::Black)
            .gameObject();
    // Without this object the field stays unset, and that alone marks a level that cannot be lost.
    if (canBeLost) {
        scene.gameOverUI = FullScreen(canvas, "GameOverUI");
    }
    GameObject& result = FullScreen(canvas, "ResultUI");
    scene.resultUIController = result.AddComponent<Result::ResultUIController>();
    Content::Props::Text(result, "LevelLabel", {0.5f, 0.5f}, {0, 0}, {600, 120}, 60, Color::Black)
        .gameObject()
        .AddComponent<ClearLevelUI>();

    // Belongs to the scene root and not to the result screen, so showing the result does not bring
    // it up; the scene has to activate it as well.
    GameObject& confetti = World::CreateGameObject("Confetti", &root.transform());
    confetti.SetActive(false);
    scene.confetti = confetti;
}

// The same mini-game dressed with the shared interface the content builds.
void BuildMiniGameWithSharedUi() {
    auto& root = World::CreateGameObject("MiniGame");
    auto& scene = root.AddComponent<MiniGame>();
    (void)Content::Ui::BuildGameSceneUi(scene, {.purposeKey = "TAP_TO_PLAY"});
}

class GameSceneBaseTest : public Testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Label texts are compared in English, as in "Level 12" and "Tap to play".
        Engine::Application::SetLanguageCode("en");
        std::vector<LevelData> levels;
        // The stage equals the level number. Fifteen levels leave room above the highest one used,
        // so clearing level 12 leads to 13 and does not wrap to 1.
        for (int i = 1; i <= 15; ++i) {
            levels.push_back({"MiniGame", i});
        }
        UseLevels({levels});
        Engine::SceneManager::Register("MiniGame", [] { BuildMiniGame(true); });
        // This scene and the next are not in the level table; Play opens them by name.
        Engine::SceneManager::Register("MiniGameNoLoss", [] { BuildMiniGame(false); });
        Engine::SceneManager::Register("MiniGameUi", [] { BuildMiniGameWithSharedUi(); });
        RegisterTestScene("Room");
    }

    // Start-up, the ads layer initialised, then the level's scene as the flow opens it.
    void Play(const char* sceneName = "MiniGame", const nlohmann::json& profile = nlohmann::json::object()) {
        // The profile has to be in place before the start-up hooks run, because the ads layer
        // starts up in the wait that follows them.
        SetProfile(profile);
        RunStartUpHooks();
        StepSeconds(1.1);
        Engine::SceneManager::LoadScene(sceneName);
        Step();
        ASSERT_NE(Scene(), nullptr);
        Step(); // Start
    }

    [[nodiscard]] static MiniGame* Scene() { return World::FindObjectOfType<MiniGame>(); }
    // Searches inactive objects too, since the result and game-over screens and the confetti start
    // hidden.
    [[nodiscard]] static GameObject& Object(const char* name) {
        GameObject* object = World::FindIncludingInactive(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // False also when the object itself is active but a parent is hidden.
    [[nodiscard]] static bool Shown(const char* name) { return Object(name).ActiveInHierarchy(); }

    // The "ad" trace events of one kind, as "placement result".
    [[nodiscard]] static std::vector<std::string> Ads(const char* kind) {
        // Entries keep the order of the trace. An event with an empty placement gives a string
        // with a leading space, such as " shown".
        std::vector<std::string> out;
        for (const auto& e : Trace::EventsNamed("ad")) {
            if (e.at("kind") == kind) {
                out.push_back(e.at("placement").get<std::string>() + " " + e.at("result").get<std::string>());
            }
        }
        return out;
    }
};

TEST_F(GameSceneBaseTest, TheResultAndTheConfettiAppearTogetherAfterTheWaitAndAnyInterstitial) {
    struct Case {
        const char* name;
        bool interstitialReady;
        double resultAfter; // seconds of game time after ShowGameClearUI(1.7)
    };
    const Case cases[] = {
        {"no interstitial to show", false, 1.7},
        {"interstitial first", true, 1.7 + AdsMediation::AdSeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        Play("MiniGame", {{"interstitial_ready", c.interstitialReady}});
        int clears = 0;
        Scene()->OnGameClearAsObservable().Subscribe([&] { ++clears; });

        const double start = Time::GameTime();
        Scene()->ShowGameClearUI(1.7f);
        // A clear takes the controls away in the call itself, before the wait and the
        // interstitial; a game over leaves them until its screen shows.
        EXPECT_FALSE(Shown("RoomButton"));
        EXPECT_FALSE(Shown("SkipButton"));
        EXPECT_FALSE(Shown("PurposeUI"));
        // Looking at the confetti before each step proves it is not early, and the check after the
        // loop proves it is not late. The limit of 10 s ends the loop if the result fails to
        // appear.
        while (!Shown("ResultUI") && Time::GameTime() - start < 10) {
            EXPECT_FALSE(Shown("Confetti"));
            Step();
        }
        const double elapsed = Time::GameTime() - start;
        EXPECT_TRUE(Shown("Confetti")) << "in the result's frame";
        EXPECT_GE(elapsed, c.resultAfter - 1e-6);
        // Two frames of slack for the steps between the wait, the interstitial and the screen.
        EXPECT_LE(elapsed, c.resultAfter + 2.0 / 60.0) << "the result follows the interstitial at once";
        EXPECT_EQ(clears, 1);
        // An interstitial that is not ready is still asked for and traced, but adds no time.
        EXPECT_EQ(Ads("interstitial"),
                  std::vector<std::string>{c.interstitialReady ? " shown" : " not_ready"});
    }
}

TEST_F(GameSceneBaseTest, EveryMiniGamePlaysTheGameMusicAndSoundsItsClearAndGameOver) {
    const auto sounds = [] {
        std::vector<std::string> names;
        for (const auto& e : Trace::EventsNamed("sound")) {
            names.push_back(e.at("name").get<std::string>());
        }
        return names;
    };
    struct Case {
        bool clear;
        const char* screen;
        const char* cue;
    };
    for (const Case& c : {Case{true, "ResultUI", "clear"}, Case{false, "GameOverUI", "fail"}}) {
        SCOPED_TRACE(c.cue);
        NewGame();
        Play();
        const auto music = Trace::EventsNamed("music");
        ASSERT_FALSE(music.empty());
        EXPECT_EQ(music.back().at("track"), "play");
        c.clear ? Scene()->ShowGameClearUI(0.5f) : Scene()->ShowGameOverUI();
        // The cue is counted before every frame in which the screen is still hidden and once more
        // after the frame that shows it, so 0 and then 1 pins the sound to that frame. The 600
        // frames only bound the loop.
        for (int frame = 0; !Shown(c.screen) && frame < 600; ++frame) {
            const auto before = sounds();
            EXPECT_EQ(std::count(before.begin(), before.end(), c.cue), 0) << "before the screen shows";
            Step();
        }
        const auto after = sounds();
        EXPECT_EQ(std::count(after.begin(), after.end(), c.cue), 1) << "in the frame the screen shows";
    }
}

TEST_F(GameSceneBaseTest, ALevelWithoutAGameOverScreenCannotBeLost) {
    Play("MiniGameNoLoss");
    bool over = false;
    bool overEnded = false;
    // Watches the end of the stream as well as its values, so a game over that is refused by
    // completing the stream would be noticed.
    Scene()->OnGameOverAsObservable().Subscribe([&] { over = true; }, [&] { overEnded = true; });
    // With no game-over screen wired the call has no effect: no event, no interstitial, and the
    // controls stay.
    Scene()->ShowGameOverUI();
    StepSeconds(3);
    EXPECT_FALSE(over);
    EXPECT_FALSE(overEnded) << "the stream stays open";
    EXPECT_TRUE(Shown("RoomButton"));
    EXPECT_TRUE(Shown("SkipButton"));
    EXPECT_TRUE(Ads("interstitial").empty());
}

TEST_F(GameSceneBaseTest, ATapOnTheGameOverScreenFinishesTheLevelUncleared) {
    Play();
    std::vector<bool> finished;
    int overs = 0;
    int clears = 0;
    Scene()->OnGameFinishAsObservable().Subscribe([&](bool cleared) { finished.push_back(cleared); });
    Scene()->OnGameOverAsObservable().Subscribe([&] { ++overs; });
    Scene()->OnGameClearAsObservable().Subscribe([&] { ++clears; });

    Scene()->ShowGameOverUI();
    EXPECT_TRUE(Shown("RoomButton")) << "the interstitial plays first; the controls go after the screen";
    // No wait is asked for here as it is for a clear, so the length of the interstitial plus a
    // margin is enough.
    StepSeconds(AdsMediation::AdSeconds + 0.1);
    ASSERT_TRUE(Shown("GameOverUI"));
    EXPECT_FALSE(Shown("RoomButton"));
    EXPECT_FALSE(Shown("SkipButton"));
    EXPECT_EQ(overs, 1);

    TapObject("GameOverUI");
    // Nothing is reported until the tap; the game over itself does not finish the level.
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_EQ(clears, 0);
    EXPECT_EQ(SaveData::Level(), 1) << "nothing recorded";
}

TEST_F(GameSceneBaseTest, TheResultScreensNextLevelFinishesTheLevelClearedOnce) {
    Play();
    EXPECT_EQ(Scene()->stages, std::vector<int>{1});
    int starts = 0;
    Scene()->OnGameStartAsObservable().Subscribe([&] { ++starts; });
    // No frame passes between subscribing and this check: a late subscriber is handed the start
    // that has already happened.
    EXPECT_EQ(starts, 1) << "the scene was enabled before anyone asked";

    std::vector<bool> finished;
    Scene()->OnGameFinishAsObservable().Subscribe([&](bool cleared) { finished.push_back(cleared); });
    Scene()->ShowGameClearUI(0);
    StepSeconds(AdsMediation::AdSeconds + 0.2);
    ASSERT_TRUE(Shown("ResultUI"));
    // The level moves on with the clear and not with the button, so a player who quits on the
    // result screen keeps the progress.
    EXPECT_EQ(SaveData::Level(), 2) << "the flow advanced the level a frame after the clear";

    auto* result = Object("ResultUI").GetComponent<Result::ResultUIController>();
    // Sent twice in a row, as by a double tap; the second one must not finish the level again.
    result->onNextLevel.OnNext(Unit{});
    result->onNextLevel.OnNext(Unit{});
    EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(GameSceneBaseTest, ClearLevelUIShowsTheLevelJustCleared) {
    SaveData::SetLevel(12);
    Play();
    Scene()->ShowGameClearUI(0);
    StepSeconds(AdsMediation::AdSeconds + 0.2);
    // The save is already one ahead when the screen shows, so the label has to show 13 - 1 and not
    // the saved level.
    ASSERT_EQ(SaveData::Level(), 13);
    EXPECT_EQ(Object("LevelLabel").GetComponent<Label>()->Text(), "Level 12");
}

TEST_F(GameSceneBaseTest, SkipButtonAsksForOneVideoPerBurstOfTaps) {
    Play("MiniGame", {{"rewarded_watched", false}}); // the button stays for the second try
    int clicks = 0;
    Scene()->OnSkipButtonClickAsObservable().Subscribe([&] { ++clicks; });

    // Two fingers in one frame.
    auto* button = Object("SkipButton").GetComponent<Button>();
    PointerEventData data;
    // Calls the handler directly to get both clicks into one frame, without a step between them.
    button->OnPointerClick(data);
    button->OnPointerClick(data);
    EXPECT_EQ(clicks, 2) << "every click is reported";
    EXPECT_TRUE(Ads("rewarded").empty()) << "the request waits a frame";
    Step(2); // clicks between frames belong to the next one; the request follows a frame later
    EXPECT_EQ(Ads("rewarded"), std::vector<std::string>{"game_clear_reward shown"});
    StepSeconds(AdsMediation::AdSeconds + 0.2);

    // A quick double tap.
    Trace::ClearEvents();
    // A video closed without a reward leaves the button up for another try.
    ASSERT_TRUE(Shown("SkipButton"));
    TapObject("SkipButton");
    TapObject("SkipButton");
    StepSeconds(AdsMediation::AdSeconds + 0.2);
    // One video leaves two events, shown when it opens and not_rewarded when it closes, so these
    // two entries stand for a single request.
    EXPECT_EQ(Ads("rewarded"),
              (std::vector<std::string>{"game_clear_reward shown", "game_clear_reward not_rewarded"}));
}

TEST_F(GameSceneBaseTest, OnlyAWatchedSkipVideoHidesTheButtonAndClears) {
    struct Case {
        const char* name;
        bool ready, watched;
        bool rewarded;
    };
    // The last case has the watched flag set but no video ready, so the flag alone must not earn
    // the reward.
    const Case cases[] = {
        {"watched", true, true, true},
        {"closed early", true, false, false},
        {"no video", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        SaveData::SetLevel(5);
        Play("MiniGame", {{"rewarded_ready", c.ready}, {"rewarded_watched", c.watched}});
        TapObject("SkipButton");
        // The video, then the clear's 0.2 s and its interstitial.
        StepSeconds(2 * AdsMediation::AdSeconds + 0.5);
        // Exactly one answer per tap, also when there was no video to show.
        EXPECT_EQ(Scene()->rewards, std::vector<bool>{c.rewarded});
        EXPECT_EQ(Shown("SkipButton"), !c.rewarded);
        EXPECT_EQ(Shown("ResultUI"), c.rewarded) << "a watched video clears the level";
        const auto requests = Trace::EventsNamed("ad");
        bool sawRequest = false;
        for (const auto& e : requests) {
            if (e.at("kind") == "rewarded") {
                // The save holds level 5 at the tap, and the request carries 5 - 1 = 4.
                EXPECT_EQ(e.at("level"), 4) << "the skip video carries the cleared level";
                sawRequest = true;
            }
        }
        // Without this the loop above would pass unchecked when no request was traced.
        EXPECT_TRUE(sawRequest);
    }
}

TEST_F(GameSceneBaseTest, TheRoomButtonLeavesWithoutProgress) {
    SaveData::SetLevel(3);
    Play();
    TapObject("RoomButton");
    Step();
    EXPECT_EQ(ActiveScene(), "Room");
    // Leaving counts neither as a clear nor as a finished level, so both numbers stay as they
    // were.
    EXPECT_EQ(SaveData::Level(), 3);
    EXPECT_EQ(SaveData::AchieveLevel(), 0);
    const auto haptics = Trace::EventsNamed("haptic");
    ASSERT_EQ(haptics.size(), 1u);
    EXPECT_EQ(haptics[0].at("ms"), 5) << "a medium impact";
}

TEST_F(GameSceneBaseTest, TheSharedInterfaceFillsTheContractAndPlaysLikeIt) {
    Play("MiniGameUi", {{"rewarded_watched", false}});
    MiniGame& scene = *Scene();
    // The built interface has to start in the same state as the hand-made one: controls and
    // objective visible, screens and confetti hidden.
    for (const char* name : {"RoomButton", "SkipButton", "PurposeUI"}) {
        EXPECT_TRUE(Shown(name)) << name;
    }
    for (const char* name : {"GameOverUI", "ResultUI", "Confetti"}) {
        EXPECT_FALSE(Shown(name)) << name;
    }
    // The builder must fill the scene's own fields, not just create objects with the right names,
    // because the base scene works through these fields.
    EXPECT_EQ(scene.roomButton->gameObject().name, "RoomButton");
    EXPECT_EQ(scene.skipButton->gameObject().name, "SkipButton");
    EXPECT_EQ(scene.purposeUI->name, "PurposeUI");
    EXPECT_EQ(scene.gameOverUI->name, "GameOverUI");
    EXPECT_EQ(scene.resultUIController->gameObject().name, "ResultUI");
    EXPECT_EQ(scene.confetti->name, "Confetti");
    EXPECT_EQ(Object("PurposeUI").GetComponent<Label>()->Text(), "Tap to play");

    TapObject("SkipButton");
    Step();
    EXPECT_EQ(Ads("rewarded"), std::vector<std::string>{"game_clear_reward shown"});
    StepSeconds(AdsMediation::AdSeconds + 0.2);
    // The refused reward leaves the level running, so the same scene can go on to a game over.
    EXPECT_EQ(scene.rewards, std::vector<bool>{false});

    std::vector<bool> finished;
    scene.OnGameFinishAsObservable().Subscribe([&](bool cleared) { finished.push_back(cleared); });
    scene.ShowGameOverUI();
    StepSeconds(AdsMediation::AdSeconds + 0.2);
    ASSERT_TRUE(Shown("GameOverUI"));
    EXPECT_FALSE(Shown("SkipButton"));
    // Well away from the centre, to show that the whole screen takes the tap.
    Tap({100, 300}); // anywhere on the screen
    EXPECT_EQ(finished, std::vector<bool>{false});
}

} // namespace
} // namespace Velmora::Game
