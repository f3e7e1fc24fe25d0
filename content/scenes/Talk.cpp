/*
 * Assembles the talk mini-game and links its objects to a TalkScene component, whose fields are
 * how the game logic reaches them. Table, camera pose and seat positions come from TalkSet, so
 * figures, chairs and view stay in agreement. The settings around the table are only registered
 * here, as prefabs, and not created.
 */
#include "Talk.h"

#include "content/models/Effects.h"
#include "content/models/Skins.h"
#include "content/scenes/Props.h"
#include "content/scenes/TalkSet.h"
#include "content/ui/Conversation.h"
#include "content/ui/GameUi.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "game/minigames/talk/TalkScene.h"

#include <string>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;

// Reply buttons from the bottom up, clear of the banner strip along the bottom edge.
constexpr float FirstButtonY = 262.0f;
constexpr float ButtonStep = 172.0f;
constexpr int ReplyButtons = 3;

} // namespace

void RegisterTalkPrefabs() {
    TalkSet::RegisterSettingPrefabs();
}

void BuildTalk() {
    World::BuildScope scope;
    Models::RegisterSkins();
    Models::RegisterEffects();
    RegisterTalkPrefabs();

    auto& root = World::CreateGameObject("Talk");
    Transform& t = root.transform();
    auto& talk = root.AddComponent<Game::Talk::TalkScene>();
    talk.stageMaster = Game::Talk::StageMaster::Load();

    Props::Camera(root, TalkSet::CameraPosition, TalkSet::CameraTarget, TalkSet::CameraFov,
                  Color::Hex(0xF6E7F0));
    Props::Lighting(root, {35, -30, 0});
    TalkSet::BuildTable(t);

    // Yaw 0 here and 180 for the girl turn the two towards each other across the table.
    auto& boy = Props::Character<BoyController>(t, "Boy", TalkSet::BoyAt, 0.0f);
    auto& girl = Props::Character<GirlController>(t, "Girl", TalkSet::GirlAt, 180.0f);
    boy.applyRootMotion = false;
    girl.applyRootMotion = false;
    girl.heartEffect = Props::Effect(Models::EffectNames::HeartLoop, girl.transform(), {0, 1.55f, 0});
    girl.angryEffect = Props::Effect(Models::EffectNames::AngerLoop, girl.transform(), {0.25f, 1.5f, 0});

    Ui::GameSceneUi ui = Ui::BuildGameSceneUi(talk, {});
    talk.purposeUI = Ui::BuildPurposePill(*ui.playLayer, "TALK_PURPOSE");
    Game::MessageBalloon& balloon =
        Ui::BuildMessageBalloon(*ui.playLayer, "GirlBalloon", {.maxWidth = 900, .position = {0, -440}});
    // Hidden from the start; the scene gets hold of it through messageBalloon.
    balloon.gameObject().SetActive(false);

    talk.boyCtrl = boy;
    talk.girlCtrl = girl;
    talk.messageBalloon = balloon;
    for (int i = 0; i < ReplyButtons; ++i) {
        // Button 0 is the highest: i = 0, 1, 2 gives y 606, 434 and 262. As the offset is derived
        // from ReplyButtons, the lowest stays at FirstButtonY for another count.
        const float y = FirstButtonY + ButtonStep * static_cast<float>(ReplyButtons - 1 - i);
        talk.selectButtons.emplace_back(
            Ui::BuildMessageButton(*ui.playLayer, "SelectButton" + std::to_string(i), i, {0, y}));
    }
}

} // namespace Velmora::Content::Scenes
