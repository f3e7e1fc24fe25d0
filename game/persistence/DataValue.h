#pragma once
// A value the data store can keep: the six kinds a save file holds, or null.
//
// std::monostate is null (no value; never written). The list is a growable list of texts.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

using StringList = std::vector<std::string>;
using DataValue =
    std::variant<std::monostate, std::int32_t, std::int64_t, bool, float, std::string, StringList>;

// "null", "Int32", "Int64", "Boolean", "Single", "String", "List<String>": for messages.
[[nodiscard]] const char* DataKindName(const DataValue& value);
