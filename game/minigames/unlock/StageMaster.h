#pragma once
// The unlock stages, loaded from the content table "UnLockStageMaster"
// (data/UnLockStageMaster.json):
//
//   {"stages": [{"pass": "1234", "place": "UnLockPlace_Park"}, ...]}
//
// `pass` is the phone's passcode: 1 to 8 digits 0-9 (the phone shows one dot per digit, and the
// scene has eight). `place` is the prefab of the stage's surroundings, instantiated at its own
// placement. Problems throw Engine::ContentError naming the file and the row; the content
// registers the places first.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::UnLock {

struct StageData {
    std::string pass;
    std::string place;
};

struct StageMaster {
    // The most digits a passcode may have (dots and digit labels in the scene).
    static constexpr std::size_t MaxDigits = 8;

    std::vector<StageData> stages;

    [[nodiscard]] int Max() const { return static_cast<int>(stages.size()); }
    // stages[stage - 1]; throws std::out_of_range outside 1..Max().
    [[nodiscard]] const StageData& Get(int stage) const;
    // Every stage's passcode in stage order (the scene's `passes`).
    [[nodiscard]] std::vector<std::string> Passes() const;

    [[nodiscard]] static StageMaster FromJson(const nlohmann::json& json, const std::string& source);
    // Loads and checks "UnLockStageMaster" (the start-up table check calls this too).
    [[nodiscard]] static StageMaster Load();
};

} // namespace Velmora::UnLock
