#pragma once
// A file system for the store's tests: the real one underneath, with a script that can make a
// file unreadable, make one write fail, or "kill the process" at the Nth mutating call.

#include "game/persistence/SaveFileSystem.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace PersistenceTesting {

// Thrown where the process would have died. Not a std::exception, so the store cannot catch it.
struct SimulatedCrash {};

class ScriptedFileSystem final : public SaveFileSystem {
public:
    using Match = std::function<bool(const std::filesystem::path&)>;

    int mutatingCalls = 0;      // Write, Overwrite, Rename, Remove, Sync, SyncDirectory, CreateDirectories
    std::optional<int> crashAt; // the mutating call (counted from 0) during which the process dies
    Match unreadable;           // Read and List of these fail as "cannot be opened"
    Match failWrites;           // Write to these fails (as a full disk would)
    std::vector<std::string> calls; // "write a.tmp", "rename a.tmp a", "fsync a", ... in order

    Entry Status(const std::filesystem::path& path) override { return real().Status(path); }
    std::vector<std::uint8_t> Read(const std::filesystem::path& path) override {
        if (unreadable && unreadable(path)) {
            throw SaveFileUnreadable("Cannot open " + path.string() + ": Permission denied");
        }
        return real().Read(path);
    }
    std::vector<std::string> List(const std::filesystem::path& directory) override {
        if (unreadable && unreadable(directory)) {
            throw SaveFileUnreadable("Cannot list " + directory.string() + ": Permission denied");
        }
        return real().List(directory);
    }
    void CreateDirectories(const std::filesystem::path& directory) override {
        step("mkdir " + directory.filename().string());
        real().CreateDirectories(directory);
    }
    void Write(const std::filesystem::path& path, std::span<const std::uint8_t> head,
               std::span<const std::uint8_t> body) override {
        if (dies("write " + path.filename().string())) {
            // Torn: the first half of the bytes reached the file.
            std::vector<std::uint8_t> all(head.begin(), head.end());
            all.insert(all.end(), body.begin(), body.end());
            all.resize(all.size() / 2);
            real().Write(path, {}, all);
            throw SimulatedCrash{};
        }
        if (failWrites && failWrites(path)) {
            throw std::runtime_error("Cannot write " + path.string() + ": No space left on device");
        }
        real().Write(path, head, body);
    }
    void Overwrite(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) override {
        if (dies("overwrite " + path.filename().string())) {
            // Torn: the first half of the new bytes over whatever was there.
            std::vector<std::uint8_t> old;
            if (real().Status(path) == Entry::File) {
                old = real().Read(path);
            }
            const std::size_t half = bytes.size() / 2;
            if (old.size() < half) {
                old.resize(half);
            }
            std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(half), old.begin());
            real().Overwrite(path, old);
            throw SimulatedCrash{};
        }
        if (failWrites && failWrites(path)) {
            throw std::runtime_error("Cannot write " + path.string() + ": No space left on device");
        }
        real().Overwrite(path, bytes);
    }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        step("rename " + from.filename().string() + " " + to.filename().string());
        real().Rename(from, to);
    }
    void Remove(const std::filesystem::path& path) override {
        step("remove " + path.filename().string());
        real().Remove(path);
    }
    void Sync(const std::filesystem::path& path) override {
        step("fsync " + path.filename().string());
        real().Sync(path);
    }
    void SyncDirectory(const std::filesystem::path& directory) override {
        step("fsync " + directory.filename().string());
        real().SyncDirectory(directory);
    }

private:
    static SaveFileSystem& real() { return SaveFileSystem::Real(); }
    bool dies(std::string call) {
        calls.push_back(std::move(call));
        const int index = mutatingCalls++;
        return crashAt && index == *crashAt;
    }
    void step(std::string call) {
        if (dies(std::move(call))) {
            throw SimulatedCrash{};
        }
    }
};

} // namespace PersistenceTesting
