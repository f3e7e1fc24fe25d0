#pragma once
// The chat's title card: names the topic until the first reply is sent, then leaves through its
// animator's "hide" trigger.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

#include <string>

namespace Velmora::Game::Chat {

class TitleController : public Engine::Component {
public:
    Engine::Ref<Engine::Label> label;
    Engine::Ref<Engine::Animator> animator;

    void SetTitle(const std::string& titleKey);
    void Hide();

private:
    float fontSize_ = 0.0f; // the label's authored size, taken at the first title
};

} // namespace Velmora::Game::Chat
