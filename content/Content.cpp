#include "Content.h"

#include "content/scenes/Introduction.h"
#include "content/scenes/Loading.h"
#include "content/scenes/Room.h"
#include "engine/core/SceneManager.h"

namespace Velmora::Content {

void RegisterAll() {
    Engine::SceneManager::Register("Loading", [] { Scenes::BuildLoading(); });
    Engine::SceneManager::Register("Introduction", [] { Scenes::BuildIntroduction(); });
    Engine::SceneManager::Register("Room", [] { Scenes::BuildRoom(); });
}

} // namespace Velmora::Content
