#pragma once
// A fresh headless world with its own data directory, the repository's content tables and a
// fixed UTC clock, for the platform services' tests.

#include "tests/support/engine/EngineTest.h"

#include "engine/platform/Application.h"
#include "engine/platform/Trace.h"
#include "engine/resources/Resources.h"
#include "engine/sdk/Sdk.h"
#include "engine/time/Time.h"
#include "game/persistence/SaveData.h"
#include "game/services/AdManager.h"
#include "game/services/AppEventsSdk.h"
#include "game/services/AttributionSdk.h"
#include "game/services/NotificationManager.h"
#include "game/services/RemoteConfigManager.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace Velmora::Testing {

class ServicesTest : public Engine::Testing::EngineTest {
protected:
    // 2026-03-01T09:00:00Z
    static constexpr std::chrono::seconds UtcStart{1772355600};

    void SetUp() override {
        EngineTest::SetUp();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("velmora-services-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dataDir_);
        UseWorld();
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    // The settings a world reset drops: data directory, content root, UTC clock.
    void UseWorld() {
        Engine::Application::SetPersistentDataPath(dataDir_);
        Engine::Resources::SetDataRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "data");
        Engine::Time::SetUtcStart(Engine::Time::UtcTimePoint(UtcStart));
    }

    // A new launch of the game: everything in memory is gone, the data directory stays.
    void Restart() {
        Engine::FrameLoop::ResetAll();
        UseWorld();
    }

    // The start-up hooks of this subsystem, as the application runs them before the first scene.
    static void StartUp() {
        SaveData::Initialize();
        AdManager::Initialize();
        RemoteConfigManager::Initialize();
        Orrisk::Sdks::AttributionSdk::Initialize();
        Orrisk::Sdks::AppEventsSdk::Initialize();
        NotificationManager::Initialize();
    }

    static void UseProfile(const nlohmann::json& settings) {
        Engine::Sdk::SetProfile(Engine::SdkProfile::FromJson(settings, Engine::Sdk::DefaultProfile()));
    }

    [[nodiscard]] static std::vector<nlohmann::json> Events(std::string_view name) {
        return Engine::Trace::EventsNamed(name);
    }
    [[nodiscard]] static std::vector<std::string> EventNames(std::string_view event) {
        std::vector<std::string> names;
        for (const auto& e : Engine::Trace::EventsNamed(event)) {
            names.push_back(e.at("name").get<std::string>());
        }
        return names;
    }

    std::filesystem::path dataDir_;
};

} // namespace Velmora::Testing
