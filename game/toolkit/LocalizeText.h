#pragma once
// Fill a label from a localisation key when the object is created. They do not follow later
// language changes (the language is fixed for the process anyway).
//
//   auto& text = title.AddComponent<Velmora::LocalizeUiText>();
//   text.key = "REVIEW_TITLE"; // inside the scene builder's World::BuildScope, before Awake
//
// Scene builders set `key` before Awake runs; a component added outside a build scope, whose key
// is set after AddComponent, fills its label at Start instead.

#include "engine/core/Component.h"

#include <string>

namespace Velmora {

// For an Engine::Label of the interface on the same object.
class LocalizeUiText : public Engine::Component {
public:
    std::string key;

    void Awake() override { Apply(); }
    void Start() override { Apply(); }

private:
    void Apply();
    bool applied_ = false;
};

// For an Engine::WorldLabel placed in the 3D scene on the same object.
class LocalizeWorldText : public Engine::Component {
public:
    std::string key;

    void Awake() override { Apply(); }
    void Start() override { Apply(); }

private:
    void Apply();
    bool applied_ = false;
};

} // namespace Velmora
