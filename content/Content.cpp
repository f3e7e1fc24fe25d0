#include "Content.h"

#include "content/scenes/Boot.h"
#include "engine/core/SceneManager.h"

namespace Velmora::Content {

void RegisterAll() {
    Engine::SceneManager::Register(StartSceneName, [] { Scenes::BuildBoot(); });
}

} // namespace Velmora::Content
