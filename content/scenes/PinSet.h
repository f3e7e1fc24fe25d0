#pragma once
// The pin puzzle's set: a cut-away house seen from the side, in one of several places and
// times of day, and the kit its stage layouts are built with (floors, walls, pins, spikes and
// the characters at stage coordinates; floors are given by the height of their top).
//
//   StageKit kit(stageRoot, Place::Garden);
//   kit.Floor(-4, 4, 0);  kit.Wall(-4.15f, 0, 3.2f);
//   kit.VPin(0, 0, 3.2f);                              // a standing pin, pulled upwards
//   kit.HPin(-4, 1, 3.2f, PullTo::Left);               // a floor pin, pulled out to the left
//   kit.Guard(-2.6f, 0, Direction::Right, false);  kit.Vip(2.6f, 0);
//   kit.Frame(-4.5f, -0.5f, 4.5f, 3.6f);              // what the camera must show

#include "content/scenes/PinCharacters.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "game/minigames/pin/Pin.h"
#include "game/minigames/pin/Stage.h"

#include <string>

namespace Velmora::Content::Scenes::Pin {

enum class Place {
    Garden,
    Park,
    Rooftop,
    Cellar,
    City,
    Beach,
    Snow,
    Harbour,
    Fair,
    Forest,
    Castle,
    RoseGarden
};
enum class PullTo { Left, Right, Up, Down };

struct Palette {
    Engine::Color sky;
    Engine::Color skyLow; // towards the horizon
    Engine::Color back;   // the house's inner wall
    Engine::Color wall;   // outer walls and floors
    Engine::Color floorTop;
    Engine::Color hills;
    Engine::Color ambient;
    Engine::Color sun; // sun or moon
    bool night = false;
    bool skyline = false;
};

[[nodiscard]] Palette PaletteOf(Place place);

// Sky, sun or moon, hills or a skyline behind the stage (world space, behind z = 1).
void BuildBackdrop(Engine::Transform& root, Place place);
// The light of the place (ambient and key colour), after Props::Lighting.
void ApplyLight(Place place);

class StageKit {
public:
    StageKit(Engine::Transform& root, Place place);

    void Floor(float x0, float x1, float top);
    void Wall(float x, float y0, float y1);
    Game::Pin::Pin& HPin(float x0, float x1, float top, PullTo pull);
    Game::Pin::Pin& VPin(float x, float y0, float y1, PullTo pull = PullTo::Up);
    Game::Pin::Bodyguard& Guard(float x, float y, Direction facing, bool waitPin);
    Game::Pin::VIP& Vip(float x, float y);
    Game::Pin::EnemyKnife& Knife(float x, float y, Direction facing);
    Game::Pin::EnemyGun& Gun(float x, float y, Direction facing);
    void Spikes(float x0, float x1, float y);
    // Money of the bonus variant; decoration of the normal one.
    void Money(float x, float y);
    void Decor(float x, float y);
    // The inner back wall of a room from (x0, y0) to (x1, y1).
    void Room(float x0, float y0, float x1, float y1);
    // The camera corners, with room for the balloon above and the controls around.
    void Frame(float x0, float y0, float x1, float y1);

    [[nodiscard]] Game::Pin::Stage& GetStage() const { return *stage_; }
    [[nodiscard]] Engine::Transform& Root() const { return root_; }

private:
    Engine::Transform& Variant(bool bonus);

    Engine::Transform& root_;
    Game::Pin::Stage* stage_ = nullptr;
    Palette palette_;
    Engine::MaterialPtr wall_;
    Engine::MaterialPtr top_;
    Engine::MaterialPtr back_;
    Engine::MaterialPtr pin_;
    Engine::MaterialPtr ring_;
    int pins_ = 0;
};

} // namespace Velmora::Content::Scenes::Pin
