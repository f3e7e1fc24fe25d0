/*
 * Rebuilds the text grid from the objects in the scene and hands it to Lot::Parse. Walls, floor
 * tiles and the exit become marks that set the grid's origin and size; the cars are then written
 * over it cell by cell. The result pairs view.cars with view.lot.cars index by index. A scene
 * without marks, a car off the grid or a grid that Parse rejects gives nullopt.
 */
#include "LotReader.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/minigames/exitparking/Car.h"
#include "game/minigames/exitparking/DateCar.h"
#include "game/minigames/exitparking/FloorObject.h"
#include "game/minigames/exitparking/Markers.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Velmora::Game::ExitParking {

std::optional<LotView> ReadLot(float cell) {
    struct Mark {
        Engine::Vector3 at;
        char c;
    };
    std::vector<Mark> marks;
    for (auto* w : Engine::World::FindObjectsOfType<Wall>()) {
        marks.push_back({w->transform().Position(), w->GetComponent<SideWall>() != nullptr ? 'S' : '#'});
    }
    for (auto* f : Engine::World::FindObjectsOfType<Velmora::Scenes::Game::ExitParking::FloorObject>()) {
        marks.push_back({f->transform().Position(), '.'});
    }
    for (auto* g : Engine::World::FindObjectsOfType<GoalObject>()) {
        marks.push_back({g->transform().Position(), 'E'});
    }
    if (marks.empty()) {
        return std::nullopt;
    }
    float minX = marks[0].at.x;
    float maxZ = marks[0].at.z;
    for (const Mark& m : marks) {
        minX = std::min(minX, m.at.x);
        maxZ = std::max(maxZ, m.at.z);
    }
    // Rounds to the nearest cell and reports whether the point lies within 0.05 of a cell from its
    // centre on both axes. With cell 2.5 and minX 0, x = 5.1 gives 2.04, column 2, and passes; x =
    // 5.2 gives 2.08, still column 2, but fails. cell must not be 0.
    auto cellOf = [&](const Engine::Vector3& p, int& col, int& row) {
        const float fc = (p.x - minX) / cell;
        const float fr = (maxZ - p.z) / cell;
        col = static_cast<int>(std::lround(fc));
        row = static_cast<int>(std::lround(fr));
        return std::fabs(fc - static_cast<float>(col)) < 0.05f &&
               std::fabs(fr - static_cast<float>(row)) < 0.05f;
    };
    int width = 0;
    int height = 0;
    for (const Mark& m : marks) {
        int c = 0;
        int r = 0;
        cellOf(m.at, c, r);
        width = std::max(width, c + 1);
        height = std::max(height, r + 1);
    }
    // Cells that no mark covers stay walls.
    std::vector<std::string> grid(static_cast<std::size_t>(height),
                                  std::string(static_cast<std::size_t>(width), '#'));
    for (const Mark& m : marks) {
        int c = 0;
        int r = 0;
        cellOf(m.at, c, r);
        char& slot = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        // The exit tile is floor too: the exit wins.
        if (slot != 'E') {
            slot = m.c;
        }
    }
    std::vector<Car*> byLetter;
    char next = 'a';
    for (Car* car : Engine::World::FindObjectsOfType<Car>()) {
        const bool date = car->GetComponent<DateCar>() != nullptr;
        // The date car uses up no letter. A 27th other car would get '{', which Parse refuses.
        const char id = date ? 'D' : next++;
        const Engine::Vector3 forward = car->transform().Forward();
        for (int k = 0; k < car->length; ++k) {
            // The car's position is its middle: two cells lie at -0.5 and +0.5 of a cell from it,
            // three at -1, 0 and +1.
            const float offset = (static_cast<float>(k) - 0.5f * static_cast<float>(car->length - 1)) * cell;
            int c = 0;
            int r = 0;
            if (!cellOf(car->transform().Position() + forward * offset, c, r) || c < 0 || r < 0 ||
                c >= width || r >= height) {
                return std::nullopt; // between cells, or out of the lot
            }
            grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = id;
        }
        byLetter.push_back(car);
    }
    LotView view;
    try {
        view.lot = Lot::Parse(grid);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    // Lot::Parse lists cars by letter; match them back to the scene's cars.
    char letter = 'a';
    // Letters are dealt out again in the order of byLetter, so this pass must stay in step with
    // the one that filled the grid, or cars would be matched to the wrong entries.
    std::vector<std::pair<char, Car*>> ids;
    for (Car* car : byLetter) {
        ids.emplace_back(car->GetComponent<DateCar>() != nullptr ? 'D' : letter++, car);
    }
    for (const LotCar& lc : view.lot.cars) {
        for (const auto& [id, car] : ids) {
            if (id == lc.id) {
                view.cars.push_back(car);
            }
        }
    }
    return view;
}

} // namespace Velmora::Game::ExitParking
