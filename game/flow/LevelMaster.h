#pragma once
// The level table: dates, each an ordered list of levels, each level a mini-game scene and a
// stage of it. Level numbers are 1-based and run through the dates in order, so level 1 is the
// first level of the first date and the first level of date k + 1 follows the last of date k.
//
//   const LevelMaster& table = LevelMasterPack::Get();
//   if (const LevelData* level = table.Get(SaveData::Level())) LoadScene(level->scene);
//
// The queries walk the dates in order; a level number beyond the last level (or below 1) gives
// the values of the table below, never an error.

#include <string>
#include <vector>

namespace Velmora::Game {

struct LevelData {
    std::string scene; // the mini-game scene to load
    int stage = 1;     // handed to that scene's Init, counted from 1

    friend bool operator==(const LevelData&, const LevelData&) = default;
};

struct DateData {
    std::vector<LevelData> levels;

    [[nodiscard]] int Max() const { return static_cast<int>(levels.size()); }
    // 0-based; throws std::out_of_range outside the date.
    [[nodiscard]] const LevelData& Get(int index) const { return levels.at(static_cast<std::size_t>(index)); }
};

class LevelMaster {
public:
    std::vector<DateData> dates;

    // Total number of levels over all dates.
    [[nodiscard]] int Max() const;

    // Query             | level inside a date            | level beyond the table
    // Get               | that level                     | nullptr
    // GetLevelIndexInDate | 0-based position in its date | 0
    // GetLevelNumInDate | number of levels of its date   | 1
    // GetDateIndex      | 0-based index of its date      | 0
    // The pointer stays valid as long as the table does.
    [[nodiscard]] const LevelData* Get(int level) const;
    [[nodiscard]] int GetLevelIndexInDate(int level) const;
    [[nodiscard]] int GetLevelNumInDate(int level) const;
    [[nodiscard]] int GetDateIndex(int level) const;

private:
    struct Place {
        int date = -1; // -1: beyond the table
        int index = 0;
    };
    [[nodiscard]] Place Locate(int level) const;
};

} // namespace Velmora::Game
