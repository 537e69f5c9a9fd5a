#pragma once

#include <utility>

namespace platform {

/// A component's run-time state: what it computes while playing. Copies (of templates) start
/// fresh, so the component's own copy constructor can default and still carry only its data.
template <class T> class RunState {
public:
    RunState() = default;
    RunState(const RunState& /*other*/) : _value() {}
    RunState& operator=(const RunState& /*other*/) {
        _value = T();
        return *this;
    }

    T* operator->() { return &_value; }
    const T* operator->() const { return &_value; }
    T& operator*() { return _value; }
    const T& operator*() const { return _value; }

private:
    T _value{};
};

} // namespace platform
