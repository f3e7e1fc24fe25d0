// Cameras and lights are found through registries kept on enable and disable; the answers must
// stay those of a walk over the world (tree order: scenes in load order, the survivors' last).

#include "tests/support/engine/EngineTest.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

using RegistryTest = Testing::EngineTest;

// The tag is set after AddComponent, when the camera is already enabled, so Camera::Main can only
// find it by reading the tag at the time it is asked.
Camera& MakeCamera(const std::string& name, float depth, bool main) {
    auto& camera = World::CreateGameObject(name).AddComponent<Camera>();
    camera.depth = depth;
    if (main) {
        camera.gameObject().SetTag(Camera::MainCameraTag);
    }
    return camera;
}

// Keeps the order of the input, so comparing the result checks the sorting as well as the
// membership.
std::vector<std::string> Names(const std::vector<Camera*>& cameras) {
    std::vector<std::string> out;
    for (const Camera* camera : cameras) {
        out.push_back(camera->gameObject().name);
    }
    return out;
}

TEST_F(RegistryTest, MainCameraIsTheFirstInTheWorldsOrderWhateverTheEnableOrder) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& survivor = MakeCamera("Survivor", 0, true); // enabled first, but listed last
    World::DontDestroyOnLoad(survivor.gameObject());
    EXPECT_EQ(Camera::Main(), &survivor);
    Camera& scene = MakeCamera("Scene", 0, true);
    MakeCamera("Untagged", 0, false);
    EXPECT_EQ(Camera::Main(), &scene);

    // The scene camera is listed ahead of the survivor, so it has to drop out before the survivor
    // can be the answer.
    scene.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &survivor);
    scene.SetEnabled(true);
    scene.gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), &survivor) << "the tag is read when asked";
    survivor.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    survivor.gameObject().SetActive(true);
    World::Destroy(survivor.gameObject());
    EXPECT_EQ(Camera::Main(), nullptr) << "destroyed, though still there until the frame ends";
    // Step carries the frame to its end, where the destroyed camera really goes; the answer must
    // be the same before and after.
    Step();
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(RegistryTest, CamerasAreFoundWhileTheirSceneIsStillBeingBuilt) {
    // The scope stays open until the test returns, so both queries run while building is still in
    // progress.
    World::BuildScope scope;
    Camera& camera = MakeCamera("Built", 0, true);
    EXPECT_EQ(Camera::Main(), &camera);
    EXPECT_EQ(Camera::AllCameras().size(), 1u);
}

TEST_F(RegistryTest, AllCamerasSortByDepthAndKeepTheWorldsOrderForEqualDepths) {
    // Made first but moved among the survivors, so at the shared depth 0 it must come after Early,
    // which is made later.
    Camera& late = MakeCamera("Late", 0, false);
    World::DontDestroyOnLoad(late.gameObject());
    MakeCamera("Overlay", 5, false);
    MakeCamera("Back", -1, false);
    MakeCamera("Early", 0, false);
    MakeCamera("Off", 1, false).SetEnabled(false);
    EXPECT_EQ(Names(Camera::AllCameras()), (std::vector<std::string>{"Back", "Early", "Late", "Overlay"}));
    // The expected list is the same, but for another reason: the depths are now -1, 0, 2, 5, so
    // depth and no longer the tie rule puts Late after Early.
    late.depth = 2;
    EXPECT_EQ(Names(Camera::AllCameras()), (std::vector<std::string>{"Back", "Early", "Late", "Overlay"}));
    late.depth = 9;
    EXPECT_EQ(Names(Camera::AllCameras()), (std::vector<std::string>{"Back", "Early", "Overlay", "Late"}));
}

TEST_F(RegistryTest, TheSceneIsLitByTheFirstActiveEnabledLight) {
    EXPECT_EQ(Light::First(), nullptr);
    auto& survivor = World::CreateGameObject("Survivor").AddComponent<Light>();
    World::DontDestroyOnLoad(survivor.gameObject());
    auto& sun = World::CreateGameObject("Sun").AddComponent<Light>();
    // The colour marks this light, so the frame's lighting can be traced back to it at the end.
    sun.color = Color::Red;
    EXPECT_EQ(Light::First(), &sun);
    sun.SetEnabled(false);
    EXPECT_EQ(Light::First(), &survivor);
    survivor.gameObject().SetActive(false);
    EXPECT_EQ(Light::First(), nullptr);
    sun.SetEnabled(true);

    MakeCamera("Camera", 0, true);
    Step();
    EXPECT_EQ(RenderSystem::LastFrame().lighting.lightColor, Color::Red);
}

} // namespace
} // namespace Engine
