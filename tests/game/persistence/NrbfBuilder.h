#pragma once
// Hand-assembled MS-NRBF streams for tests and the fuzz seed corpus (no test framework inside).

#include <cstdint>
#include <string>
#include <vector>

namespace PersistenceTesting {

using Bytes = std::vector<std::uint8_t>;

// Builds a stream record by record: NrbfBuilder().Header(1).Byte(6).Int32(1).Text("hi").End().
class NrbfBuilder {
public:
    NrbfBuilder& Byte(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    NrbfBuilder& Int32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) {
            Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        }
        return *this;
    }
    NrbfBuilder& Text(const std::string& text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            const std::uint8_t group = length & 0x7F;
            length >>= 7;
            Byte(length != 0 ? static_cast<std::uint8_t>(group | 0x80) : group);
        } while (length != 0);
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    NrbfBuilder& Header(std::int32_t rootId) { return Byte(0).Int32(rootId).Int32(-1).Int32(1).Int32(0); }
    NrbfBuilder& String(std::int32_t id, const std::string& text) { return Byte(6).Int32(id).Text(text); }
    NrbfBuilder& Reference(std::int32_t id) { return Byte(9).Int32(id); }
    NrbfBuilder& Library(std::int32_t id, const std::string& name) { return Byte(12).Int32(id).Text(name); }
    // The class part of a system class record with member types: id, name, member names.
    NrbfBuilder& SystemClass(std::int32_t id, const std::string& name,
                             const std::vector<std::string>& members) {
        Byte(4).Int32(id).Text(name).Int32(static_cast<std::int32_t>(members.size()));
        for (const auto& member : members) {
            Text(member);
        }
        return *this;
    }
    NrbfBuilder& BoxedInt32(std::int32_t id, std::int32_t value) {
        return SystemClass(id, "System.Int32", {"m_value"}).Byte(0).Byte(8).Int32(value);
    }
    // List`1 header with typed members; _items follows (a reference or an inline array).
    NrbfBuilder& ListStart(std::int32_t id, std::uint8_t itemsType = 6) {
        return SystemClass(id, ListName(), {"_items", "_size", "_version"})
            .Byte(itemsType)
            .Byte(0)
            .Byte(0)
            .Byte(8)
            .Byte(8);
    }
    NrbfBuilder& End() { return Byte(11); }

    static std::string ListName() {
        return "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
               "Culture=neutral, "
               "PublicKeyToken=b77a5c561934e089]]";
    }

    Bytes bytes;
};

} // namespace PersistenceTesting
