#include "Introduction.h"

#include "content/scenes/Props.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/World.h"
#include "engine/render/Meshes.h"
#include "game/flow/IntroductionScene.h"

#include <memory>

namespace Velmora::Content::Scenes {
namespace {

using Engine::AnimationClip;
using Engine::Vector3;

// Clips are local to their track's start: 0 is when the track begins.
std::shared_ptr<const AnimationClip> Walk() {
    auto clip = std::make_shared<AnimationClip>("IntroWalk");
    clip->AddPositionKey("", 0.0f, Vector3{-3.0f, 0.0f, 0.0f})
        .AddPositionKey("", 2.5f, Vector3{-0.6f, 0.0f, 0.0f})
        .AddPositionKey("Spine", 0.0f, Vector3{0.0f, 0.55f, 0.0f});
    // A little bounce per step.
    for (int step = 0; step < 5; ++step) {
        const float t = 0.5f * static_cast<float>(step);
        clip->AddPositionKey("Spine", t + 0.25f, Vector3{0.0f, 0.62f, 0.0f})
            .AddPositionKey("Spine", t + 0.5f, Vector3{0.0f, 0.55f, 0.0f});
    }
    return clip;
}

std::shared_ptr<const AnimationClip> Turn() {
    auto clip = std::make_shared<AnimationClip>("IntroTurn");
    clip->AddRotationKey("", 0.0f, Vector3{0.0f, 180.0f, 0.0f})
        .AddRotationKey("", 0.6f, Vector3{0.0f, 270.0f, 0.0f});
    return clip;
}

std::shared_ptr<const AnimationClip> HeartPop() {
    auto clip = std::make_shared<AnimationClip>("IntroHeart");
    clip->AddScaleKey("", 0.0f, Vector3{0.0f})
        .AddScaleKey("", 0.35f, Vector3{1.2f})
        .AddScaleKey("", 0.5f, Vector3{1.0f})
        .AddScaleKey("", 1.4f, Vector3{1.0f})
        .AddScaleKey("", 1.9f, Vector3{0.0f});
    return clip;
}

} // namespace

void BuildIntroduction() {
    auto& root = Engine::World::CreateGameObject("Introduction");
    Props::Camera(root, {0.0f, 1.6f, -7.0f}, {6.0f, 0.0f, 0.0f});
    Props::Shape("Floor", root, Engine::Meshes::Plane({12.0f, 12.0f}), Props::Mint, {0.0f, 0.0f, 0.0f});
    auto& boy = Props::Figure("Boy", root, Props::Sky, {-3.0f, 0.0f, 0.0f});
    boy.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    auto& girl = Props::Figure("Girl", root, Props::Blush, {1.0f, 0.0f, 0.0f});
    girl.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    auto& heart =
        Props::Shape("Heart", root, Engine::Meshes::Sphere(0.25f), Props::Heart, {0.2f, 2.2f, 0.0f});
    heart.transform().SetLocalScale(Vector3{0.0f});

    auto timeline = std::make_shared<Engine::TimelineAsset>("Introduction");
    timeline->AddAnimation("Boy", Walk(), 0.5)
        .AddAnimation("Girl", Turn(), 3.0)
        .AddAnimation("Heart", HeartPop(), 3.8)
        .SetDuration(IntroductionLength);
    auto& directorObject = Engine::World::CreateGameObject("Director", &root.transform());
    auto& director = directorObject.AddComponent<Engine::TimelinePlayer>();
    director.SetAsset(timeline);
    director.SetBinding("Boy", &boy);
    director.SetBinding("Girl", &girl);
    director.SetBinding("Heart", &heart);
    root.AddComponent<Introduction::IntroductionScene>().director = director;
}

} // namespace Velmora::Content::Scenes
