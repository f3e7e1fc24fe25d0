#pragma once
// Cuts between prepared camera positions: cameras are numbered from 1 in list order.
//
//   cameraManager.Switch(2);   // camera 2 gets priority 99, the others 0; the brain blends there

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/camera/VirtualCamera.h"

#include <vector>

namespace Velmora::Game {

class VirtualCameraManager : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::VirtualCamera>> cameras;

    // A number outside 1..cameras.size() changes nothing.
    void Switch(int number);
    [[nodiscard]] Engine::VirtualCamera* GetVirtualCamera(int number) const;

private:
    int live_ = 0; // the number last switched to; 0 before the first switch
};

} // namespace Velmora::Game
