#pragma once
// Shared pieces of the persistence tests: a fresh world with a private data directory, file
// helpers, and a builder for hand-assembled MS-NRBF streams.

#include "NrbfBuilder.h"
#include "tests/support/engine/EngineTest.h"

#include "engine/platform/Application.h"
#include "game/persistence/DataSerializer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace PersistenceTesting {

// A world whose private files directory is a new temporary directory, removed afterwards.
class PersistenceTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        static std::atomic<int> counter{0};
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("velmora-persist-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        Engine::Application::SetPersistentDataPath(dataDir_);
    }
    void TearDown() override {
        DataSerializer::UseFileSystem(nullptr);
        EngineTest::TearDown();
        std::error_code error;
        std::filesystem::remove_all(dataDir_, error);
    }

    [[nodiscard]] const std::filesystem::path& DataDir() const { return dataDir_; }
    [[nodiscard]] std::filesystem::path SaveDir() const { return dataDir_ / "serialize_data"; }

private:
    std::filesystem::path dataDir_;
};

inline Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace PersistenceTesting
