/*
 * Parses one binary object stream and turns its root object into a DataValue. Read checks the
 * header, then loops over records; ReadRecord dispatches on the record type and recurses through
 * ReadMembers and ReadElements for nested values. Strings, classes and arrays go into objects_,
 * class layouts into classes_. After the message end, Resolve starts at rootId_ and checks that
 * the object has the shape of a saved kind. The methods share one cursor, offset_, so fields must
 * be read in stream order, and a Reader serves a single Read. Bad input is reported through Fail,
 * which throws NrbfError.
 */
#include "game/persistence/Nrbf.h"
#include "game/persistence/NrbfRecords.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <variant>

// Reading is two passes: the records are parsed into a table of objects by id (inline objects
// are entered like top-level ones), then the root is resolved. Resolution follows at most two
// references (list -> array -> string), so reference cycles end in a kind error, not a loop.

using namespace NrbfRecords;

namespace {

struct Null {};
// Kept as a bare id because the object it names may come later in the stream. Reading does not
// check that the id exists; that happens when resolution looks it up with Find.
struct Ref {
    std::int32_t id = 0;
};
// A decoded value with its type code. Boolean (0 or 1), Int32 and Int64 share integer, and single
// is set just for Single, so check type before using either.
struct Primitive {
    std::uint8_t type = 0;
    std::int64_t integer = 0;
    float single = 0;
};
using Value = std::variant<Null, Ref, Primitive>;

// How a class layout declares one member. primitiveType matters only when binaryType is Primitive;
// the value then follows without a record type byte.
struct MemberType {
    std::uint8_t binaryType = BinaryType::Object;
    std::uint8_t primitiveType = 0;
};

// A class layout as its first record gives it. Later class-with-id records reuse it, so it stays
// in classes_ for the whole read.
struct ClassInfo {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes; // empty for the record forms without member types
    // When false, memberTypes must not be indexed, and each member comes as a full record with its
    // own type byte.
    bool hasTypes = false;
};

// One table entry. The entry is made before its contents are read, so values stays empty until the
// whole member or element list is done.
struct Object {
    enum class Kind { Class, String, Array } kind = Kind::String;
    // Used for Class objects. It is an index, not a pointer, because classes_ can reallocate while
    // nested records are read.
    std::size_t classIndex = 0;
    std::vector<Value> values; // class members, or array elements
    std::string text;
};

// A text shorter than the prefix compares unequal and gives false.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The final comma closes the element type's name, so a longer name that merely begins with
// System.String does not match. The assembly details after it are left open.
bool IsStringListName(const std::string& name) {
    return StartsWith(name, "System.Collections.Generic.List`1[[System.String,");
}

// The primitive a boxed-primitive class holds, or 0 if the name is not one of ours.
std::uint8_t BoxedPrimitiveType(const std::string& name) {
    if (name == "System.Int32") {
        return PrimitiveType::Int32;
    }
    if (name == "System.Int64") {
        return PrimitiveType::Int64;
    }
    if (name == "System.Boolean") {
        return PrimitiveType::Boolean;
    }
    if (name == "System.Single") {
        return PrimitiveType::Single;
    }
    return 0;
}

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    DataValue Read() {
        if (Byte() != RecordType::SerializedStreamHeader) {
            Fail("stream does not start with a header record");
        }
        rootId_ = Int32();
        // Not used, but it must be consumed to reach the version fields.
        Int32(); // header id
        const std::int32_t major = Int32();
        const std::int32_t minor = Int32();
        if (major != 1 || minor != 0) {
            Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }
        for (;;) {
            const std::uint8_t type = Byte();
            if (type == RecordType::MessageEnd) {
                break;
            }
            // A null enters no object, so a stream with root id 0 and just this record resolves to
            // std::monostate.
            if (type == RecordType::ObjectNull) {
                CountRecord();
                continue;
            }
            // Handled here because ReadRecord expects another record right after a library, while
            // at the top level the message end may come next.
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            // These forms only fill a place inside an object or array; at the top level nothing
            // would receive them.
            if (type == RecordType::MemberReference || type == RecordType::MemberPrimitiveTyped ||
                type == RecordType::ObjectNullMultiple || type == RecordType::ObjectNullMultiple256) {
                Fail("record type " + std::to_string(type) + " cannot stand at the top level");
            }
            // The returned Ref can be dropped, since the object is already in objects_ under its
            // id.
            static_cast<void>(ReadRecord(type, 0));
        }
        // The message must use up the input, so appended bytes are an error and are not ignored.
        if (offset_ != bytes_.size()) {
            Fail(std::to_string(bytes_.size() - offset_) + " bytes after the message end");
        }
        return Resolve();
    }

private:
    // The attribute lets ReadRecord end its default case without a return value. The reported
    // offset is where the cursor stands, often just past the bad field; during resolution it is
    // the end of the stream.
    [[noreturn]] void Fail(const std::string& what) const {
        throw NrbfError("Malformed save data at offset " + std::to_string(offset_) + ": " + what);
    }

    // --- Primitives ------------------------------------------------------------------------------
    void Need(std::size_t count) const {
        // offset_ never passes bytes_.size(), so this subtraction cannot wrap, whereas offset_ +
        // count could for a huge count.
        if (bytes_.size() - offset_ < count) {
            Fail("truncated (" + std::to_string(count) + " more bytes needed, " +
                 std::to_string(bytes_.size() - offset_) + " left)");
        }
    }
    std::uint8_t Byte() {
        Need(1);
        return bytes_[offset_++];
    }
    // Puts the value together lowest byte first, so the result does not depend on the host's byte
    // order: 2C 01 00 00 gives 0x2C + 0x100 = 300. count must not exceed 8.
    std::uint64_t Little(int count) {
        Need(static_cast<std::size_t>(count));
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            value |= static_cast<std::uint64_t>(bytes_[offset_++]) << (8 * i);
        }
        return value;
    }
    std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Little(4))); }
    std::int64_t Int64() { return static_cast<std::int64_t>(Little(8)); }

    // Refuses negative numbers here so that callers can cast the result to std::size_t. An upper
    // bound is left to the caller.
    std::int32_t Count(const char* what) {
        const std::int32_t count = Int32();
        if (count < 0) {
            Fail(std::string("negative ") + what + " " + std::to_string(count));
        }
        return count;
    }

    // The length comes in groups of seven bits, lowest first, and a set high bit means another
    // group follows: AC 02 gives 0x2C | (2 << 7) = 300.
    std::string String() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts 0, 7, 14, 21 and 28 allow five groups; a sixth is refused before its byte is
            // read.
            if (shift > 28) {
                Fail("string length runs past five bytes");
            }
            const std::uint8_t group = Byte();
            length |= static_cast<std::uint32_t>(group & 0x7F) << shift;
            if ((group & 0x80) == 0) {
                break;
            }
        }
        if (length > 0x7FFFFFFFu) {
            Fail("string length " + std::to_string(length) + " out of range");
        }
        // Checked before the text is built, so a large claimed length cannot cause an allocation
        // beyond the bytes present.
        Need(length);
        std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
        offset_ += length;
        return text;
    }

    // Reads just the raw value; the caller has already taken the type code from a class layout or
    // from a MemberPrimitiveTyped record.
    Primitive ReadPrimitive(std::uint8_t type) {
        Primitive value{type, 0, 0};
        switch (type) {
        case PrimitiveType::Boolean: {
            const std::uint8_t b = Byte();
            if (b > 1) {
                Fail("boolean byte " + std::to_string(b));
            }
            value.integer = b;
            break;
        }
        case PrimitiveType::Int32:
            value.integer = Int32();
            break;
        case PrimitiveType::Int64:
            value.integer = Int64();
            break;
        case PrimitiveType::Single:
            // The four bytes are the float's bit pattern, so they are reinterpreted, not converted
            // from an integer.
            value.single = std::bit_cast<float>(static_cast<std::uint32_t>(Little(4)));
            break;
        default:
            Fail("unsupported primitive type " + std::to_string(type));
        }
        return value;
    }

    // --- Records ---------------------------------------------------------------------------------
    void CountRecord() {
        // The limit itself is allowed: record 65536 passes and record 65537 fails.
        if (++records_ > Nrbf::MaxRecords) {
            Fail("more than " + std::to_string(Nrbf::MaxRecords) + " records");
        }
    }

    // Reads the id at the cursor and enters the object under it. Callers that must read later
    // fields first move offset_ back to the id for this call and restore it afterwards.
    std::int32_t NewId(Object object) {
        const std::int32_t id = Int32();
        // Zero stays free because a root id of 0 means no root. Negative ids are accepted.
        if (id == 0) {
            Fail("object id 0");
        }
        // emplace leaves an existing entry alone and reports false, so a repeated id cannot
        // replace an object already read.
        if (!objects_.emplace(id, std::move(object)).second) {
            Fail("object id " + std::to_string(id) + " defined twice");
        }
        return id;
    }

    // Reads one record of the given type where a value is expected (top level, member, element)
    // and returns what stands in that place. Object records are entered into the table.
    Value ReadRecord(std::uint8_t type, int depth) {
        // Bounds the recursion and with it the call stack. The top level is depth 0 and each
        // nested record adds 1, so 32 passes and 33 fails.
        if (depth > Nrbf::MaxDepth) {
            Fail("nesting deeper than " + std::to_string(Nrbf::MaxDepth));
        }
        // A library record precedes the record that needs it and stands in no place itself.
        while (type == RecordType::BinaryLibrary) {
            ReadLibrary();
            type = Byte();
        }
        CountRecord();
        switch (type) {
        case RecordType::BinaryObjectString: {
            // The id comes before the text, so enter the object first and fill it in.
            const std::int32_t id = NewId(Object{Object::Kind::String, 0, {}, {}});
            objects_[id].text = String();
            return Ref{id};
        }
        case RecordType::MemberReference:
            return Ref{Int32()};
        case RecordType::ObjectNull:
            return Null{};
        case RecordType::MemberPrimitiveTyped:
            return ReadPrimitive(Byte());
        case RecordType::ClassWithId:
            return ReadClassWithId(depth);
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return ReadClass(type, depth);
        // Both forms hold an id, a length and the elements. The declared element type is not kept,
        // because ResolveList checks each element it uses.
        case RecordType::ArraySingleString:
        case RecordType::ArraySingleObject: {
            const std::int32_t id = NewId(Object{Object::Kind::Array, 0, {}, {}});
            ReadElements(id, Count("array length"), depth);
            return Ref{id};
        }
        case RecordType::BinaryArray:
            return ReadBinaryArray(depth);
        // Also catches a run of nulls or a message end that directly follows a library record.
        default:
            Fail("unsupported record type " + std::to_string(type));
        }
    }

    // The library name is read and dropped; the id is kept so that CheckLibrary can tell whether a
    // class names a defined library.
    void ReadLibrary() {
        CountRecord();
        const std::int32_t id = Int32();
        String();
        if (!libraries_.emplace(id, true).second) {
            Fail("library id " + std::to_string(id) + " defined twice");
        }
    }

    // Consumes the extra data that belongs to one member type code. Names and library ids are
    // discarded, but they must be read or every later field would be misaligned.
    MemberType ReadAdditionalInfo(std::uint8_t binaryType) {
        MemberType member{binaryType, 0};
        switch (binaryType) {
        case BinaryType::Primitive:
            member.primitiveType = Byte();
            ReadPrimitiveTypeCheck(member.primitiveType);
            break;
        case BinaryType::SystemClass:
            String();
            break;
        case BinaryType::Class:
            String();
            Int32();
            break;
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            break;
        default:
            Fail("unsupported member type " + std::to_string(binaryType));
        }
        return member;
    }

    // Refuses an unsupported code while the layout is being read, before any member value. It
    // consumes nothing.
    void ReadPrimitiveTypeCheck(std::uint8_t type) {
        if (type != PrimitiveType::Boolean && type != PrimitiveType::Int32 && type != PrimitiveType::Int64 &&
            type != PrimitiveType::Single) {
            Fail("unsupported primitive type " + std::to_string(type));
        }
    }

    // The library record must come before the class that names it; a later one does not count.
    void CheckLibrary(std::int32_t id) {
        if (libraries_.find(id) == libraries_.end()) {
            Fail("reference to undefined library " + std::to_string(id));
        }
    }

    // Reads a class record that carries its own layout, then its member values. The layout is
    // registered before the values are read, so a nested class-with-id record can already reuse
    // it.
    Value ReadClass(std::uint8_t type, int depth) {
        const std::size_t start = offset_;
        const std::int32_t id = Int32();
        ClassInfo info;
        info.name = String();
        // Because other names stop here, Resolve can treat each class that is not a boxed
        // primitive as a string list.
        if (BoxedPrimitiveType(info.name) == 0 && !IsStringListName(info.name)) {
            Fail("unsupported type \"" + info.name + "\"");
        }
        const std::int32_t memberCount = Count("member count");
        // Each member name takes at least its length byte, so a count above the bytes left cannot
        // be valid.
        if (static_cast<std::size_t>(memberCount) > bytes_.size() - offset_) {
            Fail("member count exceeds the data");
        }
        for (std::int32_t i = 0; i < memberCount; ++i) {
            info.memberNames.push_back(String());
        }
        info.hasTypes = type == RecordType::SystemClassWithMembersAndTypes ||
                        type == RecordType::ClassWithMembersAndTypes;
        if (info.hasTypes) {
            // The stream lists the type codes of all members first and their extra data
            // afterwards, hence two loops. For a Primitive and a String member the order is code,
            // code, primitive type.
            std::vector<std::uint8_t> binaryTypes;
            binaryTypes.reserve(static_cast<std::size_t>(memberCount)); // checked against the bytes left
            for (std::int32_t i = 0; i < memberCount; ++i) {
                binaryTypes.push_back(Byte());
            }
            for (std::uint8_t binaryType : binaryTypes) {
                info.memberTypes.push_back(ReadAdditionalInfo(binaryType));
            }
        }
        // The library id stands between the type information and the member values, and only in
        // the two forms that are not system classes.
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            CheckLibrary(Int32());
        }
        classes_.push_back(std::move(info));
        // Keyed by object id, because a class-with-id record names an earlier object, not a class.
        classOfObject_[id] = classes_.size() - 1;
        // Enter the object under its id (read again from the record's start).
        const std::size_t end = offset_;
        offset_ = start;
        const std::int32_t registered = NewId(Object{Object::Kind::Class, classes_.size() - 1, {}, {}});
        offset_ = end;
        ReadMembers(registered, depth);
        return Ref{registered};
    }

    // Reads an object that borrows an earlier object's layout: its own id, the earlier object's
    // id, then the member values.
    Value ReadClassWithId(int depth) {
        const std::size_t start = offset_;
        Int32();
        const std::int32_t metadataId = Int32();
        const auto found = classOfObject_.find(metadataId);
        if (found == classOfObject_.end()) {
            Fail("class-with-id record names undefined metadata " + std::to_string(metadataId));
        }
        const std::size_t end = offset_;
        offset_ = start;
        const std::int32_t id = NewId(Object{Object::Kind::Class, found->second, {}, {}});
        offset_ = end;
        // Makes this object a layout source too, so a later record may name either id and reach
        // the same ClassInfo.
        classOfObject_[id] = found->second;
        ReadMembers(id, depth);
        return Ref{id};
    }

    void ReadMembers(std::int32_t id, int depth) {
        const std::size_t classIndex = objects_[id].classIndex;
        const std::size_t count = classes_[classIndex].memberNames.size();
        std::vector<Value> values;
        for (std::size_t i = 0; i < count; ++i) {
            // Fetched again on each pass, because ReadRecord below can append to classes_ and
            // invalidate an earlier reference.
            const ClassInfo& info = classes_[classIndex];
            if (info.hasTypes && info.memberTypes[i].binaryType == BinaryType::Primitive) {
                values.emplace_back(ReadPrimitive(info.memberTypes[i].primitiveType));
                continue;
            }
            const std::uint8_t type = Byte();
            if (type == RecordType::ObjectNullMultiple || type == RecordType::ObjectNullMultiple256) {
                Fail("a run of nulls cannot stand for a member");
            }
            values.push_back(ReadRecord(type, depth + 1));
        }
        // Holds one value per member name, in the same order; ResolveBoxed and ResolveList index
        // it by member position.
        objects_[id].values = std::move(values);
    }

    // Reads the general array record but accepts only one-dimensional arrays of strings or
    // objects, which then look the same in the table as the short array forms.
    Value ReadBinaryArray(int depth) {
        const std::size_t start = offset_;
        Int32();
        const std::uint8_t arrayType = Byte();
        if (arrayType != BinaryArrayType::Single) {
            Fail("unsupported array shape " + std::to_string(arrayType));
        }
        const std::int32_t rank = Int32();
        if (rank != 1) {
            Fail("unsupported array rank " + std::to_string(rank));
        }
        const std::int32_t length = Count("array length");
        const std::uint8_t itemType = Byte();
        // Neither accepted item type carries extra type data, so the first element follows at
        // once.
        if (itemType != BinaryType::String && itemType != BinaryType::Object) {
            Fail("unsupported array item type " + std::to_string(itemType));
        }
        const std::size_t end = offset_;
        offset_ = start;
        const std::int32_t id = NewId(Object{Object::Kind::Array, 0, {}, {}});
        offset_ = end;
        ReadElements(id, length, depth);
        return Ref{id};
    }

    void ReadElements(std::int32_t id, std::int32_t length, int depth) {
        const auto count = static_cast<std::size_t>(length);
        // elements_ never exceeds the limit, so the subtraction cannot wrap. Charging the declared
        // length up front also bounds runs of nulls, where a few bytes stand for many elements.
        if (count > Nrbf::MaxArrayElements - elements_) {
            Fail("arrays hold more than " + std::to_string(Nrbf::MaxArrayElements) + " elements");
        }
        elements_ += count;
        std::vector<Value> values;
        // Each element takes at least one byte unless nulls come in runs, so this bounds the
        // up-front allocation by the input size.
        values.reserve(std::min(count, bytes_.size() - offset_));
        while (values.size() < count) {
            const std::uint8_t type = Byte();
            std::size_t nulls = 0;
            if (type == RecordType::ObjectNullMultiple256) {
                CountRecord();
                nulls = Byte();
            } else if (type == RecordType::ObjectNullMultiple) {
                CountRecord();
                nulls = static_cast<std::size_t>(Count("null count"));
            } else {
                values.push_back(ReadRecord(type, depth + 1));
                continue;
            }
            // An empty run would fill nothing, and a longer one would overrun the declared length:
            // with 3 of 4 elements read, only a run of 1 fits.
            if (nulls == 0 || nulls > count - values.size()) {
                Fail("run of " + std::to_string(nulls) + " nulls does not fit the array");
            }
            values.insert(values.end(), nulls, Null{});
        }
        objects_[id].values = std::move(values);
    }

    // --- Resolution ------------------------------------------------------------------------------
    const Object* Find(std::int32_t id) const {
        const auto found = objects_.find(id);
        return found == objects_.end() ? nullptr : &found->second;
    }

    // Runs after the last record, so references to objects defined later in the stream can be
    // found.
    DataValue Resolve() {
        if (rootId_ == 0) {
            // A root id of 0 means null, which is consistent only if no object was defined.
            if (!objects_.empty()) {
                Fail("objects without a root");
            }
            return std::monostate{};
        }
        const Object* root = Find(rootId_);
        if (root == nullptr) {
            Fail("root object " + std::to_string(rootId_) + " is not defined");
        }
        if (root->kind == Object::Kind::String) {
            return root->text;
        }
        if (root->kind == Object::Kind::Array) {
            Fail("root is a bare array, not a value of a saved kind");
        }
        const ClassInfo& info = classes_[root->classIndex];
        if (const std::uint8_t boxed = BoxedPrimitiveType(info.name); boxed != 0) {
            return ResolveBoxed(*root, info, boxed);
        }
        return ResolveList(*root, info);
    }

    // The stored type must match exactly, with no widening: an Int32 value where Int64 is expected
    // fails, as does a null or a reference.
    const Primitive& MemberPrimitive(const Object& object, std::size_t index, std::uint8_t type,
                                     const std::string& name) const {
        const auto* value = std::get_if<Primitive>(&object.values[index]);
        if (value == nullptr || value->type != type) {
            Fail("member \"" + name + "\" is not of the expected primitive type");
        }
        return *value;
    }

    DataValue ResolveBoxed(const Object& object, const ClassInfo& info, std::uint8_t type) const {
        if (info.memberNames.size() != 1 || info.memberNames[0] != "m_value") {
            Fail("\"" + info.name + "\" must have the single member m_value");
        }
        const Primitive& value = MemberPrimitive(object, 0, type, "m_value");
        switch (type) {
        case PrimitiveType::Int32:
            return static_cast<std::int32_t>(value.integer);
        case PrimitiveType::Int64:
            return value.integer;
        case PrimitiveType::Boolean:
            return value.integer != 0;
        // Only Single is left, since the caller passes a nonzero result of BoxedPrimitiveType.
        default:
            return value.single;
        }
    }

    // Finds the three list members by name, so their order in the layout does not matter, then
    // follows _items to its array and each used element to its string.
    DataValue ResolveList(const Object& object, const ClassInfo& info) const {
        std::optional<std::size_t> items, size, version;
        for (std::size_t i = 0; i < info.memberNames.size(); ++i) {
            const std::string& name = info.memberNames[i];
            if (name != "_items" && name != "_size" && name != "_version") {
                Fail("list has an unknown member \"" + name + "\"");
            }
            // slot refers to one of the three optionals, so the assignment below stores the
            // member's position there and a second use of the name is noticed.
            auto& slot = name == "_items" ? items : name == "_size" ? size : version;
            if (slot) {
                Fail("list member \"" + name + "\" appears twice");
            }
            slot = i;
        }
        if (!items || !size || !version) {
            Fail("list lacks one of _items, _size and _version");
        }
        // The number is not used; the call just checks that the member is an Int32.
        MemberPrimitive(object, *version, PrimitiveType::Int32, "_version");
        const std::int64_t count = MemberPrimitive(object, *size, PrimitiveType::Int32, "_size").integer;
        const Value& itemsValue = object.values[*items];
        // A list without an array is accepted only when it is empty.
        if (std::holds_alternative<Null>(itemsValue)) {
            if (count != 0) {
                Fail("list of " + std::to_string(count) + " texts has no _items");
            }
            return StringList{};
        }
        const auto* ref = std::get_if<Ref>(&itemsValue);
        const Object* array = ref != nullptr ? Find(ref->id) : nullptr;
        if (array == nullptr || array->kind != Object::Kind::Array) {
            Fail("list _items is not an array");
        }
        // The array may be longer than the list because its length is the capacity: with _size 3
        // and 4 elements, three are read and the fourth is never looked at.
        if (count < 0 || static_cast<std::size_t>(count) > array->values.size()) {
            Fail("list _size " + std::to_string(count) + " outside its array of " +
                 std::to_string(array->values.size()));
        }
        StringList list;
        list.reserve(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
            const Value& element = array->values[i];
            if (std::holds_alternative<Null>(element)) {
                // A null text in a list reads as empty: the game keeps no nulls in its lists.
                list.emplace_back();
                continue;
            }
            const auto* elementRef = std::get_if<Ref>(&element);
            const Object* text = elementRef != nullptr ? Find(elementRef->id) : nullptr;
            // Several elements may refer to the same string object; each gets its own copy in the
            // list.
            if (text == nullptr || text->kind != Object::Kind::String) {
                Fail("list item " + std::to_string(i) + " is not a text");
            }
            list.push_back(text->text);
        }
        return list;
    }

    // A view, not a copy: the caller's buffer must stay alive while the Reader works.
    std::span<const std::uint8_t> bytes_;
    // Index of the next unread byte.
    std::size_t offset_ = 0;
    std::int32_t rootId_ = 0;
    std::size_t records_ = 0;
    // Sum of the declared lengths of the arrays read so far, nulls included.
    std::size_t elements_ = 0;
    std::unordered_map<std::int32_t, Object> objects_;
    // Serves as a set of defined ids; the mapped bool is always true.
    std::unordered_map<std::int32_t, bool> libraries_;
    std::vector<ClassInfo> classes_;
    // Maps the id of each class object to its layout's index in classes_.
    std::unordered_map<std::int32_t, std::size_t> classOfObject_;
};

} // namespace

// Each call gets its own Reader, so ids, layouts and limits start afresh. The result owns its
// texts and does not refer to bytes.
DataValue Nrbf::Read(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    return reader.Read();
}
