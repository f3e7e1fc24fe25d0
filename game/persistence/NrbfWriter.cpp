/*
 * Turns one DataValue into a complete serialized stream in memory. Nrbf::Write rejects null and
 * over-long lists first, then has a Writer append the header, one root object and the end marker
 * to a single growing byte vector. Scalars become a boxed class with one member, a text becomes a
 * string record, and a list becomes an object that points to a separate string array. Object ids
 * tie the records together: the root is 1, a list's array is 2 and its texts count up from 3.
 */
#include "game/persistence/Nrbf.h"
#include "game/persistence/NrbfRecords.h"

#include <bit>
#include <cstring>
#include <stdexcept>

using namespace NrbfRecords;

const char* DataKindName(const DataValue& value) {
    // Indexed by the variant's alternative number, so the order here has to follow the order of
    // DataValue's alternatives.
    static constexpr const char* Names[] = {"null",   "Int32",  "Int64",       "Boolean",
                                            "Single", "String", "List<String>"};
    return Names[value.index()];
}

namespace {

class Writer {
public:
    void Byte(std::uint8_t value) { bytes.push_back(value); }
    void Int32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }
    void Int64(std::int64_t value) { Little(static_cast<std::uint64_t>(value), 8); }
    void Single(float value) { Little(std::bit_cast<std::uint32_t>(value), 4); }

    // Length-prefixed string: the UTF-8 byte count in 7-bit groups, low group first.
    void String(const std::string& text) {
        // A length of 300 gives 0xAC 0x02: the low seven bits are 44, sent with the high bit set
        // because more follows, then 2. The do-while makes an empty text still write its single
        // zero byte.
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t group = length & 0x7F;
            length >>= 7;
            Byte(length != 0 ? static_cast<std::uint8_t>(group | 0x80) : group);
        } while (length != 0);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    void Header(std::int32_t rootId) {
        Byte(RecordType::SerializedStreamHeader);
        Int32(rootId);
        Int32(-1); // header id
        Int32(1);  // major version
        Int32(0);  // minor version
    }

    void ObjectString(std::int32_t id, const std::string& text) {
        Byte(RecordType::BinaryObjectString);
        Int32(id);
        String(text);
    }

    // The runs of nulls the system library writes: a single null record, or a counted run.
    void Nulls(std::int64_t count) {
        // A count of zero matches no branch and writes nothing, as for a list that exactly fills
        // its capacity.
        if (count == 1) {
            Byte(RecordType::ObjectNull);
        } else if (count > 1 && count < 256) {
            Byte(RecordType::ObjectNullMultiple256);
            Byte(static_cast<std::uint8_t>(count));
        } else if (count >= 256) {
            Byte(RecordType::ObjectNullMultiple);
            Int32(static_cast<std::int32_t>(count));
        }
    }

    // typeName, primitiveType and T must describe the same type: T alone decides how many bytes
    // the value takes, while the other two tell a reader what to expect.
    template <class T> void Boxed(const char* typeName, std::uint8_t primitiveType, T value) {
        Byte(RecordType::SystemClassWithMembersAndTypes);
        Int32(1);
        String(typeName);
        Int32(1);
        String("m_value");
        Byte(BinaryType::Primitive);
        Byte(primitiveType);
        if constexpr (std::is_same_v<T, bool>) {
            Byte(value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            Int32(value);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            Int64(value);
        } else {
            Single(value);
        }
    }

    void List(const StringList& items) {
        // Capacity as growth by Add leaves it: 0, then 4, doubling.
        std::size_t capacity = 0;
        if (!items.empty()) {
            capacity = 4;
            while (capacity < items.size()) {
                capacity *= 2;
            }
        }
        const auto size = static_cast<std::int32_t>(items.size());
        Byte(RecordType::SystemClassWithMembersAndTypes);
        Int32(1);
        String(Nrbf::StringListTypeName);
        Int32(3);
        String("_items");
        String("_size");
        String("_version");
        // The types of all three members come first, then one extra code for each of the two
        // primitives; the string array needs none.
        Byte(BinaryType::StringArray);
        Byte(BinaryType::Primitive);
        Byte(BinaryType::Primitive);
        Byte(PrimitiveType::Int32);
        Byte(PrimitiveType::Int32);
        // Points ahead to the array record written below, which carries the same id 2.
        Byte(RecordType::MemberReference);
        Int32(2);
        Int32(size);
        Int32(size); // one version step per Add
        Byte(RecordType::ArraySingleString);
        Int32(2);
        Int32(static_cast<std::int32_t>(capacity));
        std::int32_t id = 3;
        for (const std::string& item : items) {
            ObjectString(id++, item);
        }
        // Texts and nulls together must add up to the declared array length: five texts give
        // capacity 8, ids 3 to 7 and a run of three nulls.
        Nulls(static_cast<std::int64_t>(capacity - items.size()));
    }

    std::vector<std::uint8_t> bytes;

private:
    void Little(std::uint64_t value, int count) {
        // Low byte first whatever the host's byte order: 300 as four bytes becomes 2C 01 00 00.
        for (int i = 0; i < count; ++i) {
            Byte(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
};

} // namespace

std::vector<std::uint8_t> Nrbf::Write(const DataValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        throw std::invalid_argument("Value cannot be null");
    }
    if (const auto* items = std::get_if<StringList>(&value);
        items != nullptr && items->size() > static_cast<std::size_t>(MaxArrayElements)) {
        throw std::invalid_argument("List of " + std::to_string(items->size()) +
                                    " texts is too long to save");
    }
    Writer writer;
    writer.Header(1);
    // A kind added to DataValue needs its own branch here, as an unmatched type still compiles but
    // adds no root object.
    std::visit(
        [&writer](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                writer.Boxed("System.Int32", PrimitiveType::Int32, v);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                writer.Boxed("System.Int64", PrimitiveType::Int64, v);
            } else if constexpr (std::is_same_v<T, bool>) {
                writer.Boxed("System.Boolean", PrimitiveType::Boolean, v);
            } else if constexpr (std::is_same_v<T, float>) {
                writer.Boxed("System.Single", PrimitiveType::Single, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                writer.ObjectString(1, v);
            } else if constexpr (std::is_same_v<T, StringList>) {
                writer.List(v);
            }
        },
        value);
    writer.Byte(RecordType::MessageEnd);
    // bytes is a member of the local, not the local itself, so without std::move the return would
    // copy the buffer.
    return std::move(writer.bytes);
}
