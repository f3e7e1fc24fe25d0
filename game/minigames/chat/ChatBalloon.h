#pragma once
// One message in the chat list: the sender's face and a speech balloon, with optional heart and
// anger effects the scene switches on the girl's latest message when the chat ends.
//
// ChatBalloonCreator is the list's content container: it instantiates a balloon template as its
// last child (template 0 for the boy's messages, 1 for the girl's) and keeps the newest message
// in view: whenever its height changes, its local y becomes max(height - visible height, 0), so
// once the list overflows the visible area the newest message sits at its bottom edge.
//
//   ChatBalloon& sent = creator.Create("CHAT_1_P1A", true);

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/toolkit/MessageBalloon.h"

#include <string>
#include <vector>

namespace Velmora::Game::Chat {

class ChatBalloon : public Engine::Component {
public:
    // Content.
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<MessageBalloon> messageBalloon;
    Engine::Ref<Engine::GameObject> heartEffect;
    Engine::Ref<Engine::GameObject> angryEffeft; // sic: the name the scene content uses

    // `iconSprite`: a sprite name (Engine::Sprites); empty or unknown leaves the icon as it is.
    void Init(const std::string& iconSprite, const std::string& message);
    void SetHeartEffectActive(bool active);
    void SetAngryEffectActive(bool active);
};

class ChatBalloonCreator : public Engine::Component {
public:
    // Content.
    Engine::Ref<Engine::RectTransform> scrollView; // the visible area
    std::vector<std::string> balloonTemplates;     // prefabs: [0] the boy's, [1] the girl's

    // Null when the template is missing.
    ChatBalloon* Create(const std::string& message, bool player);

    void Start() override;

private:
    void Scroll(float height);
};

} // namespace Velmora::Game::Chat
