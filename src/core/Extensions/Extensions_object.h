/*
 * Picks at compile time, from the type of a value, the one test that decides whether it counts as
 * null. The branches run from the special types to the general ones and the first match wins, so
 * their order matters; the hash test takes what is left.
 */
#pragma once

#include "platform/object/Object.h"
#include "platform/object/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace Tamboro::Tools::Extensions {

namespace detail {
// These traits match the plain template only, not a const or reference form, so IsNull strips
// those first.
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<platform::Ref<T>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// A type without a usable std::hash fails this test quietly and reaches the last branch instead of
// breaking the build.
template <class T>
concept Hashable = requires(const T& value) {
    { std::hash<T>{}(value) } -> std::convertible_to<std::size_t>;
};
} // namespace detail

/// The toolkit's null test: an absent value, a reference whose object was freed, a handle that
/// points at nothing, or a value whose hash is 0 (so the integer 0 counts as absent).
template <class T> bool IsNull(const T& value) {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<Plain, std::nullptr_t>) {
        return true;
    } else if constexpr (detail::IsRef<Plain>::value) {
        return !value;
    } else if constexpr (std::is_same_v<Plain, std::shared_ptr<platform::ObjectHandle>>) {
        // Handled before the general pointer branch, which would take a handle with no target for
        // a present value.
        return value == nullptr || value->target == nullptr;
    } else if constexpr (std::is_same_v<Plain, const platform::ObjectHandle*> ||
                         std::is_same_v<Plain, platform::ObjectHandle*>) {
        return value == nullptr || value->target == nullptr;
    } else if constexpr (std::is_pointer_v<Plain> || detail::IsSharedPtr<Plain>::value) {
        return value == nullptr;
    } else if constexpr (detail::IsOptional<Plain>::value) {
        // Tested at both levels: an optional that holds a null pointer is as null as an empty one.
        return !value.has_value() || IsNull(*value);
    } else if constexpr (detail::Hashable<Plain>) {
        // Any value that happens to hash to 0 counts as null, whatever its content.
        return std::hash<Plain>{}(value) == 0;
    } else {
        return false;
    }
}

} // namespace Tamboro::Tools::Extensions
