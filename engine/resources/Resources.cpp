#include "Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct ResourcesState {
    std::optional<fs::path> root;
    std::map<std::string, nlohmann::json, std::less<>> json;
    std::map<std::string, TsvTable, std::less<>> tsv;
};
ResourcesState& State() {
    static ResourcesState state;
    return state;
}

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
        if (dir == dir.root_path()) {
            break;
        }
    }
    return std::nullopt;
}

fs::path FindDataRoot() {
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

// nlohmann reports the byte count read when it stopped; turn it into a 1-based line and column
// (the column counts bytes).
std::pair<int, int> LineAndColumn(std::string_view text, std::size_t bytesRead) {
    std::size_t offset = std::min(bytesRead > 0 ? bytesRead - 1 : 0, text.size());
    std::string_view before = text.substr(0, offset);
    int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    std::size_t newline = before.rfind('\n');
    std::size_t lineStart = newline == std::string_view::npos ? 0 : newline + 1;
    return {line, static_cast<int>(offset - lineStart) + 1};
}

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> "syntax error ..."
std::string ParseProblem(const char* what) {
    std::string_view message(what);
    std::size_t column = message.find("column ");
    std::size_t colon = message.find(": ", column == std::string_view::npos ? 0 : column);
    return std::string(colon == std::string_view::npos ? message : message.substr(colon + 2));
}

nlohmann::json ParseJson(std::string_view text, const fs::path& path) {
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    if (text.substr(0, Bom.size()) == Bom) {
        text.remove_prefix(Bom.size());
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        auto [line, column] = LineAndColumn(text, e.byte);
        throw ContentError(path.string(), line, column, "malformed JSON: " + ParseProblem(e.what()));
    }
}

} // namespace

const fs::path& Resources::DataRoot() {
    ResourcesState& state = State();
    if (!state.root) {
        state.root = FindDataRoot();
    }
    return *state.root;
}

void Resources::SetDataRoot(fs::path root) {
    ResourcesState& state = State();
    state.root = std::move(root);
    state.json.clear();
    state.tsv.clear();
}

fs::path Resources::PathOf(std::string_view name, std::string_view ext) {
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
    if (auto it = state.json.find(name); it != state.json.end()) {
        return it->second;
    }
    fs::path path = PathOf(name, "json");
    nlohmann::json value = ParseJson(ReadFile(path), path);
    return state.json.emplace(std::string(name), std::move(value)).first->second;
}

const TsvTable& Resources::Tsv(std::string_view name) {
    ResourcesState& state = State();
    if (auto it = state.tsv.find(name); it != state.tsv.end()) {
        return it->second;
    }
    fs::path path = PathOf(name, "tsv");
    TsvTable table = TsvTable::Parse(ReadFile(path), path.string());
    return state.tsv.emplace(std::string(name), std::move(table)).first->second;
}

std::string Resources::Text(std::string_view name, std::string_view ext) {
    return ReadFile(PathOf(name, ext));
}

void Resources::Reset() {
    State() = ResourcesState{};
}

} // namespace Engine
