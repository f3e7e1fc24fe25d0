/*
 * Finds the data directory, reads files below it and keeps parsed JSON and TSV tables in two
 * caches. The root, both caches and the mutex guarding them sit in one shared state. A table
 * request looks in its cache under the lock, releases it to resolve the path, read and parse, then
 * locks again to insert. The release is essential: PathOf calls DataRoot, which takes the same
 * non-recursive mutex.
 */
#include "Resources.h"

#include "JsonText.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct ResourcesState {
    // Tables may be read from a loading scene's worker thread too; parsing runs outside it.
    std::mutex mutex;
    // Empty until DataRoot first searches or SetDataRoot fills it.
    std::optional<fs::path> root;
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, nlohmann::json, std::less<>> json;
    std::map<std::string, TsvTable, std::less<>> tsv;
};
ResourcesState& State() {
    static ResourcesState state;
    return state;
}

using Lock = std::lock_guard<std::mutex>;

// Climbs from the executable's directory to the filesystem root: for /opt/game/bin/app it tries
// /opt/game/bin/data, /opt/game/data, /opt/data and /data.
std::optional<fs::path> FindDataBesideExecutable() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        fs::path candidate = dir / "data";
        if (fs::is_directory(candidate, error)) {
            return candidate;
        }
        // The parent of the root path is the root itself, so without this break the loop would
        // never end.
        if (dir == dir.root_path()) {
            break;
        }
    }
    return std::nullopt;
}

fs::path FindDataRoot() {
    // A variable set to an empty string counts as unset. Its value is not checked here, so a wrong
    // directory shows up later as "file not found".
    if (const char* env = std::getenv("VELMORA_DATA_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    if (auto beside = FindDataBesideExecutable()) {
        return *beside;
    }
#ifdef VELMORA_SOURCE_DIR
    return fs::path(VELMORA_SOURCE_DIR) / "data";
#else
    throw ContentError("data", 0,
                       "no data directory found: set VELMORA_DATA_DIR or place data/ beside the executable");
#endif
}

std::string_view WithoutDot(std::string_view ext) {
    return !ext.empty() && ext.front() == '.' ? ext.substr(1) : ext;
}

std::string ReadFile(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        throw ContentError(path.string(), 0, "file not found");
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        throw ContentError(path.string(), 0, "file cannot be read");
    }
    return text.str();
}

nlohmann::json ParseJson(std::string_view text, const fs::path& path) {
    return ParseJsonText(text, path.string());
}

} // namespace

const fs::path& Resources::DataRoot() {
    ResourcesState& state = State();
    const Lock lock(state.mutex);
    // When the search throws, root stays empty and the next call searches again.
    if (!state.root) {
        state.root = FindDataRoot();
    }
    return *state.root;
}

void Resources::SetDataRoot(fs::path root) {
    ResourcesState& state = State();
    const Lock lock(state.mutex);
    state.root = std::move(root);
    // Clearing destroys the cached tables, so references returned earlier by Json and Tsv end
    // here, as they do in Reset.
    state.json.clear();
    state.tsv.clear();
}

fs::path Resources::PathOf(std::string_view name, std::string_view ext) {
    // The extension is appended as text, so a dot in the name survives: "a.b" with "json" gives
    // a.b.json.
    return DataRoot() / (std::string(name) + "." + std::string(WithoutDot(ext)));
}

bool Resources::Exists(std::string_view name, std::string_view ext) {
    std::error_code error;
    if (!ext.empty()) {
        return fs::is_regular_file(PathOf(name, ext), error);
    }
    return fs::is_regular_file(PathOf(name, "json"), error) ||
           fs::is_regular_file(PathOf(name, "tsv"), error);
}

const nlohmann::json& Resources::Json(std::string_view name) {
    ResourcesState& state = State();
    {
        const Lock lock(state.mutex);
        if (auto it = state.json.find(name); it != state.json.end()) {
            return it->second;
        }
    }
    fs::path path = PathOf(name, "json");
    nlohmann::json value = ParseJson(ReadFile(path), path);
    const Lock lock(state.mutex);
    // A table parsed by two threads at once is kept once (map entries never move).
    return state.json.emplace(std::string(name), std::move(value)).first->second;
}

const TsvTable& Resources::Tsv(std::string_view name) {
    ResourcesState& state = State();
    {
        const Lock lock(state.mutex);
        if (auto it = state.tsv.find(name); it != state.tsv.end()) {
            return it->second;
        }
    }
    fs::path path = PathOf(name, "tsv");
    TsvTable table = TsvTable::Parse(ReadFile(path), path.string());
    const Lock lock(state.mutex);
    // If another thread inserted this name meanwhile, emplace keeps that entry and drops this
    // table, so both callers share one reference.
    return state.tsv.emplace(std::string(name), std::move(table)).first->second;
}

std::string Resources::Text(std::string_view name, std::string_view ext) {
    return ReadFile(PathOf(name, ext));
}

void Resources::Reset() {
    ResourcesState& state = State();
    const Lock lock(state.mutex);
    state.root.reset();
    state.json.clear();
    state.tsv.clear();
}

} // namespace Engine
