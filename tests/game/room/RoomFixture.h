#pragma once
// The room scene opened as a returning player sees it (not a first launch), for the room, shop
// and settings tests.

#include "tests/support/GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ScreenPoints.h"
#include "game/persistence/SaveData.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora::Testing {

class RoomFixture : public GameTest {
protected:
    // Boots into "Room" with `coins`; the profile (SetProfile) must be set before.
    void OpenRoom(int coins = 0) {
        UseLevels({{{"Kiss", 1}}});
        RegisterTestScene("Kiss");
        SaveData::SetStartLevel(1);
        SaveData::SetCoin(coins);
        Boot();
        StepUntilScene("Room");
        Step(2);
    }

    static bool Shown(const std::string& path) {
        Engine::GameObject* object = Engine::World::Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }

    // A tap where the object shows on screen.
    void TapOn(Engine::GameObject& object) {
        const auto point = Engine::ScreenPoints::Resolve(object);
        ASSERT_TRUE(point.has_value()) << object.name;
        Tap(*point);
    }
};

} // namespace Velmora::Testing
