/*
 * Checks Nrbf::Write and Nrbf::Read against each other and against streams put together by hand.
 * Round trips show that the two agree, while the hand-built streams pin the layout, so that a
 * mistake made alike in both is still caught. Two tables then feed the reader alone: valid record
 * forms that other writers use, and malformed streams that must end in an NrbfError with a fitting
 * text. NrbfBuilder appends what it is told without checking it, which is why it can serve both
 * tables.
 */
#include "game/persistence/Nrbf.h"

#include "PersistenceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using PersistenceTesting::Bytes;
using PersistenceTesting::NrbfBuilder;

namespace {

// Turns pairs of hex digits into bytes, so "00 01" gives two bytes. Spaces may stand only between
// pairs, and a single digit at the very end is dropped. The loop header has no step because a
// space advances by one and a pair by two.
Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

// Gives the bare characters with no length prefix; callers put the length in front themselves,
// such as 0c before "System.Int32".
Bytes Ascii(const std::string& text) {
    return {text.begin(), text.end()};
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A value of every kind the save files hold, with the edges of each.
const std::vector<DataValue>& SampleValues() {
    // Static, so the elements keep their addresses and a test can work out an element's index from
    // its address. The smallest Int32 is written as a subtraction because 2147483648 itself does
    // not fit an int. The UTF-8 sample is 9 + 200 = 209 bytes, above the 127 that one length byte
    // can hold, so its prefix is D1 01.
    static const std::vector<DataValue> values = {
        std::int32_t{0},
        std::int32_t{-2147483647 - 1},
        std::int32_t{2147483647},
        std::int64_t{637450000000000000},
        std::int64_t{-1},
        true,
        false,
        0.5f,
        -0.0f,
        std::string(),
        std::string("boy_01"),
        std::string("caf\xC3\xA9 \xE3\x81\x82") + std::string(200, 'x'), // UTF-8 and a two-byte length prefix
        StringList{},
        StringList{"boy_01"},
        StringList{"a", "b", "c", "d"},     // exactly the first capacity
        StringList{"a", "", "a", "e", "f"}, // repeated and empty texts, capacity 8
        StringList(300, "x"),               // null padding longer than 255
    };
    return values;
}

TEST(NrbfTest, EveryKindRoundTrips) {
    for (const DataValue& value : SampleValues()) {
        // The pointer difference is the sample's index. It works because `value` is a reference
        // into the vector; a copy in the loop would break it.
        SCOPED_TRACE(std::string(DataKindName(value)) + " #" +
                     std::to_string(&value - SampleValues().data()));
        const DataValue back = Nrbf::Read(Nrbf::Write(value));
        // Stops here when the kind differs, since the std::get<float> below would throw on another
        // alternative.
        ASSERT_EQ(back.index(), value.index());
        // -0.0f compares equal to 0.0f, so the equality check alone would not notice a lost sign.
        if (const auto* f = std::get_if<float>(&value)) {
            EXPECT_EQ(std::signbit(*f), std::signbit(std::get<float>(back)));
        }
        EXPECT_EQ(back, value);
    }
}

TEST(NrbfTest, BoxedInt32MatchesTheSystemLibraryByteForByte) {
    // Header (root 1, header -1, version 1.0), system class with member types "System.Int32" with
    // the one member "m_value" of primitive type Int32 (8), its value 42, message end.
    const Bytes expected = Concat({FromHex("00 01000000 ffffffff 01000000 00000000"),
                                   FromHex("04 01000000 0c"), Ascii("System.Int32"), FromHex("01000000 07"),
                                   Ascii("m_value"), FromHex("00 08 2a000000"), FromHex("0b")});
    EXPECT_EQ(Nrbf::Write(std::int32_t{42}), expected);
}

TEST(NrbfTest, OtherKindsMatchTheSystemLibraryLayout) {
    // Builds everything up to the value: the header, a class with the root's id and one primitive
    // member of the given type. The caller appends the value and the end record.
    const auto boxed = [](const std::string& name, std::uint8_t type) {
        NrbfBuilder b;
        b.Header(1).SystemClass(1, name, {"m_value"}).Byte(0).Byte(type);
        return b;
    };
    NrbfBuilder int64 = boxed("System.Int64", 9);
    // Eight bytes in little-endian order, written as the low half 5 and then the high half 0.
    int64.Int32(5).Int32(0).End();
    NrbfBuilder boolean = boxed("System.Boolean", 1);
    boolean.Byte(1).End();
    NrbfBuilder single = boxed("System.Single", 11);
    single.Int32(0x3F800000).End(); // 1.0f
    NrbfBuilder text;
    // A text needs no class around it; the string record carries the root id itself.
    text.Header(1).String(1, "girl_01").End();
    // One item: capacity 4, so the array is padded with a run of three nulls.
    NrbfBuilder list;
    // The members are a reference to array 2, then size 1 and version 1. The array follows as a
    // record of its own, after the list that refers to it.
    list.Header(1).ListStart(1).Reference(2).Int32(1).Int32(1);
    list.Byte(17).Int32(2).Int32(4).String(3, "boy_01").Byte(13).Byte(3).End();
    NrbfBuilder empty;
    // An empty list has an array of length 0, not the first capacity of 4, and so no null record
    // either.
    empty.Header(1).ListStart(1).Reference(2).Int32(0).Int32(0).Byte(17).Int32(2).Int32(0).End();
    // Five items: capacity 8, three trailing nulls.
    NrbfBuilder five;
    five.Header(1).ListStart(1).Reference(2).Int32(5).Int32(5).Byte(17).Int32(2).Int32(8);
    // Object ids go on after the list (1) and the array (2), so "a" gets 3 and "e" gets 7.
    for (int i = 0; i < 5; ++i) {
        five.String(3 + i, std::string(1, static_cast<char>('a' + i)));
    }
    five.Byte(13).Byte(3).End();
    // Three items: one trailing null, written as a single null record.
    NrbfBuilder three;
    three.Header(1).ListStart(1).Reference(2).Int32(3).Int32(3).Byte(17).Int32(2).Int32(4);
    three.String(3, "a").String(4, "b").String(5, "c").Byte(10).End();

    EXPECT_EQ(Nrbf::Write(std::int64_t{5}), int64.bytes);
    EXPECT_EQ(Nrbf::Write(true), boolean.bytes);
    EXPECT_EQ(Nrbf::Write(1.0f), single.bytes);
    EXPECT_EQ(Nrbf::Write(std::string("girl_01")), text.bytes);
    EXPECT_EQ(Nrbf::Write(StringList{"boy_01"}), list.bytes);
    EXPECT_EQ(Nrbf::Write(StringList{}), empty.bytes);
    EXPECT_EQ(Nrbf::Write(StringList{"a", "b", "c", "d", "e"}), five.bytes);
    EXPECT_EQ(Nrbf::Write(StringList{"a", "b", "c"}), three.bytes);
    // Writing "no value" is refused, although the reader can return it for a stream whose root is
    // null.
    EXPECT_THROW(static_cast<void>(Nrbf::Write(std::monostate{})), std::invalid_argument);
}

// A valid stream and the value it must be read as; `name` labels the case in failure output.
struct FormCase {
    const char* name;
    Bytes bytes;
    DataValue expected;
};

std::vector<FormCase> OtherWriterForms() {
    std::vector<FormCase> cases;
    {
        // Repeated strings as member references to the first copy, single null records, and a
        // null inside the list's size.
        NrbfBuilder b;
        // The array has six slots: "x", a reference back to it, null, "y", null, null. Size 4
        // keeps the first four, and the null among them reads as an empty text. The version 9 has
        // no influence on the result.
        b.Header(1).ListStart(1).Reference(2).Int32(4).Int32(9);
        b.Byte(17)
            .Int32(2)
            .Int32(6)
            .String(3, "x")
            .Reference(3)
            .Byte(10)
            .String(4, "y")
            .Byte(10)
            .Byte(10)
            .End();
        cases.push_back({"member references and single nulls", b.bytes, StringList{"x", "x", "", "y"}});
    }
    {
        // The list as a plain class record in an explicit library, with members in another order.
        NrbfBuilder b;
        b.Header(1).Library(2, "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089");
        b.Byte(5)
            .Int32(1)
            .Text(NrbfBuilder::ListName())
            .Int32(3)
            .Text("_size")
            .Text("_items")
            .Text("_version");
        // Member types come in the order of the names: _size is primitive, _items a string array,
        // _version primitive. The two 8s then give the primitive type of the two primitive
        // members, and the closing 2 names the library.
        b.Byte(0).Byte(6).Byte(0).Byte(8).Byte(8).Int32(2);
        // The values follow the same changed order, so the reader has to match members by name and
        // not by position.
        b.Int32(1).Reference(3).Int32(1);
        b.Byte(17).Int32(3).Int32(1).String(4, "z").End();
        cases.push_back({"class record with a library", b.bytes, StringList{"z"}});
    }
    {
        // The array inline in the member, as an object array; null runs of the int32 form.
        NrbfBuilder b;
        // Type 5 declares _items as an object array.
        b.Header(1).ListStart(1, 5);
        // The array record stands where the reference would be. Its 302 slots are two texts and
        // 300 nulls, and a run of 300 does not fit the one-byte count of record 13, hence record
        // 14.
        b.Byte(16).Int32(2).Int32(302).String(3, "p").String(4, "q").Byte(14).Int32(300);
        // Only after the whole inline array do the remaining members follow: size 2 and version 2.
        b.Int32(2).Int32(2).End();
        cases.push_back({"inline object array with a long null run", b.bytes, StringList{"p", "q"}});
    }
    {
        // The array defined before the list refers to it, and a general single-dimension array.
        NrbfBuilder b;
        // Record 7 spells out the array's shape: id 2, single dimension, rank 1, length 2, items
        // of type string. The root is not the first object here, so it has to be found by its id.
        b.Header(1).Byte(7).Int32(2).Byte(0).Int32(1).Int32(2).Byte(1).String(3, "m").Byte(10);
        b.ListStart(1).Reference(2).Int32(1).Int32(1).End();
        cases.push_back({"binary array defined before the root", b.bytes, StringList{"m"}});
    }
    {
        // A second object of a type already described uses a class-with-id record; here it is the root.
        NrbfBuilder b;
        // Object 3 describes the class and holds 11. Record 1 defines object 7 with the
        // description of object 3 and the value 99, so returning the first object would give the
        // wrong number.
        b.Header(7).BoxedInt32(3, 11).Byte(1).Int32(7).Int32(3).Int32(99).End();
        cases.push_back({"class-with-id root", b.bytes, std::int32_t{99}});
    }
    {
        // Members without types: each value is a typed primitive record.
        NrbfBuilder b;
        b.Header(1).Byte(2).Int32(1).Text("System.Int64").Int32(1).Text("m_value");
        // Record 8 announces a typed value and 9 says Int64. The halves -2 and -1 are FFFFFFFE and
        // FFFFFFFF, together -2 in 64 bits.
        b.Byte(8).Byte(9).Int32(-2).Int32(-1).End();
        cases.push_back({"system class without member types", b.bytes, std::int64_t{-2}});
    }
    {
        NrbfBuilder b;
        b.Header(1).Library(5, "mscorlib").String(1, "after a library").End();
        cases.push_back({"string after a library record", b.bytes, std::string("after a library")});
    }
    {
        NrbfBuilder b;
        // A null record has no id, so the header's root id is 0.
        b.Header(0).Byte(10).End();
        cases.push_back({"null root", b.bytes, std::monostate{}});
    }
    return cases;
}

TEST(NrbfTest, ReadsTheRecordFormsOtherWritersUse) {
    for (const FormCase& form : OtherWriterForms()) {
        SCOPED_TRACE(form.name);
        DataValue value;
        // The value is declared outside the macro so that it can be compared afterwards; a throw
        // ends the test before that.
        ASSERT_NO_THROW(value = Nrbf::Read(form.bytes));
        EXPECT_EQ(value, form.expected);
    }
}

// `message` is a piece of the expected error text. It makes sure that the stream is refused for
// the intended reason and not because of some other mistake in it.
struct HostileCase {
    const char* name;
    Bytes bytes;
    const char* message;
};

std::vector<HostileCase> HostileInputs() {
    std::vector<HostileCase> cases;
    // Copies the bytes out at once, so the temporary builders in the calls below may end with
    // their statement.
    const auto add = [&cases](const char* name, const NrbfBuilder& b, const char* message) {
        cases.push_back({name, b.bytes, message});
    };
    add("empty", NrbfBuilder(), "truncated");
    add("no header", NrbfBuilder().String(1, "x").End(), "does not start with a header");
    // The header is written out by hand because Header() always uses version 1.
    add("version 2", NrbfBuilder().Byte(0).Int32(1).Int32(-1).Int32(2).Int32(0).String(1, "x").End(),
        "version");
    add("no message end", NrbfBuilder().Header(1).String(1, "x"), "truncated");
    add("trailing bytes", NrbfBuilder().Header(1).String(1, "x").End().Byte(0), "after the message end");
    // The five length bytes decode to 2147483647, with no text behind them.
    add("huge string length",
        NrbfBuilder().Header(1).Byte(6).Int32(1).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x07),
        "truncated");
    // The fifth byte still announces another one, which is one more than a length may have.
    add("string length of six groups",
        NrbfBuilder().Header(1).Byte(6).Int32(1).Byte(0x80).Byte(0x80).Byte(0x80).Byte(0x80).Byte(0x80).Byte(
            0),
        "five bytes");
    add("huge array", NrbfBuilder().Header(1).Byte(17).Int32(1).Int32(0x7FFFFFFF).End(), "more than");
    add("negative array length", NrbfBuilder().Header(1).Byte(17).Int32(1).Int32(-1).End(), "negative");
    add("huge member count", NrbfBuilder().Header(1).Byte(4).Int32(1).Text("System.Int32").Int32(1 << 30),
        "member count");
    // A run of five nulls in an array of two slots.
    add("null run past the array", NrbfBuilder().Header(1).Byte(17).Int32(1).Int32(2).Byte(13).Byte(5).End(),
        "does not fit");
    add("unknown record", NrbfBuilder().Header(1).Byte(21).End(), "unsupported record type 21");
    // The stream ends before any value, so the class name has to be refused first; otherwise the
    // error would be "truncated".
    add("other class", NrbfBuilder().Header(1).SystemClass(1, "System.Double", {"m_value"}).Byte(0).Byte(6),
        "System.Double");
    add("unsupported primitive",
        NrbfBuilder().Header(1).SystemClass(1, "System.Int32", {"m_value"}).Byte(0).Byte(6),
        "primitive type 6");
    // Primitive type 1 is Boolean, which is readable as such but does not match System.Int32.
    add("boxed value of the wrong primitive",
        NrbfBuilder().Header(1).SystemClass(1, "System.Int32", {"m_value"}).Byte(0).Byte(1).Byte(1).End(),
        "expected primitive type");
    add("bare array root", NrbfBuilder().Header(1).Byte(17).Int32(1).Int32(1).String(2, "x").End(),
        "bare array");
    add("duplicate id", NrbfBuilder().Header(1).String(1, "x").String(1, "y").End(), "defined twice");
    // The stream is well formed throughout; what is missing is an object with the id that the
    // header names.
    add("undefined root", NrbfBuilder().Header(9).String(1, "x").End(), "root object 9");
    add("class-with-id of nothing", NrbfBuilder().Header(1).Byte(1).Int32(1).Int32(5).End(),
        "undefined metadata");
    add("library never defined",
        NrbfBuilder().Header(1).Byte(3).Int32(1).Text("System.Int32").Int32(1).Text("m_value").Int32(4),
        "undefined library");
    add("reference at top level", NrbfBuilder().Header(1).Reference(1).End(), "top level");
    // The reference can be resolved, but to the list itself; it must end in an error about the
    // kind and not in endless following.
    add("list referring to itself", NrbfBuilder().Header(1).ListStart(1).Reference(1).Int32(0).Int32(0).End(),
        "_items is not an array");
    // Here the id exists but belongs to an array, while in the next case it does not exist at all;
    // both give the same text because neither yields a string.
    add("item referring to its array",
        NrbfBuilder()
            .Header(1)
            .ListStart(1)
            .Reference(2)
            .Int32(1)
            .Int32(1)
            .Byte(17)
            .Int32(2)
            .Int32(1)
            .Reference(2)
            .End(),
        "item 0 is not a text");
    add("item referring to nothing",
        NrbfBuilder()
            .Header(1)
            .ListStart(1)
            .Reference(2)
            .Int32(1)
            .Int32(1)
            .Byte(17)
            .Int32(2)
            .Int32(1)
            .Reference(8)
            .End(),
        "item 0 is not a text");
    // The list claims two items, but its array has one slot.
    add("size beyond the array",
        NrbfBuilder()
            .Header(1)
            .ListStart(1)
            .Reference(2)
            .Int32(2)
            .Int32(0)
            .Byte(17)
            .Int32(2)
            .Int32(1)
            .String(3, "x")
            .End(),
        "outside its array");
    add("list missing _version",
        NrbfBuilder()
            .Header(1)
            .SystemClass(1, NrbfBuilder::ListName(), {"_items", "_size"})
            .Byte(6)
            .Byte(0)
            .Byte(8)
            .Reference(2)
            .Int32(0)
            .Byte(17)
            .Int32(2)
            .Int32(0)
            .End(),
        "lacks");
    {
        // Boxed values nested inside each other's untyped member, far deeper than any save.
        NrbfBuilder b;
        b.Header(1);
        // Each record's only member is the next record, and the innermost is never completed. The
        // depth limit has to act before the data runs out, or the error would be "truncated".
        for (int i = 0; i < 200; ++i) {
            b.Byte(2).Int32(i + 1).Text("System.Int32").Int32(1).Text("m_value");
        }
        add("deep nesting", b, "nesting deeper");
    }
    {
        // Library records cost no nesting, so a long chain must hit the record limit, not the stack.
        NrbfBuilder b;
        b.Header(1);
        // 70000 records are above the limit of 65536. Each has its own id, so the "defined twice"
        // check cannot end the stream earlier.
        for (int i = 0; i < 70000; ++i) {
            b.Library(i, "");
        }
        b.String(1, "x").End();
        add("endless libraries", b, "more than 65536 records");
    }
    return cases;
}

TEST(NrbfTest, RejectsHostileInputWithAClearError) {
    for (const HostileCase& hostile : HostileInputs()) {
        SCOPED_TRACE(hostile.name);
        try {
            static_cast<void>(Nrbf::Read(hostile.bytes));
            ADD_FAILURE() << "accepted";
        } catch (const NrbfError& error) {
            EXPECT_NE(std::string(error.what()).find(hostile.message), std::string::npos) << error.what();
        }
    }
}

TEST(NrbfTest, RejectsEveryTruncationOfAValidStream) {
    for (const DataValue& value : SampleValues()) {
        const Bytes full = Nrbf::Write(value);
        // Runs from an empty input to one byte short of the full stream. Even the longest cut must
        // fail, since it lacks the message end record.
        for (std::size_t length = 0; length < full.size(); ++length) {
            EXPECT_THROW(static_cast<void>(Nrbf::Read(std::span(full.data(), length))), NrbfError)
                << DataKindName(value) << " cut to " << length;
        }
    }
}

} // namespace
