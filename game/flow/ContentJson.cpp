/*
 * Validates parsed JSON values one field at a time and turns each mismatch into a ContentError
 * through Fail, which joins the source name, the caller's row path and the problem. Callers
 * usually check a row with Object first, then fetch its fields with the typed getters, building
 * row paths with Row. ParseFile stands apart as a static helper that produces a document from a
 * path. An instance holds nothing but the source name.
 */
#include "ContentJson.h"

#include "engine/resources/ContentError.h"
#include "engine/resources/JsonText.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

namespace Velmora::Game {
namespace {

using nlohmann::json;

std::string Quoted(const char* key) {
    return std::string("\"") + key + "\"";
}

// Byte count where the parser stopped -> 1-based line and column.
} // namespace

// An empty row stands for the document itself and leaves the message without a prefix. The getters
// rely on this never returning: they dereference `found` right after their test.
void ContentJson::Fail(const std::string& row, const std::string& problem) const {
    throw Engine::ContentError(source_, 0, row.empty() ? problem : row + ": " + problem);
}

// Refuses unknown keys but does not ask for missing ones; the getters do that. The result is the
// argument itself, so it lives only as long as the caller's document.
const json& ContentJson::Object(const json& value, const std::string& row,
                                std::initializer_list<const char*> keys) const {
    if (!value.is_object()) {
        Fail(row, std::string("expected an object, got ") + value.type_name());
    }
    for (const auto& item : value.items()) {
        const std::string& key = item.key();
        if (std::none_of(keys.begin(), keys.end(), [&key](const char* k) { return key == k; })) {
            Fail(row, "unknown key \"" + key + "\"");
        }
    }
    return value;
}

// Returns a reference into `object`, not a copy. find() gives end() for a value that is not an
// object, so that case is reported as a missing key.
const json& ContentJson::NonEmptyArray(const json& object, const char* key, const std::string& row) const {
    const auto found = object.find(key);
    if (found == object.end()) {
        Fail(row, "missing " + Quoted(key));
    }
    if (!found->is_array() || found->empty()) {
        Fail(row, Quoted(key) + " must be a non-empty array");
    }
    return *found;
}

std::string ContentJson::NonEmptyText(const json& object, const char* key, const std::string& row) const {
    const auto found = object.find(key);
    // The order matters: get_ref throws a library exception on a value that is not a string. Text
    // is not trimmed, so a single space passes.
    if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
        Fail(row, Quoted(key) + " must be a non-empty text, got " +
                      (found == object.end() ? std::string("nothing") : Engine::JsonExcerpt(*found)));
    }
    return found->get<std::string>();
}

int ContentJson::WholeNumber(const json& object, const char* key, const std::string& row, int minimum) const {
    const auto found = object.find(key);
    // Compared as 64-bit before narrowing, so 3000000000 is refused instead of wrapping. A number
    // written as 3.0 is a float to the parser and is refused too.
    if (found == object.end() || !found->is_number_integer() || found->get<std::int64_t>() < minimum ||
        found->get<std::int64_t>() > std::numeric_limits<int>::max()) {
        Fail(row, Quoted(key) + " must be a whole number from " + std::to_string(minimum) + ", got " +
                      (found == object.end() ? std::string("nothing") : Engine::JsonExcerpt(*found)));
    }
    return found->get<int>();
}

bool ContentJson::Flag(const json& object, const char* key, const std::string& row) const {
    const auto found = object.find(key);
    // Nothing is converted: 0, 1 and "true" are all refused.
    if (found == object.end() || !found->is_boolean()) {
        Fail(row, Quoted(key) + " must be true or false, got " +
                      (found == object.end() ? std::string("nothing") : Engine::JsonExcerpt(*found)));
    }
    return found->get<bool>();
}

std::string ContentJson::Row(const std::string& parent, const char* key, std::size_t index) {
    // Results can be fed back as the parent: "masters" at 0 gives "masters[0]", and "dates" at 2
    // under that gives "masters[0].dates[2]".
    return (parent.empty() ? "" : parent + ".") + key + "[" + std::to_string(index) + "]";
}

json ContentJson::ParseFile(const std::filesystem::path& file) {
    std::error_code error;
    // The error code keeps this from throwing, so a directory or a path that cannot be queried is
    // also reported as not found.
    if (!std::filesystem::is_regular_file(file, error)) {
        throw Engine::ContentError(file.string(), 0, "file not found");
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        throw Engine::ContentError(file.string(), 0, "file cannot be read");
    }
    return Engine::ParseJsonText(text.str(), file.string());
}

} // namespace Velmora::Game
