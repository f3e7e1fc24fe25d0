#pragma once
// A parking lot as a grid of cells, the way its stage row spells it, and the sliding rules on it.
//
//   "########"    '#' wall, 'S' side wall (a wall the second tutorial counts), '.' free floor,
//   "#..ab..#"    'E' the exit (a gap in the border), 'D' the date car, 'a'..'z' other cars:
//   "#DD.b..E"    each a straight run of 2 or 3 cells, lying along a row (it drives along X) or
//   "########"    a column (along Z). Rows run from the far side (+Z) to the near side.
//
// A move slides one car along its own axis as far as it can go, stopping at the first car or
// wall; the date car sliding towards the exit with a clear way to it drives out and the lot is
// solved. Lot::Parse checks the shape and that only the date car can ever reach the exit.

#include <optional>
#include <string>
#include <vector>

namespace Velmora::Game::ExitParking {

struct LotCar {
    char id = 'a';
    int col = 0; // the car's first cell: leftmost (along a row) or topmost (along a column)
    int row = 0;
    int length = 2;
    bool alongRow = true; // drives along X (its forward is +X), else along Z (forward +Z, up the rows)
    [[nodiscard]] bool IsDateCar() const { return id == 'D'; }
};

struct LotMove {
    int car = 0;       // index into Lot::cars
    int direction = 1; // +1 forwards (+X, or up the rows), -1 backwards
};

class Lot {
public:
    int width = 0;
    int height = 0;
    std::vector<std::string> rows; // the cars' letters replaced by '.'
    std::vector<LotCar> cars;
    int exitCol = 0;
    int exitRow = 0;
    int dateCar = 0; // index into cars

    // Checks and reads a grid; throws std::invalid_argument saying what is wrong.
    [[nodiscard]] static Lot Parse(const std::vector<std::string>& grid);

    [[nodiscard]] bool IsWall(int col, int row) const;
    // The cars' first-cell positions along their axes (col for a row car, row for a column car).
    using State = std::vector<int>;
    [[nodiscard]] State Start() const;
    // Cells a car may slide in `direction` from `state` (0: it cannot move); goal is set when it
    // is the date car reaching the exit.
    [[nodiscard]] int FreeCells(const State& state, const LotMove& move, bool& goal) const;

    // The fewest moves that get the date car out (breadth-first over the lot's states), with
    // the moves; nullopt when it cannot get out. States are capped at maxStates.
    struct Solution {
        int moves = 0;
        std::vector<LotMove> path;
    };
    [[nodiscard]] std::optional<Solution> Solve(const State& from, std::size_t maxStates = 400000) const;
    [[nodiscard]] std::optional<Solution> Solve() const { return Solve(Start()); }

private:
    [[nodiscard]] std::vector<std::vector<int>> Occupancy(const State& state) const;
};

} // namespace Velmora::Game::ExitParking
