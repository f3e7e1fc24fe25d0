#include "Content.h"

#include "content/demos/MotionDemo.h"
#include "content/demos/RenderDemo.h"
#include "content/scenes/Introduction.h"
#include "content/scenes/Loading.h"
#include "content/scenes/Room.h"
#include "engine/core/SceneManager.h"

namespace Velmora::Content {

void RegisterAll() {
    Engine::SceneManager::Register("Loading", [] { Scenes::BuildLoading(); });
    Engine::SceneManager::Register("Introduction", [] { Scenes::BuildIntroduction(); });
    Engine::SceneManager::Register("Room", [] { Scenes::BuildRoom(); });
    // Engine showcases for QA and screenshots (--scene MotionDemo); the game never opens them.
    Engine::SceneManager::Register(Demos::MotionDemoSceneName, [] { Demos::BuildMotionDemo(); });
    Engine::SceneManager::Register(Demos::RenderDemoSceneName, [] { Demos::BuildRenderDemo(); });
}

} // namespace Velmora::Content
