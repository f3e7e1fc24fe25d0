#pragma once
// The autoplay bot: plays the game the way a player does, with injected taps and drags only.
//
//   Autoplay::Bot bot({.mode = Autoplay::Mode::Mixed, .levels = 20});
//   FrameLoop::AddHook(FramePhase::Input, [&bot] { bot.Tick(); });
//
// Each frame it looks at what is on screen and, when its finger is free and it has "looked" long
// enough (a short human pause after anything appears), acts: it waits through the loading and
// introduction scenes, taps the room to play, plays the levels of the scenes it knows (see
// ScenePlayer.h), claims or declines on the result screen, takes or skips gifts and fake
// rewards, continues relation scenes, answers the rating and consent dialogs, skips the dates
// still being made, and leaves mini-games it does not know through the room button (then stops,
// since the same level would follow).
//
// Decisions go to the trace as `autoplay {action, ...}`:
//   play {scene, level, intent: "clear"|"fail"|"skip"}    a level attempt begins
//   result {level, cleared}                                the result or game-over screen is up
//   claim / decline {level}                                the result screen's choice
//   bonus_offer {level, take}                              a bonus level's VIP offer answered
//   paid {level, coins}                                    what the result screen added
//   gift {take} / fake_reward {take} / relation_continue   follow-up scenes
//   rating {answer: "no"} / consent {answer: "accept"}     dialogs
//   skip_unfinished {scene, level}                         a date still being made is skipped
//   leave_unknown {scene}                                  a mini-game without a player
//   done {cleared, reason}                                 the bot stops and quits the run:
//        "levels", "unknown_scene" (left through the room button), "stuck" (no scene loads
//        after a choice: a level the game cannot load), or the run's own end ("seconds", ...)

#include "app/autoplay/RoomShopper.h"
#include "app/autoplay/ScenePlayer.h"
#include "engine/rx/ScopedSubscription.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace Velmora::App::Autoplay {

// clear: win every level; fail: lose every attempt on purpose; skip: clear through the skip
// button's video; mixed: a seeded mixture of the three per attempt.
enum class Mode { Clear, Fail, Skip, Mixed };
// On the result screen: claim the multiplied reward, decline, or a seeded mixture. Gifts and
// fake rewards follow the same choice (claim: take them).
enum class Choice { Claim, Decline, Mixed };

struct Settings {
    Mode mode = Mode::Clear;
    Choice result = Choice::Claim;
    // Stop (and quit the run) once this many levels were cleared and their result left.
    std::optional<int> levels;
    std::int64_t seed = 1;
    // Go home through the room button at the start of every fifth level and shop in the room
    // (see RoomShopper.h); `autoplay {action: "home", level}` marks the way there.
    bool shop = false;
};

class Bot {
public:
    explicit Bot(Settings settings);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Input phase of every frame: decide and queue this frame's input.
    void Tick();

    [[nodiscard]] int ClearedLevels() const { return cleared_; }
    [[nodiscard]] bool Done() const { return done_; }

private:
    class BotFinger;
    // What this attempt at a level is for: a played clear, a loss on purpose, the skip video.
    enum class Attempt { Clear, Fail, Skip };

    void OnSceneLoaded(const std::string& scene);
    void Act(const std::string& scene);
    void PlayLevel(const std::string& scene);
    bool AnswerBonusOffer();
    void OnResultScreen();
    void OnGameOverScreen();
    // A mini-game's own offer after its result (the flower for the room); true while one is up.
    bool OnSceneOffer();
    bool TapIfShown(const char* name);
    void MadeChoice();
    // The seeded claim-or-decline (and take-or-skip) choice.
    [[nodiscard]] bool Coin();
    Attempt PickIntent();
    void Stop(const char* reason);

    Settings settings_;
    std::unique_ptr<BotFinger> finger_;
    std::unique_ptr<ScenePlayer> player_;
    std::unique_ptr<RoomShopper> shopper_;
    int homeFor_ = 0; // the level the bot last went home from
    std::mt19937_64 random_;
    std::string scene_;
    bool inLevel_ = false; // the loaded scene is a mini-game
    bool attemptBegun_ = false;
    bool resultSeen_ = false; // this attempt's result or game-over screen was noticed
    bool resultCleared_ = false;
    bool choiceMade_ = false; // claim or decline tapped
    bool nextTapped_ = false; // the result screen's continue label
    bool skipTapped_ = false;
    std::optional<bool> offerTake_; // the scene offer's answer, once chosen
    bool offerTapped_ = false;
    int bonusOfferTaps_ = 0; // taps on the bonus offer of this attempt
    bool leaving_ = false; // left an unknown scene through the room button
    bool stopAfterLeaving_ = false;
    bool done_ = false;
    Attempt intent_ = Attempt::Clear;
    double choiceTime_ = 0.0;
    double calmUntil_ = 0.0; // no action before this unscaled time: a player's reaction pause
    int cleared_ = 0;
    bool declinedAfterClaim_ = false;
    int level_ = 0; // the saved level when the scene loaded: the level being played
    int coinsAtResult_ = 0;
    std::optional<float> claimAim_; // arrow offset from the gauge centre the claim waits for
    int aimFrames_ = 0;
    bool loadSeen_ = false;
    Engine::ScopedSubscription sceneLoaded_;
};

} // namespace Velmora::App::Autoplay
