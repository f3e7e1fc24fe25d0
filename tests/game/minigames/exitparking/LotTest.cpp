/*
 * Checks the sliding-car puzzle as plain data, without building a scene. Small text grids are
 * parsed into lots, whose free cells, solutions and rejections are compared with values that can
 * be counted by hand. The last test then loads the real stage table and has its recorded move
 * counts verified.
 */
#include "game/minigames/exitparking/Lot.h"

#include "engine/resources/Resources.h"
#include "game/minigames/exitparking/StageMaster.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Velmora::Game::ExitParking {
namespace {

TEST(LotTest, CarsStopAtTheFirstCarOrWall) {
    // Rows run from top to bottom: # is wall, a dot is free, D is the date car, E the exit, and
    // other letters are cars. Car a fills column 3 of rows 1 and 2, so below it there is one free
    // cell before c in row 4.
    const Lot lot = Lot::Parse({"########", "#..a...#", "#DDa..bE", "#.....b#", "#.cc...#", "########"});
    const Lot::State s = lot.Start();
    const auto index = [&](char id) {
        for (std::size_t i = 0; i < lot.cars.size(); ++i) {
            if (lot.cars[i].id == id) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    // Direction 1 means right for a car lying across and up for a standing one; -1 is the reverse.
    const struct {
        char car;
        int direction;
        int free;
    } cases[] = {
        {'D', 1, 0},  // a stands in the way
        {'D', -1, 0}, // the wall
        {'a', 1, 0},  // up: the wall
        {'a', -1, 1}, // down: one cell, then c
        {'b', 1, 1},  // up: one cell, then the wall
        {'b', -1, 1}, // down: one cell, then the wall
        {'c', 1, 3},  // right: three cells, then the wall
        {'c', -1, 1}, // left: one cell
    };
    for (const auto& c : cases) {
        // Starts as true so that the check below proves FreeCells() writes false itself when the
        // exit is not reached.
        bool goal = true;
        EXPECT_EQ(lot.FreeCells(s, {index(c.car), c.direction}, goal), c.free) << c.car << " " << c.direction;
        EXPECT_FALSE(goal);
    }
}

TEST(LotTest, TheDateCarReachesTheExitOnceItsWayIsClear) {
    const Lot lot = Lot::Parse({"######", "#....#", "#DD..E", "#....#", "######"});
    bool goal = false;
    // Two free cells and the exit cell itself make three.
    EXPECT_EQ(lot.FreeCells(lot.Start(), {lot.dateCar, 1}, goal), 3);
    EXPECT_TRUE(goal);
    const auto solution = lot.Solve();
    ASSERT_TRUE(solution.has_value());
    // A slide counts as one move however many cells it covers.
    EXPECT_EQ(solution->moves, 1);
}

TEST(LotTest, BrokenGridsAreRejected) {
    // Each grid is paired with the reason it must be refused, which is printed if Parse() accepts
    // it.
    const struct {
        const char* why;
        std::vector<std::string> grid;
    } cases[] = {
        {"no exit", {"######", "#DD..#", "######"}},
        {"two exits", {"######", "#DD..E", "E....#", "######"}},
        {"no date car", {"######", "#aa..E", "######"}},
        {"a car on the exit's line could drive out", {"########", "#DD.aaE", "########"}},
        {"the date car is not on the exit's line", {"######", "#DD..#", "#....E", "######"}},
        {"a crooked car", {"######", "#DD..E", "#.a..#", "#..a.#", "######"}},
        {"a car of one cell", {"######", "#DD..E", "#.a..#", "######"}},
        {"a gap in the border", {"######", "#DD..E", "#.....", "######"}},
        {"rows of different widths", {"######", "#DD..E", "#...#", "######"}},
    };
    for (const auto& c : cases) {
        EXPECT_THROW((void)Lot::Parse(c.grid), std::invalid_argument) << c.why;
    }
}

TEST(LotTest, EveryShippedLotIsSolvableInItsRecordedMovesAndTheyRamp) {
    const std::string source = Engine::Resources::PathOf("ExitParkingStageMaster", "json").string();
    const StageMaster master = StageMaster::Load();
    ASSERT_GE(master.Max(), 12);
    EXPECT_NO_THROW(master.VerifyMinMoves(source));
    for (int i = 1; i < master.Max(); ++i) {
        // Equal neighbours are allowed; the count just may not fall from one stage to the next.
        // Index i - 1 holds stage i.
        EXPECT_LE(master.stages[static_cast<std::size_t>(i - 1)].minMoves,
                  master.stages[static_cast<std::size_t>(i)].minMoves)
            << "stage " << i + 1 << " is easier than stage " << i;
    }
    EXPECT_EQ(master.stages.front().minMoves, 1) << "the first lot is one slide";
    // A row whose recorded count is wrong is caught.
    StageMaster wrong = master;
    // Changes the fourth row of a copy, which exists because at least 12 stages were asserted
    // above. One move too many must be refused as well, so the recorded number has to be the exact
    // minimum.
    wrong.stages[3].minMoves += 1;
    EXPECT_THROW(wrong.VerifyMinMoves(source), std::exception);
}

} // namespace
} // namespace Velmora::Game::ExitParking
