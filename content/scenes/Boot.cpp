/*
 * Creates one empty root object named "Boot" and nothing else.
 */
#include "Boot.h"

#include "engine/core/World.h"

namespace Velmora::Content::Scenes {

void BuildBoot() {
    [[maybe_unused]] auto& root = Engine::World::CreateGameObject("Boot");
}

} // namespace Velmora::Content::Scenes
