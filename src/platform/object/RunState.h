#pragma once

#include <type_traits>
#include <utility>

namespace platform {

/// What a class computes while it plays, kept apart from its data fields. A copy (Instantiate,
/// an assignment) starts from a fresh `T`, so a class that keeps all its run-time state in one of
/// these lets its copy constructor default and a copy always carries every registered field.
/// A move keeps the state: moving a record within a list is not a copy of it.
template <class T> class RunState {
public:
    RunState() = default;
    RunState(const RunState&) : _value() {}
    RunState& operator=(const RunState&) {
        _value = T();
        return *this;
    }
    RunState(RunState&&) noexcept(std::is_nothrow_move_constructible_v<T>) = default;
    RunState& operator=(RunState&&) noexcept(std::is_nothrow_move_assignable_v<T>) = default;
    ~RunState() = default;

    T& operator*() { return _value; }
    const T& operator*() const { return _value; }
    T* operator->() { return &_value; }
    const T* operator->() const { return &_value; }

    /// Back to the state of a fresh copy.
    void Reset() { _value = T(); }

private:
    T _value{};
};

} // namespace platform
