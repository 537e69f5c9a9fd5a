#pragma once

#include "platform/data/ReadContext.h"
#include "platform/data/SceneEvent.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/object/Ref.h"

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// The kinds of value data may hold, read from JSON into a field. Each reader logs one error
// through the context and leaves the field as it was when the value does not fit; the spellings
// each kind accepts are in docs/data-format.md.
bool ReadBool(bool& out, const Json& value, ReadContext& context);
bool ReadInteger(long long& out, long long minimum, long long maximum, const Json& value,
                 ReadContext& context);
bool ReadNumber(double& out, const Json& value, ReadContext& context);
/// Numbers outside a float's range are refused rather than converted (which is undefined).
bool FitsFloat(double number, const Json& value, ReadContext& context);
bool ReadString(std::string& out, const Json& value, ReadContext& context);
/// By spelling or by number; the enumeration's registration gives the spellings.
bool ReadEnum(std::type_index type, long long& out, const Json& value, ReadContext& context);
/// Reads `count` floats from [x, y, ...] or {"x": .., "y": .., "z": .., "w": ..}.
bool ReadFloats(float* out, int count, const Json& value, ReadContext& context);
/// Euler angles in degrees, [x, y, z] or {"x", "y", "z"}.
bool ReadRotation(glm::quat& out, const Json& value, ReadContext& context);
bool ReadColor(Color& out, const Json& value, ReadContext& context);
bool ReadRect(Rect& out, const Json& value, ReadContext& context);
bool ReadCurve(AnimationCurve& out, const Json& value, ReadContext& context);
/// A registered record (or object) in place: its fields by name, missing ones kept.
bool ReadRecord(std::type_index type, void* instance, const Json& value, ReadContext& context);
/// A record of the class the object's "type" names, which must be `base` or derive from it; its
/// address as a `base`, sharing ownership of the whole record. Null (reported) otherwise.
std::shared_ptr<void> ReadTypedRecord(std::type_index base, void*& asBase, const Json& value,
                                      ReadContext& context);
/// Calls `each` with every element of an array, after `resize` with their count (not called when
/// the value is no array). False when anything was wrong.
bool ReadArray(const Json& value, ReadContext& context, const std::function<void(std::size_t)>& resize,
               const std::function<void(std::size_t, const Json&)>& each);
/// Calls `each` with every member of an object.
bool ReadMembers(const Json& value, ReadContext& context,
                 const std::function<void(const std::string&, const Json&)>& each);
/// A reference: null, {"ref": local id}, {"ref": [template instance's id, id in its template]} or
/// {"resource": "path"}. `fits` says whether a candidate
/// object is of the referenced type; an object that does not fit is searched for a component
/// that does, and a component for its object. Null (with an error unless the value was null)
/// when nothing fits.
Object* ReadReference(const Json& value, ReadContext& context, std::type_index type,
                      const std::function<bool(Object*)>& fits);
bool IsNull(const Json& value);
bool IsObject(const Json& value);
/// An object with a "type" member.
bool NamesItsType(const Json& value);

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T, class H, class E, class A>
struct IsStringMap<std::unordered_map<std::string, T, H, E, A>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

} // namespace detail

/// Reads one value of the field's own type. Types without a reader of their own are read as
/// registered records; a type that is neither is reported when data tries to set it.
template <class T> bool ReadValue(T& out, const Json& value, ReadContext& context) {
    if constexpr (std::is_same_v<T, bool>) {
        return ReadBool(out, value, context);
    } else if constexpr (std::is_enum_v<T>) {
        long long number = 0;
        if (!ReadEnum(std::type_index(typeid(T)), number, value, context)) {
            return false;
        }
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        constexpr long long largest =
            std::cmp_greater(std::numeric_limits<T>::max(), std::numeric_limits<long long>::max())
                ? std::numeric_limits<long long>::max()
                : static_cast<long long>(std::numeric_limits<T>::max());
        long long number = 0;
        if (!ReadInteger(number, static_cast<long long>(std::numeric_limits<T>::min()), largest, value,
                         context)) {
            return false;
        }
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double number = 0;
        if (!ReadNumber(number, value, context)) {
            return false;
        }
        if constexpr (std::is_same_v<T, float>) {
            if (!FitsFloat(number, value, context)) {
                return false;
            }
        }
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ReadString(out, value, context);
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                         std::is_same_v<T, glm::vec4>) {
        T read{};
        if (!ReadFloats(&read.x, T::length(), value, context)) {
            return false;
        }
        out = read;
        return true;
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        return ReadRotation(out, value, context);
    } else if constexpr (std::is_same_v<T, Color>) {
        return ReadColor(out, value, context);
    } else if constexpr (std::is_same_v<T, Rect>) {
        return ReadRect(out, value, context);
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        return ReadCurve(out, value, context);
    } else if constexpr (std::is_same_v<T, SceneEvent>) {
        return ReadSceneEvent(out, value, context);
    } else if constexpr (detail::IsVector<T>::value) {
        using Element = typename T::value_type;
        // A bad element keeps its default, so the others keep their places.
        T read;
        bool isArray = false;
        const bool ok = ReadArray(
            value, context,
            [&](std::size_t count) {
                isArray = true;
                read.reserve(count);
            },
            [&](std::size_t, const Json& element) {
                Element item{};
                ReadValue(item, element, context);
                read.push_back(std::move(item));
            });
        if (isArray) {
            out = std::move(read);
        }
        return ok;
    } else if constexpr (detail::IsStringMap<T>::value) {
        using Mapped = typename T::mapped_type;
        if (!IsObject(value)) {
            return ReadMembers(value, context, {});
        }
        T read;
        const bool ok = ReadMembers(value, context, [&](const std::string& key, const Json& member) {
            Mapped item{};
            if (ReadValue(item, member, context)) {
                read.insert_or_assign(key, std::move(item));
            }
        });
        out = std::move(read);
        return ok;
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = std::remove_cvref_t<decltype(*std::declval<T>().get())>;
        Object* target =
            ReadReference(value, context, std::type_index(typeid(Target)),
                          [](Object* candidate) { return dynamic_cast<Target*>(candidate) != nullptr; });
        if (target == nullptr && !IsNull(value)) {
            return false;
        }
        out = T(dynamic_cast<Target*>(target));
        return true;
    } else if constexpr (detail::IsOptional<T>::value) {
        if (IsNull(value)) {
            out.reset();
            return true;
        }
        typename T::value_type read = out.value_or(typename T::value_type{});
        if (!ReadValue(read, value, context)) {
            return false;
        }
        out = std::move(read);
        return true;
    } else if constexpr (detail::IsShared<T>::value) {
        using Held = typename T::element_type;
        if (IsNull(value)) {
            out = nullptr;
            return true;
        }
        if constexpr (std::is_polymorphic_v<Held> && !std::is_base_of_v<Object, Held>) {
            // A record of a family: the data names the member class.
            if (NamesItsType(value)) {
                void* asBase = nullptr;
                std::shared_ptr<void> whole =
                    ReadTypedRecord(std::type_index(typeid(Held)), asBase, value, context);
                if (whole == nullptr) {
                    return false;
                }
                out = std::shared_ptr<Held>(std::move(whole), static_cast<Held*>(asBase));
                return true;
            }
        }
        if constexpr (std::is_default_constructible_v<Held> && !std::is_abstract_v<Held> &&
                      std::is_class_v<Held> && !std::is_base_of_v<Object, Held>) {
            auto read = out != nullptr ? std::make_shared<Held>(*out) : std::make_shared<Held>();
            if (!ReadRecord(std::type_index(typeid(Held)), read.get(), value, context)) {
                return false;
            }
            out = std::move(read);
            return true;
        } else {
            return context.Error("a shared value of this type cannot be read from data");
        }
    } else if constexpr (std::is_class_v<T> && std::is_base_of_v<Object, T>) {
        return ReadRecord(std::type_index(typeid(T)), static_cast<Object*>(&out), value, context);
    } else if constexpr (std::is_class_v<T>) {
        return ReadRecord(std::type_index(typeid(T)), &out, value, context);
    } else {
        return context.Error("a field of this type cannot be read from data");
    }
}

/// The reader a field registration stores: the field's own ReadValue behind one signature.
template <class T> bool ReadField(void* field, const Json& value, ReadContext& context) {
    return ReadValue(*static_cast<T*>(field), value, context);
}

} // namespace platform
