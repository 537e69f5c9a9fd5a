#pragma once

#include "platform/data/ValueReader.h"
#include "platform/data/WriteContext.h"

namespace platform {

// Values written to JSON in the first spelling docs/data-format.md gives for each kind, so that
// what is written reads back to the same value.
void WriteBool(Json& out, bool value);
void WriteInteger(Json& out, long long value);
void WriteUnsigned(Json& out, unsigned long long value);
/// Floats are written in their shortest decimal form (0.1f as 0.1).
void WriteNumber(Json& out, double value, bool singlePrecision);
void WriteString(Json& out, const std::string& value);
/// By spelling when the enumeration is registered and the value declared, else by number.
void WriteEnum(Json& out, std::type_index type, long long value);
void WriteFloats(Json& out, const float* values, int count);
void WriteRotation(Json& out, const glm::quat& value);
void WriteColor(Json& out, const Color& value);
void WriteRect(Json& out, const Rect& value);
void WriteCurve(Json& out, const AnimationCurve& value);
void WriteSceneEvent(Json& out, const SceneEvent& value, WriteContext& context);
/// A registered record (or object): every field, the base classes' first.
void WriteRecord(Json& out, std::type_index type, const void* instance, WriteContext& context);
/// A record of a family: its own class's fields, and that class's name under "type" when it is
/// not the family's base. `whole` is the address of the whole record.
void WriteTypedRecord(Json& out, std::type_index base, std::type_index dynamic, const void* whole,
                      WriteContext& context);
void WriteReference(Json& out, const Object* target, WriteContext& context);
void MakeArray(Json& out);
void MakeObject(Json& out);
Json& AppendElement(Json& array);
Json& AddMember(Json& object, const std::string& key);
void MakeNull(Json& out);

template <class T> void WriteValue(Json& out, const T& value, WriteContext& context) {
    if constexpr (std::is_same_v<T, bool>) {
        WriteBool(out, value);
    } else if constexpr (std::is_enum_v<T>) {
        WriteEnum(out, std::type_index(typeid(T)), static_cast<long long>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
        WriteUnsigned(out, value);
    } else if constexpr (std::is_integral_v<T>) {
        WriteInteger(out, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        WriteNumber(out, static_cast<double>(value), std::is_same_v<T, float>);
    } else if constexpr (std::is_same_v<T, std::string>) {
        WriteString(out, value);
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                         std::is_same_v<T, glm::vec4>) {
        WriteFloats(out, &value.x, T::length());
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        WriteRotation(out, value);
    } else if constexpr (std::is_same_v<T, Color>) {
        WriteColor(out, value);
    } else if constexpr (std::is_same_v<T, Rect>) {
        WriteRect(out, value);
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        WriteCurve(out, value);
    } else if constexpr (std::is_same_v<T, SceneEvent>) {
        WriteSceneEvent(out, value, context);
    } else if constexpr (detail::IsVector<T>::value) {
        MakeArray(out);
        for (const auto& element : value) {
            WriteValue(AppendElement(out), static_cast<const typename T::value_type&>(element), context);
        }
    } else if constexpr (detail::IsStringMap<T>::value) {
        MakeObject(out);
        for (const auto& [key, element] : value) {
            WriteValue(AddMember(out, key), element, context);
        }
    } else if constexpr (detail::IsRef<T>::value) {
        WriteReference(out, dynamic_cast<const Object*>(value.get()), context);
    } else if constexpr (detail::IsOptional<T>::value) {
        if (value) {
            WriteValue(out, *value, context);
        } else {
            MakeNull(out);
        }
    } else if constexpr (detail::IsShared<T>::value) {
        using Held = typename T::element_type;
        if (value == nullptr) {
            MakeNull(out);
        } else if constexpr (std::is_polymorphic_v<Held> && !std::is_base_of_v<Object, Held>) {
            WriteTypedRecord(out, std::type_index(typeid(Held)), std::type_index(typeid(*value)),
                             dynamic_cast<const void*>(value.get()), context);
        } else if constexpr (std::is_class_v<Held> && !std::is_base_of_v<Object, Held>) {
            WriteRecord(out, std::type_index(typeid(Held)), value.get(), context);
        } else {
            MakeNull(out);
        }
    } else if constexpr (std::is_class_v<T> && std::is_base_of_v<Object, T>) {
        WriteRecord(out, std::type_index(typeid(T)), static_cast<const Object*>(&value), context);
    } else if constexpr (std::is_class_v<T>) {
        WriteRecord(out, std::type_index(typeid(T)), &value, context);
    } else {
        MakeNull(out);
    }
}

/// The writer a field registration stores.
template <class T> void WriteField(const void* field, Json& out, WriteContext& context) {
    WriteValue(out, *static_cast<const T*>(field), context);
}

} // namespace platform
