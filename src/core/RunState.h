#pragma once

#include <utility>

namespace Tamboro::Tools {

/// Holds what a component computes while it plays. A copy (of a template) starts fresh, so the
/// component's own copy constructor can default and still copy only its data.
template <class T> class RunState {
public:
    RunState() = default;
    RunState(const RunState&) {}
    RunState& operator=(const RunState&) {
        _value = T{};
        return *this;
    }

    T& operator*() { return _value; }
    const T& operator*() const { return _value; }
    T* operator->() { return &_value; }
    const T* operator->() const { return &_value; }

private:
    T _value{};
};

} // namespace Tamboro::Tools
