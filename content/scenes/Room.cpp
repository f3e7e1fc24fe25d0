#include "Room.h"

#include "content/scenes/Props.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Meshes.h"
#include "game/flow/GameManager.h"

namespace Velmora::Content::Scenes {
namespace {

// Until the room scene proper arrives: the first tap starts the current level.
class TapToPlay : public Engine::Component {
public:
    void Update() override {
        if (!started_ && Engine::Input::GetPointerDown()) {
            started_ = true;
            Game::GameManager::StartLevel();
        }
    }

private:
    bool started_ = false;
};

} // namespace

void BuildRoom() {
    auto& root = Engine::World::CreateGameObject("Room");
    Props::Camera(root, {0.0f, 2.2f, -7.0f}, {12.0f, 0.0f, 0.0f});
    Props::Shape("Floor", root, Engine::Meshes::Plane({8.0f, 8.0f}), Props::Wood, {0.0f, 0.0f, 0.0f});
    Props::Shape("Wall", root, Engine::Meshes::Box({8.0f, 4.0f, 0.2f}), Props::Cream, {0.0f, 2.0f, 3.0f});
    Props::Shape("Table", root, Engine::Meshes::RoundedBox({1.4f, 0.7f, 0.9f}, 0.1f), Props::Mint,
                 {0.0f, 0.35f, 1.0f});
    Props::Figure("Boy", root, Props::Sky, {-1.2f, 0.0f, 0.6f});
    Props::Figure("Girl", root, Props::Blush, {1.2f, 0.0f, 0.6f});
    root.AddComponent<TapToPlay>();
}

} // namespace Velmora::Content::Scenes
