#pragma once

#include <cstdint>
#include <string>

namespace platform::nrbf {

/// The record kinds of the format; each record starts with one of these bytes.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

/// The kind of a member or of an array's items.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

/// A member's or an array item's declared type: its kind and, by kind, the primitive type
/// (Primitive, PrimitiveArray) or the class name (SystemClass, Class) and library (Class).
struct TypeSpec {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::string className;
    std::string library;

    static TypeSpec Of(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static TypeSpec String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    static TypeSpec Object() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
    static TypeSpec SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
    }
    static TypeSpec Class(std::string name, std::string libraryName) {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(libraryName)};
    }
    static TypeSpec PrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }

    bool operator==(const TypeSpec&) const = default;
};

/// Bytes a primitive takes raw; 0 for the variable-length ones (Char, Decimal) and the two that
/// are never raw (Null, String).
int PrimitiveSize(PrimitiveType type);
bool IsValidPrimitive(std::uint8_t type);

} // namespace platform::nrbf
