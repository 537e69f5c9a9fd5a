#pragma once

#include "platform/object/Ref.h"
#include "platform/time/Random.h"

#include <cstddef>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Tamboro::Tools::Extensions {

/// Operations on any indexable list (a vector, an array, a deque).
namespace Extensions_IList {

namespace detail {
/// An element that can be absent: a null pointer or a reference to a freed object.
template <class T> bool IsAbsent(const T& value) {
    if constexpr (std::is_pointer_v<T>) {
        return value == nullptr;
    } else if constexpr (requires { value.handle(); }) {
        return !value;
    } else {
        return false;
    }
}
} // namespace detail

template <class List, class T> bool Contains(const List* list, const T& x) {
    if (list == nullptr) {
        return false;
    }
    for (const auto& element : *list) {
        if (element == x) {
            return true;
        }
    }
    return false;
}

/// The first element accepted, or null.
template <class List, class Predicate> auto* Find(List& list, const Predicate& predicate) {
    using Element = std::remove_reference_t<decltype(list[0])>;
    if constexpr (std::is_constructible_v<bool, Predicate>) {
        if (!static_cast<bool>(predicate)) {
            return static_cast<Element*>(nullptr);
        }
    }
    for (auto& element : list) {
        if (predicate(element)) {
            return &element;
        }
    }
    return static_cast<Element*>(nullptr);
}

/// The index of the first element equal to x, or -1; -1 for an absent x.
template <class List, class T>
requires(!std::is_invocable_r_v<bool, T, decltype(std::declval<List&>()[0])>) int FindIndex(const List& list,
                                                                                            const T& x) {
    if (detail::IsAbsent(x)) {
        return -1;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == x) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

/// The index of the first element accepted, or -1.
template <class List, class Predicate>
requires std::is_invocable_r_v<bool, Predicate, decltype(std::declval<List&>()[0])>
int FindIndex(const List& list, const Predicate& predicate) {
    if constexpr (std::is_constructible_v<bool, Predicate>) {
        if (!static_cast<bool>(predicate)) {
            return -1;
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (predicate(list[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

template <class List, class Action> void ForEach(List& list, const Action& action) {
    if constexpr (std::is_constructible_v<bool, Action>) {
        if (!static_cast<bool>(action)) {
            return;
        }
    }
    for (auto& element : list) {
        action(element);
    }
}

/// Calls the action on every present element in order, dropping the absent ones on the way. By
/// index, reading the list again each time, so the action may add to it or remove from it.
template <class List, class Action> void ForEachPresent(List& list, const Action& action) {
    for (std::size_t i = 0; i < list.size();) {
        if (detail::IsAbsent(list[i])) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        action(*list[i]);
        ++i;
    }
}

template <class List> void Swap(List& list, std::size_t i, std::size_t j) {
    using std::swap;
    swap(list[i], list[j]);
}

/// An element at an index drawn uniformly; the list must not be empty.
template <class List> auto& GetRandom(List& list) {
    return list.at(static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(list.size()))));
}

/// Unbiased: element i swaps with one drawn from [i, count). `generator(min, max)` draws an int
/// from [min, max).
template <class List, class Generator> void Shuffle(List& list, Generator&& generator) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i + 1 < count; ++i) {
        const int j = generator(i, count);
        Swap(list, static_cast<std::size_t>(i), static_cast<std::size_t>(j));
    }
}

template <class List> void Shuffle(List& list) {
    Shuffle(list, [](int min, int max) { return platform::Random::Range(min, max); });
}

} // namespace Extensions_IList

/// True when some element's run-time type is exactly T (elements are pointers or references).
namespace Extensions_IEnumerable {
template <class T, class Sequence> bool IsOf(const Sequence& sequence) {
    for (const auto& element : sequence) {
        const auto* pointer = [&] {
            if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(element)>>) {
                return element;
            } else {
                return element.get();
            }
        }();
        if (pointer != nullptr && typeid(*pointer) == typeid(T)) {
            return true;
        }
    }
    return false;
}
} // namespace Extensions_IEnumerable

} // namespace Tamboro::Tools::Extensions
