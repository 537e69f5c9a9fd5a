#pragma once

#include "platform/data/ReadContext.h"
#include "platform/data/WriteContext.h"
#include "platform/object/Ref.h"

#include <functional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

namespace platform {

/// A field that data may set. The instance pointer is the object (as Object*) for classes derived
/// from Object, or the record itself for plain records.
struct FieldInfo {
    std::string name;
    std::type_index type;
    std::function<void*(void* instance)> address;
    /// Reads a JSON value into the field at an address, by the member's own type.
    bool (*read)(void* field, const Json& value, ReadContext& context) = nullptr;
    /// Writes the field's value as JSON, in a spelling its reader takes back.
    void (*write)(const void* field, Json& out, WriteContext& context) = nullptr;
};

/// The argument kinds an operation callable from data may take: none, or one int, float, bool,
/// string, enumeration (by its integer value) or object reference.
enum class ArgumentKind { None, Int, Float, Bool, String, Enum, Object };

using OperationArgument = std::variant<std::monostate, int, float, bool, std::string, Object*>;

struct OperationInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    /// For Enum and Object arguments, the parameter's own type.
    std::type_index argumentType = std::type_index(typeid(void));
    /// Calls the operation; an argument of the wrong kind is refused (false).
    std::function<bool(Object& target, const OperationArgument& argument)> invoke;
};

/// An enumeration data may name: its spellings and values, in declaration order.
struct EnumInfo {
    EnumInfo(std::string name, std::type_index enumType) : fullName(std::move(name)), type(enumType) {}

    std::string fullName;
    std::type_index type;
    std::vector<std::pair<std::string, long long>> values;
    std::function<void(void* field, long long value)> write;
    std::function<long long(const void* field)> read;

    const std::pair<std::string, long long>* FindName(std::string_view spelling) const;
    const std::pair<std::string, long long>* FindValue(long long value) const;
};

} // namespace platform
