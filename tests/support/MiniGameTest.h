#pragma once
// A mini-game scene opened the way the flow opens it, for the scene tests:
//
//   class TalkSceneTest : public MiniGameTest {};
//   TEST_F(TalkSceneTest, Something) {
//       UseLevels({{{"Talk", 1}}});
//       RegisterScene("Talk", [] { Content::Scenes::BuildTalk(); }); // after the start-up hooks
//       OpenLevel(1, "Talk");                                        // the level starts, one frame
//       EXPECT_TRUE(PlayOut(20));                                    // until a result shows
//   }

#include "tests/support/GameTest.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "game/flow/LevelMasterPack.h"
#include "game/toolkit/MessageButton.h"
#include "game/toolkit/MessageData.h"
#include "game/toolkit/VirtualCameraManager.h"

#include <functional>
#include <string>
#include <vector>

namespace Velmora::Testing {

// Lines of a scripted conversation: hers (variants by the player's last choice), his choices.
[[nodiscard]] inline Game::MessageData Girl(std::vector<std::string> variants) {
    return {false, std::move(variants)};
}
[[nodiscard]] inline Game::MessageData Player(std::vector<std::string> choices) {
    return {true, std::move(choices)};
}

class MiniGameTest : public GameTest {
protected:
    // No interstitial is ready, so none comes before a result screen: the scene's own timings.
    void SetUp() override {
        GameTest::SetUp();
        SetProfile({{"interstitial_ready", false}});
        startedUp_ = false;
    }

    // One date of `scene` at stages 1..count, in order (level n plays stage n).
    static std::vector<Game::LevelData> AllStages(const std::string& scene, int count);

    // Field `key` (text) of every row of the content table `table`'s "stages", read raw (a stage
    // table proper needs the scene's prefabs registered).
    [[nodiscard]] static std::vector<std::string> StageTexts(const char* table, const char* key);

    // `scene` as built by `build`; the first call in a test runs the game's start-up hooks first.
    void RegisterScene(const std::string& scene, Engine::SceneManager::Builder build);
    // Plays level `level` as the flow does (the saved level, the level start, one frame); fails
    // the test unless `scene` is then the active scene.
    void OpenLevel(int level, const std::string& scene);

    [[nodiscard]] static bool Shown(const char* name);
    // Steps frames until `done` holds or `seconds` have passed; returns done().
    bool StepUntil(const std::function<bool()>& done, double seconds);
    // Steps until the result or the game-over screen shows (at most `seconds`); true for the
    // result.
    bool PlayOut(double seconds);
    // Leaves the result screen as a player declining its extras does (the relation's next, then
    // "No, thanks"), stopping early once `until` shows.
    void LeaveResult(const char* until);

    // The live camera of `cameras` (1-based: the one at priority 99), 0 for none.
    [[nodiscard]] static int LiveCamera(const Game::VirtualCameraManager& cameras);
    // Marks of reply buttons, in order: 'G' right, 'B' wrong, '-' none, 'x' hidden.
    [[nodiscard]] static std::string Marks(const std::vector<Engine::Ref<Game::MessageButton>>& buttons);

private:
    bool startedUp_ = false;
};

} // namespace Velmora::Testing
