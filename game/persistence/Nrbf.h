#pragma once
// The save payload: one value as a binary object stream in the published MS-NRBF format,
// byte for byte as the .NET system library writes these kinds:
//   Int32, Int64, Boolean, Single  a boxed primitive (system class record, one member "m_value")
//   String                         a binary object string record
//   StringList                     System.Collections.Generic.List`1[[System.String, mscorlib, ...]]
//                                  with "_items" (a string array padded with nulls to its
//                                  capacity), "_size" and "_version"
//
// Read accepts these kinds in every record form a conforming writer may use (member references,
// inline or forward-referenced arrays, null runs, library records, class-with-id records,
// records with or without member types) and nothing else. It is the only place where outside
// bytes enter the game, so it never trusts a length: every count is checked against the bytes
// left and against fixed limits, nesting is bounded, and a failure is an NrbfError that says
// what is wrong and at which offset. It uses no engine service (the fuzz target builds it alone).

#include "game/persistence/DataValue.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class NrbfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Nrbf {
public:
    // Limits on hostile input; a valid save file is far below each.
    static constexpr std::size_t MaxRecords = 1 << 16;
    static constexpr std::size_t MaxArrayElements = 1 << 20; // summed over all arrays
    static constexpr int MaxDepth = 32;

    // The type name the system library writes for a list of strings.
    static constexpr const char* StringListTypeName =
        "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]";

    // Throws std::invalid_argument for null.
    [[nodiscard]] static std::vector<std::uint8_t> Write(const DataValue& value);
    // A null root gives std::monostate. Throws NrbfError.
    [[nodiscard]] static DataValue Read(std::span<const std::uint8_t> bytes);
};
