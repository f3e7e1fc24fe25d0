#pragma once
// Two small edits the scenes make on their interface objects:
//
//   UiObjects::Show(tutorialUI.Get(), firstPlay);                     // a missing object is fine
//   UiObjects::ButtonOn(label->gameObject()).OnClickAsObservable()... // a tappable label

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Velmora::Game::UiObjects {

// Shows or hides `object`; nothing when it is null (content may leave it out).
inline void Show(Engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// The object's button, added first when it has none (a label or picture that takes taps).
inline Engine::Button& ButtonOn(Engine::GameObject& object) {
    auto* button = object.GetComponent<Engine::Button>();
    return button != nullptr ? *button : object.AddComponent<Engine::Button>();
}

} // namespace Velmora::Game::UiObjects
