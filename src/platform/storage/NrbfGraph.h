#pragma once

#include "platform/storage/NrbfTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::nrbf {

/// One primitive value with its type. Fixed-size values keep their little-endian bits; a Char
/// keeps its UTF-8 bytes and a Decimal its text, as the format stores them.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::uint64_t bits = 0;
    std::string text;

    static Primitive Boolean(bool value);
    static Primitive Byte(std::uint8_t value);
    static Primitive Int16(std::int16_t value);
    static Primitive Int32(std::int32_t value);
    static Primitive Int64(std::int64_t value);
    static Primitive UInt16(std::uint16_t value);
    static Primitive UInt32(std::uint32_t value);
    static Primitive UInt64(std::uint64_t value);
    static Primitive SByte(std::int8_t value);
    static Primitive Single(float value);
    static Primitive Double(double value);
    /// Ticks, as the format stores them (DateTime also carries its kind in the top two bits).
    static Primitive TimeSpan(std::int64_t ticks);
    static Primitive DateTime(std::uint64_t ticksAndKind);
    static Primitive Char(std::string utf8);
    static Primitive Decimal(std::string text);

    bool AsBoolean() const { return bits != 0; }
    std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
    std::int64_t AsInt64() const { return static_cast<std::int64_t>(bits); }
    float AsSingle() const;
    double AsDouble() const;

    bool operator==(const Primitive&) const = default;
};

class ClassObject;
class ArrayObject;

/// A member's or an item's value: null, a primitive, a string, or an object of the graph.
using Value = std::variant<std::monostate, Primitive, std::string, ClassObject*, ArrayObject*>;

struct MemberInfo {
    std::string name;
    TypeSpec type;
};

/// A class as the stream describes it: its full name, its library (empty for the system
/// library) and its members in order.
struct ClassType {
    std::string name;
    std::string library;
    std::vector<MemberInfo> members;

    /// -1 when there is no such member.
    int IndexOf(std::string_view memberName) const;
};

/// An instance of a class. Value types (structures, enumeration values) are written inline where
/// they are held; other objects are written once and referred to by id.
class ClassObject {
public:
    ClassObject(std::shared_ptr<const ClassType> classType, bool isValueType)
        : type(std::move(classType)), values(type->members.size()), valueType(isValueType) {}

    const Value* Member(std::string_view name) const;
    Value* Member(std::string_view name);

    std::shared_ptr<const ClassType> type;
    std::vector<Value> values;
    bool valueType;
};

/// An array: its shape and the declared type of its items; items in row-major order.
class ArrayObject {
public:
    BinaryArrayType arrayType = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;
    TypeSpec item;
    std::vector<Value> items;
};

/// An object graph: it owns every object; values point into it. The root is the object the
/// stream's header names.
class Graph {
public:
    Graph() = default;
    Graph(Graph&&) = default;
    Graph& operator=(Graph&&) = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    ClassObject& NewClass(std::shared_ptr<const ClassType> type, bool valueType = false);
    /// A one-dimensional array of that many null (or zero) items.
    ArrayObject& NewArray(TypeSpec item, std::size_t length);
    ArrayObject& NewArray();

    Value root;

private:
    std::vector<std::unique_ptr<ClassObject>> _classes;
    std::vector<std::unique_ptr<ArrayObject>> _arrays;
};

template <class T> const T* As(const Value* value) {
    return value == nullptr ? nullptr : std::get_if<T>(value);
}

} // namespace platform::nrbf
