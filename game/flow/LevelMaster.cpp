/*
 * Translates a running level number into a date and a position inside it. Locate does the walk,
 * and the queries that take a level turn its answer, or date -1 for no place, into their own
 * result.
 */
#include "LevelMaster.h"

namespace Velmora::Game {

int LevelMaster::Max() const {
    int total = 0;
    for (const DateData& date : dates) {
        total += date.Max();
    }
    return total;
}

LevelMaster::Place LevelMaster::Locate(int level) const {
    // With dates of 3 and 5 levels, level 5 starts with rest 4; the first date takes off 3, and 1
    // < 5 gives date 1, index 1. Level 9 starts with 8, is down to 0 after both dates and gets
    // date -1.
    int rest = level - 1;
    if (rest < 0) {
        return {};
    }
    for (std::size_t d = 0; d < dates.size(); ++d) {
        if (rest < dates[d].Max()) {
            return {static_cast<int>(d), rest};
        }
        rest -= dates[d].Max();
    }
    return {};
}

const LevelData* LevelMaster::Get(int level) const {
    const Place place = Locate(level);
    return place.date < 0 ? nullptr : &dates[static_cast<std::size_t>(place.date)].Get(place.index);
}

int LevelMaster::GetLevelIndexInDate(int level) const {
    const Place place = Locate(level);
    return place.date < 0 ? 0 : place.index;
}

int LevelMaster::GetLevelNumInDate(int level) const {
    const Place place = Locate(level);
    return place.date < 0 ? 1 : dates[static_cast<std::size_t>(place.date)].Max();
}

int LevelMaster::GetDateIndex(int level) const {
    const Place place = Locate(level);
    return place.date < 0 ? 0 : place.date;
}

} // namespace Velmora::Game
