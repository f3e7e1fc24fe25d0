/*
 * Chooses the live shot by rewriting the priority of each camera in the list, and remembers the
 * chosen number so that repeating it makes no sound. Empty references are skipped.
 */
#include "VirtualCameraManager.h"

#include "engine/audio/Audio.h"

namespace Velmora::Game {

namespace {
constexpr int LivePriority = 99;
constexpr int IdlePriority = 0;
} // namespace

void VirtualCameraManager::Switch(int number) {
    if (number < 1 || number > static_cast<int>(cameras.size())) {
        return;
    }
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (Engine::VirtualCamera* camera = cameras[i].Get()) {
            camera->SetPriority(static_cast<int>(i) + 1 == number ? LivePriority : IdlePriority);
        }
    }
    // A move to another shot swooshes; the first shot of a scene does not.
    if (live_ != 0 && live_ != number) {
        Engine::Audio::PlayIfQuiet("camera_whoosh");
    }
    // Updated after the sound test, which needs the previous number: Switch(2), Switch(2),
    // Switch(3) asks for the sound only on the third call.
    live_ = number;
}

Engine::VirtualCamera* VirtualCameraManager::GetVirtualCamera(int number) const {
    if (number < 1 || number > static_cast<int>(cameras.size())) {
        return nullptr;
    }
    return cameras[static_cast<std::size_t>(number - 1)].Get();
}

} // namespace Velmora::Game
