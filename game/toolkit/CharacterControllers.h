#pragma once
// The boy and the girl of a scene, and the girl's faces.
//
//   auto& girl = root.AddComponent<GirlController>();
//   girl.animCtrl = Models::CharacterController(); girl.skinParent = anchor; girl.heartEffect = hearts;
//   ...
//   girl.SetFace(FaceType::Smile);
//   girl.SetHeartEffect(true, false);
//
// At Start each loads the saved skin (SaveData::BoySkin / GirlSkin); with updateSkinAutomatically
// it follows every later change of that saved value (checked once per frame).

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/toolkit/ModelController.h"

#include <string>
#include <vector>

namespace Velmora {

enum class FaceType { Base = 0, Kiss = 1, Smile = 2, Upset = 3 };

// On the root of a girl's model: one object per FaceType, in FaceType order.
class FaceController : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> models;

    // Shows models[face] only; an index beyond the list hides them all.
    void Set(FaceType face);
};

class BoyController : public ModelController {
public:
    void Start() override;

private:
    std::string shownSkin_;
};

class GirlController : public ModelController {
public:
    // Content; either may be empty.
    Engine::Ref<Engine::GameObject> heartEffect;
    Engine::Ref<Engine::GameObject> angryEffect;
    // Taken from the root of each loaded model.
    Engine::Ref<FaceController> faceCtrl;

    void Start() override;
    void SetFace(FaceType face);
    // isEnhancing doubles the hearts' emission (a VIP clear).
    void SetHeartEffect(bool active, bool isEnhancing);
    void SetAngryEffect(bool active);

private:
    std::string shownSkin_;
};

} // namespace Velmora
