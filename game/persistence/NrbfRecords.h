/*
 * Gives names to the one-byte codes that tag records, member types, primitive values and array
 * shapes in a serialized stream, so that the values are spelled in one place and must match the
 * bytes in saved files.
 */
#pragma once
// Numeric codes of the MS-NRBF binary object format that the save payload uses.

#include <cstdint>

namespace NrbfRecords {

namespace RecordType {
inline constexpr std::uint8_t SerializedStreamHeader = 0;
inline constexpr std::uint8_t ClassWithId = 1;
inline constexpr std::uint8_t SystemClassWithMembers = 2;
inline constexpr std::uint8_t ClassWithMembers = 3;
inline constexpr std::uint8_t SystemClassWithMembersAndTypes = 4;
inline constexpr std::uint8_t ClassWithMembersAndTypes = 5;
inline constexpr std::uint8_t BinaryObjectString = 6;
inline constexpr std::uint8_t BinaryArray = 7;
inline constexpr std::uint8_t MemberPrimitiveTyped = 8;
inline constexpr std::uint8_t MemberReference = 9;
inline constexpr std::uint8_t ObjectNull = 10;
inline constexpr std::uint8_t MessageEnd = 11;
inline constexpr std::uint8_t BinaryLibrary = 12;
// The run length follows as one byte, so this form covers runs of up to 255 nulls; the next one
// carries a 32-bit count.
inline constexpr std::uint8_t ObjectNullMultiple256 = 13;
inline constexpr std::uint8_t ObjectNullMultiple = 14;
inline constexpr std::uint8_t ArraySinglePrimitive = 15;
inline constexpr std::uint8_t ArraySingleObject = 16;
inline constexpr std::uint8_t ArraySingleString = 17;
} // namespace RecordType

namespace BinaryType {
inline constexpr std::uint8_t Primitive = 0;
inline constexpr std::uint8_t String = 1;
inline constexpr std::uint8_t Object = 2;
inline constexpr std::uint8_t SystemClass = 3;
inline constexpr std::uint8_t Class = 4;
inline constexpr std::uint8_t ObjectArray = 5;
inline constexpr std::uint8_t StringArray = 6;
inline constexpr std::uint8_t PrimitiveArray = 7;
} // namespace BinaryType

namespace PrimitiveType {
// Follows a member typed BinaryType::Primitive and tells how wide its value is, for instance one
// byte for Boolean and eight for Int64.
inline constexpr std::uint8_t Boolean = 1;
inline constexpr std::uint8_t Int32 = 8;
inline constexpr std::uint8_t Int64 = 9;
inline constexpr std::uint8_t Single = 11;
} // namespace PrimitiveType

namespace BinaryArrayType {
// Unrelated to PrimitiveType::Single despite the name: here it is an array shape, there a float.
inline constexpr std::uint8_t Single = 0;
} // namespace BinaryArrayType

} // namespace NrbfRecords
