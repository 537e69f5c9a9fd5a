/*
 * Packs primitive values into a common 64-bit field and builds the nodes of an object graph.
 * Fixed-size values pass through one helper that stores their bits, while Char and Decimal keep
 * text and leave the bits zero. Nodes are created through Graph, which holds each behind its own
 * heap pointer, so the raw pointers kept in values survive growth of its vectors and a move of the
 * graph.
 */
#include "platform/storage/NrbfGraph.h"

#include <bit>

namespace platform::nrbf {

int PrimitiveSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Null:
    case PrimitiveType::String:
        return 0;
    }
    return 0;
}

// 4 is the one gap in PrimitiveType between 1 and 18. Null (17) and String (18) pass, so a caller
// that needs a raw value must exclude them itself.
bool IsValidPrimitive(std::uint8_t type) {
    return type >= 1 && type <= 18 && type != 4;
}

namespace {

Primitive Fixed(PrimitiveType type, std::uint64_t bits) {
    return Primitive{type, bits, {}};
}

} // namespace

Primitive Primitive::Boolean(bool value) {
    return Fixed(PrimitiveType::Boolean, value ? 1 : 0);
}
Primitive Primitive::Byte(std::uint8_t value) {
    return Fixed(PrimitiveType::Byte, value);
}
Primitive Primitive::Int16(std::int16_t value) {
    // Going through the unsigned type of the same width stops sign extension: -1 is stored as
    // 0xFFFF, the same bits a two-byte read gives, so the two compare equal.
    return Fixed(PrimitiveType::Int16, static_cast<std::uint16_t>(value));
}
Primitive Primitive::Int32(std::int32_t value) {
    return Fixed(PrimitiveType::Int32, static_cast<std::uint32_t>(value));
}
Primitive Primitive::Int64(std::int64_t value) {
    return Fixed(PrimitiveType::Int64, static_cast<std::uint64_t>(value));
}
Primitive Primitive::UInt16(std::uint16_t value) {
    return Fixed(PrimitiveType::UInt16, value);
}
Primitive Primitive::UInt32(std::uint32_t value) {
    return Fixed(PrimitiveType::UInt32, value);
}
Primitive Primitive::UInt64(std::uint64_t value) {
    return Fixed(PrimitiveType::UInt64, value);
}
Primitive Primitive::SByte(std::int8_t value) {
    return Fixed(PrimitiveType::SByte, static_cast<std::uint8_t>(value));
}
Primitive Primitive::Single(float value) {
    // Keeps the exact bit pattern, 1.0f becoming 0x3F800000. Equality of primitives therefore
    // compares bits: 0.0f and -0.0f differ.
    return Fixed(PrimitiveType::Single, std::bit_cast<std::uint32_t>(value));
}
Primitive Primitive::Double(double value) {
    return Fixed(PrimitiveType::Double, std::bit_cast<std::uint64_t>(value));
}
Primitive Primitive::TimeSpan(std::int64_t ticks) {
    return Fixed(PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks));
}
Primitive Primitive::DateTime(std::uint64_t ticksAndKind) {
    return Fixed(PrimitiveType::DateTime, ticksAndKind);
}
Primitive Primitive::Char(std::string utf8) {
    return Primitive{PrimitiveType::Char, 0, std::move(utf8)};
}
Primitive Primitive::Decimal(std::string text) {
    return Primitive{PrimitiveType::Decimal, 0, std::move(text)};
}

float Primitive::AsSingle() const {
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
}
double Primitive::AsDouble() const {
    return std::bit_cast<double>(bits);
}

// A linear, case-sensitive search; with duplicate names the first member wins.
int ClassType::IndexOf(std::string_view memberName) const {
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == memberName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The constructor sizes values to the type's members, so a found index fits both lists. A null
// result means no such member, whereas a member that holds null gives a pointer to an empty value.
const Value* ClassObject::Member(std::string_view name) const {
    const int index = type->IndexOf(name);
    return index < 0 ? nullptr : &values[static_cast<std::size_t>(index)];
}

Value* ClassObject::Member(std::string_view name) {
    const int index = type->IndexOf(name);
    return index < 0 ? nullptr : &values[static_cast<std::size_t>(index)];
}

ClassObject& Graph::NewClass(std::shared_ptr<const ClassType> type, bool valueType) {
    _classes.push_back(std::make_unique<ClassObject>(std::move(type), valueType));
    return *_classes.back();
}

ArrayObject& Graph::NewArray(TypeSpec item, std::size_t length) {
    ArrayObject& array = NewArray();
    array.item = std::move(item);
    array.lengths = {static_cast<std::int32_t>(length)};
    array.items.resize(length);
    // Resizing leaves items null, which a primitive item cannot be, so each becomes a typed zero:
    // length 3 of Int32 gives three Int32 zeros. The parameter was moved from above, hence
    // array.item.
    if (array.item.kind == BinaryType::Primitive) {
        for (Value& value : array.items) {
            value = Primitive{array.item.primitive, 0, {}};
        }
    }
    return array;
}

ArrayObject& Graph::NewArray() {
    _arrays.push_back(std::make_unique<ArrayObject>());
    return *_arrays.back();
}

} // namespace platform::nrbf
