#pragma once
// The text-fit check of the whole game: every registered scene and every dialog and overlay the
// game shows, in one language and at one screen size, judged by Engine::TextFit.
//
//   // a fresh game (FrameLoop::ResetAll, a data directory), nothing booted yet:
//   TextFitReport r = CheckTextFit({.language = "de", .width = 1080, .height = 1920});
//   for (const auto& line : r.faults) std::cerr << line << "\n";
//
// It boots the game as the app does (content, start-up hooks, "Loading" until it moves on),
// then opens, in turn and each from a fresh load, every name SceneManager has registered (so a
// scene added later is covered with no edit here), lets it settle, checks it, taps the middle of
// the screen (many scenes start on a tap) and checks again; a mini-game scene (a GameSceneBase)
// is also checked with its result screen and its game-over screen up. Then the room's settings
// window and shops, the bonus offer, the "no video" message, the rating prompt, the consent
// dialog and the stand-in ads' interstitial and rewarded overlays. Each fault line names the phase, the
// label's object path, its text, the rule and the distance in pixels:
//   `[de 1080x1920] Room: settings: "SettingCanvas/.../Label" ("Datenschutz"): box: 12 px at the right ...`
// A fault seen in several phases (a shared control) is listed once with every phase it was in.

#include <string>
#include <vector>

namespace Velmora::App {

struct TextFitRunSettings {
    std::string language = "en"; // as --lang
    int width = 1080;            // screen pixels
    int height = 1920;
    // Notch and home bar of a simulated phone, in pixels (left, top, right, bottom).
    float safeInsets[4] = {0, 0, 0, 0};
};

struct TextFitReport {
    std::vector<std::string> phases; // every phase checked, in order
    std::vector<std::string> faults; // one line per distinct fault
};

[[nodiscard]] TextFitReport CheckTextFit(const TextFitRunSettings& settings);

// The screens every language is checked on: a 9:16 phone with a notch and a home bar (the safe
// area), a wider 3:4 screen (a canvas shorter in reference units) and a tall notched 19.5:9 phone.
[[nodiscard]] std::vector<TextFitRunSettings> StandardTextFitScreens(const std::string& language);

// `velmora check-text [--lang L] [--window WxH] [--safe-area L,T,R,B]`: the report for one
// language (default: all eight) on the standard screens (or the given one); exits 0 when nothing
// is at fault, else 1.
[[nodiscard]] int CheckTextCommand(int argc, char** argv);

} // namespace Velmora::App
