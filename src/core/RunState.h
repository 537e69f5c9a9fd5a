#pragma once

#include <utility>

namespace Tamboro::Tools {

/// A class's run-time state in one member: a copy starts from a fresh state, so a copied
/// component or record keeps its stored fields and nothing of what its original was doing.
/// Moves keep the state (a record moved inside a growing list is still the same record).
template <class T> class RunState {
public:
    RunState() = default;
    RunState(const RunState& /*other*/) {}
    RunState(RunState&& other) noexcept = default;
    RunState& operator=(const RunState& other) {
        if (this != &other) {
            _value = T{};
        }
        return *this;
    }
    RunState& operator=(RunState&& other) noexcept = default;

    T& operator*() { return _value; }
    const T& operator*() const { return _value; }
    T* operator->() { return &_value; }
    const T* operator->() const { return &_value; }

private:
    T _value{};
};

} // namespace Tamboro::Tools
