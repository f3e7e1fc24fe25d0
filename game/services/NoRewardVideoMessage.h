#pragma once
// The short "no video right now" message the ads layer shows when a rewarded video is asked for
// and none is ready.
//
//   NoRewardVideoMessageUtil   one persistent instance (the first created wins; later ones remove
//                              their own object). Show() builds a copy of `messageTemplate` under
//                              `messageParent` and activates it; nothing without an instance.
//   NoRewardVideoMessage       on each copy, beside an Animator whose first state plays the
//                              show-and-fade clip: the copy removes itself once that state's
//                              normalised time reaches 1, or as soon as it is disabled.
//
// The engine has no object copying, so the template is a prefab the content gives the util,
// together with where the copies go.

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Velmora {

class NoRewardVideoMessageUtil : public Engine::Component {
public:
    // Content: builds one message (with a NoRewardVideoMessage and its Animator).
    Engine::Prefab messageTemplate;
    // Content: the copies' parent; empty: this component's own object.
    Engine::Ref<Engine::Transform> messageParent;

    // The registered instance, else the first one found in the loaded scenes (inactive too).
    [[nodiscard]] static NoRewardVideoMessageUtil* Instance();
    static void Show();

    void Awake() override;
    void OnDestroy() override;

    static void Reset();
};

class NoRewardVideoMessage : public Engine::Component {
public:
    void Start() override;
    void OnDisable() override;
};

} // namespace Velmora
