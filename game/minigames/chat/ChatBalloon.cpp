/*
 * Builds the rows of the chat list and keeps the list scrolled to its end. The creator
 * instantiates a template under itself, fills it with the sender's current skin icon and the text,
 * and hands the balloon back so the scene can switch its effects later. Scrolling is separate: it
 * follows the container's height, not the creation of a row.
 */
#include "ChatBalloon.h"

#include "engine/core/Prefab.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/rx/FrameSources.h"
#include "game/room/SkinMaster.h"

#include <algorithm>

namespace Velmora::Game::Chat {

void ChatBalloon::Init(const std::string& iconSprite, const std::string& message) {
    if (icon && !iconSprite.empty() && Engine::Sprites::Has(iconSprite)) {
        icon->sprite = Engine::Sprites::Get(iconSprite);
    }
    if (messageBalloon) {
        messageBalloon->Set(message);
    }
}

void ChatBalloon::SetHeartEffectActive(bool active) {
    if (heartEffect) {
        heartEffect->SetActive(active);
    }
}

void ChatBalloon::SetAngryEffectActive(bool active) {
    if (angryEffeft) {
        angryEffeft->SetActive(active);
    }
}

ChatBalloon* ChatBalloonCreator::Create(const std::string& message, bool player) {
    const std::size_t which = player ? 0 : 1;
    if (which >= balloonTemplates.size() || !Engine::Prefabs::Has(balloonTemplates[which])) {
        return nullptr;
    }
    Engine::GameObject& made =
        Engine::Instantiate(Engine::Prefabs::Get(balloonTemplates[which]), &transform(), false);
    made.SetActive(true);
    made.transform().SetAsLastSibling();
    auto* balloon = made.GetComponent<ChatBalloon>();
    if (balloon == nullptr) {
        return nullptr;
    }
    const SkinMaster& skins = SkinMasterPack::Get();
    const SkinData* skin = player ? skins.GetCurrentBoySkin() : skins.GetCurrentGirlSkin();
    // Without a current skin the name is empty, and Init then keeps the template's own icon.
    balloon->Init(skin != nullptr ? skin->icon : std::string(), message);
    return balloon;
}

// The height is watched because a new row changes it only when the layout is updated, which may be
// after Create returns.
void ChatBalloonCreator::Start() {
    Engine::EveryValueChanged(*this, [this] {
        auto* rect = GetComponent<Engine::RectTransform>();
        return rect != nullptr ? rect->Height() : 0.0f;
    }).Subscribe([this](float height) {
          Scroll(height);
      }).AddTo(*this);
}

void ChatBalloonCreator::Scroll(float height) {
    const float visible = scrollView ? scrollView->Height() : 0.0f;
    Engine::Vector3 at = transform().LocalPosition();
    // A list 900 high in a 600 area moves to y = 300; one 500 high stays at 0.
    at.y = std::max(height - visible, 0.0f);
    transform().SetLocalPosition(at);
}

} // namespace Velmora::Game::Chat
