/*
 * Reads a text grid into a lot and searches it for the shortest way out. Parse is the gate: the
 * other methods rely on the closed border, the straight cars and the single exit it has checked. A
 * State holds one number per car, in the order of cars. Start reads it off the parsed cars,
 * Occupancy spreads it back over a grid, FreeCells measures one slide on that grid, and Solve runs
 * its search with FreeCells as the only rule of movement.
 */
#include "Lot.h"

#include <algorithm>
#include <map>
#include <queue>
#include <stdexcept>

namespace Velmora::Game::ExitParking {
namespace {

bool IsCarChar(char c) {
    return c == 'D' || (c >= 'a' && c <= 'z');
}

} // namespace

Lot Lot::Parse(const std::vector<std::string>& grid) {
    Lot lot;
    if (grid.size() < 3) {
        throw std::invalid_argument("a lot needs at least 3 rows");
    }
    lot.height = static_cast<int>(grid.size());
    lot.width = static_cast<int>(grid[0].size());
    if (lot.width < 3) {
        throw std::invalid_argument("a lot needs at least 3 columns");
    }
    // Keyed by letter, so the cars come out in character order: 'D' sorts before 'a', which puts
    // the date car at index 0 of a valid lot.
    std::map<char, std::vector<std::pair<int, int>>> cells;
    int exits = 0;
    for (int r = 0; r < lot.height; ++r) {
        const std::string& line = grid[static_cast<std::size_t>(r)];
        if (static_cast<int>(line.size()) != lot.width) {
            throw std::invalid_argument("row " + std::to_string(r) + " has " + std::to_string(line.size()) +
                                        " cells, the first row " + std::to_string(lot.width));
        }
        std::string clean = line;
        for (int c = 0; c < lot.width; ++c) {
            const char ch = line[static_cast<std::size_t>(c)];
            const bool border = r == 0 || c == 0 || r == lot.height - 1 || c == lot.width - 1;
            if (IsCarChar(ch)) {
                if (border) {
                    throw std::invalid_argument(std::string("car '") + ch + "' stands on the border");
                }
                cells[ch].emplace_back(c, r);
                // The cell under a car is kept as free floor, since cars move and Occupancy works
                // out where they are.
                clean[static_cast<std::size_t>(c)] = '.';
            } else if (ch == 'E') {
                if (!border) {
                    throw std::invalid_argument("the exit 'E' must be on the border");
                }
                ++exits;
                lot.exitCol = c;
                lot.exitRow = r;
            } else if (ch == '.') {
                if (border) {
                    throw std::invalid_argument("the border has a gap at row " + std::to_string(r) +
                                                ", column " + std::to_string(c) + " that is not the exit");
                }
            } else if (ch != '#' && ch != 'S') {
                throw std::invalid_argument(std::string("unknown cell '") + ch + "'");
            }
        }
        lot.rows.push_back(clean);
    }
    if (exits != 1) {
        throw std::invalid_argument("a lot needs exactly one exit 'E', found " + std::to_string(exits));
    }
    for (auto& [id, list] : cells) {
        std::sort(list.begin(), list.end(), [](auto a, auto b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        LotCar car;
        car.id = id;
        car.col = list.front().first;
        car.row = list.front().second;
        car.length = static_cast<int>(list.size());
        if (car.length < 2 || car.length > 3) {
            throw std::invalid_argument(std::string("car '") + id + "' is " + std::to_string(car.length) +
                                        " cells long; cars are 2 or 3");
        }
        const bool sameRow =
            std::all_of(list.begin(), list.end(), [&](auto p) { return p.second == car.row; });
        const bool sameCol =
            std::all_of(list.begin(), list.end(), [&](auto p) { return p.first == car.col; });
        car.alongRow = sameRow;
        for (int i = 0; i < car.length; ++i) {
            const auto p = list[static_cast<std::size_t>(i)];
            // Each cell must be the first one plus i along the car's axis. Columns 2 and 3 of one
            // row pass; 2 and 4 fail at i = 1, and an L shape fails because neither sameRow nor
            // sameCol holds.
            const bool inLine = sameRow ? p.first == car.col + i : (sameCol && p.second == car.row + i);
            if (!inLine) {
                throw std::invalid_argument(std::string("car '") + id + "' is not one straight run of cells");
            }
        }
        lot.cars.push_back(car);
    }
    const auto date =
        std::find_if(lot.cars.begin(), lot.cars.end(), [](const LotCar& c) { return c.IsDateCar(); });
    if (date == lot.cars.end()) {
        throw std::invalid_argument("a lot needs the date car 'D'");
    }
    lot.dateCar = static_cast<int>(date - lot.cars.begin());
    // Any car lying on the exit's line along it could drive out; only the date car may.
    const bool exitSide = lot.exitCol == 0 || lot.exitCol == lot.width - 1;
    for (const LotCar& car : lot.cars) {
        const bool onLine =
            exitSide ? (car.alongRow && car.row == lot.exitRow) : (!car.alongRow && car.col == lot.exitCol);
        if (car.IsDateCar() && !onLine) {
            throw std::invalid_argument("the date car does not lie on the exit's line, along it");
        }
        if (!car.IsDateCar() && onLine) {
            throw std::invalid_argument(std::string("car '") + car.id +
                                        "' lies on the exit's line and could drive out");
        }
    }
    return lot;
}

// Cells outside the grid count as walls, so callers may step past the edge without a range check
// of their own. 'E' is not a wall here.
bool Lot::IsWall(int col, int row) const {
    if (col < 0 || row < 0 || col >= width || row >= height) {
        return true;
    }
    const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    return c == '#' || c == 'S';
}

Lot::State Lot::Start() const {
    State s;
    for (const LotCar& car : cars) {
        s.push_back(car.alongRow ? car.col : car.row);
    }
    return s;
}

// Marks each cell with the index of the car on it, or -1. The state is not range-checked: it needs
// one entry per car, with each car inside the grid.
std::vector<std::vector<int>> Lot::Occupancy(const State& state) const {
    std::vector<std::vector<int>> grid(static_cast<std::size_t>(height),
                                       std::vector<int>(static_cast<std::size_t>(width), -1));
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const LotCar& car = cars[i];
        for (int k = 0; k < car.length; ++k) {
            const int c = car.alongRow ? state[i] + k : car.col;
            const int r = car.alongRow ? car.row : state[i] + k;
            grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = static_cast<int>(i);
        }
    }
    return grid;
}

// Walks the car's leading cell outwards until something stops it. For the date car in a row
// "#DD.b..E" the front starts at column 2, column 3 is free and 'b' holds column 4, so the result
// is 1. With 'b' gone, columns 3 to 6 are free and the exit at 7 makes it 5 and sets goal.
int Lot::FreeCells(const State& state, const LotMove& move, bool& goal) const {
    goal = false;
    const auto grid = Occupancy(state);
    const LotCar& car = cars[static_cast<std::size_t>(move.car)];
    const int at = state[static_cast<std::size_t>(move.car)];
    // Forwards is +X along a row, and up the rows (towards row 0) along a column.
    const int step = car.alongRow ? move.direction : -move.direction;
    int front = step > 0 ? at + car.length - 1 : at;
    int free = 0;
    for (;;) {
        front += step;
        const int c = car.alongRow ? front : car.col;
        const int r = car.alongRow ? car.row : front;
        if (c == exitCol && r == exitRow && move.car == dateCar) {
            goal = true;
            return free + 1;
        }
        // IsWall has to come first: it also catches cells off the grid, which must not be looked
        // up in grid.
        if (IsWall(c, r) || grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] >= 0) {
            return free;
        }
        ++free;
    }
}

// Each step of the search is one full slide, so states are expanded in order of moves made and the
// first goal found is a shortest solution. nullopt means either that no way out exists or that
// seen reached maxStates first.
std::optional<Lot::Solution> Lot::Solve(const State& from, std::size_t maxStates) const {
    std::map<State, std::pair<State, LotMove>> seen;
    std::queue<State> open;
    // The start is its own predecessor; its move with car -1 never gets into a path, as the walk
    // back stops at from.
    seen.emplace(from, std::make_pair(from, LotMove{-1, 0}));
    open.push(from);
    while (!open.empty() && seen.size() < maxStates) {
        const State s = open.front();
        open.pop();
        for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
            for (const int dir : {1, -1}) {
                const LotMove move{i, dir};
                bool goal = false;
                const int n = FreeCells(s, move, goal);
                // Driving out gives no new state to store: the last move is noted first, then the
                // path is followed back through seen and reversed. A goal straight from the start
                // skips the loop and gives one move.
                if (goal) {
                    Solution solution;
                    solution.path.push_back(move);
                    State back = s;
                    while (back != from) {
                        const auto& [prev, m] = seen.at(back);
                        solution.path.push_back(m);
                        back = prev;
                    }
                    std::reverse(solution.path.begin(), solution.path.end());
                    solution.moves = static_cast<int>(solution.path.size());
                    return solution;
                }
                if (n == 0) {
                    continue;
                }
                State next = s;
                const LotCar& car = cars[static_cast<std::size_t>(i)];
                // Has to use the same sign rule as FreeCells: two cells forwards along a column
                // take the row from 4 to 2.
                next[static_cast<std::size_t>(i)] += (car.alongRow ? dir : -dir) * n;
                // emplace refuses a state already seen, which keeps the earlier path, at least as
                // short, and lets the search end although slides can be undone.
                if (seen.emplace(next, std::make_pair(s, move)).second) {
                    open.push(next);
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace Velmora::Game::ExitParking
