#pragma once

namespace Tamboro::ZibboGloomfen {

/// A component's run-time state: a copy starts afresh, so the component keeps its default copy
/// constructor and a copy made by Instantiate takes only the data fields.
template <class T> class RunState {
public:
    RunState() = default;
    RunState(const RunState&) {}
    RunState& operator=(const RunState&) {
        _value = T{};
        return *this;
    }

    T* operator->() { return &_value; }
    const T* operator->() const { return &_value; }
    T& operator*() { return _value; }
    const T& operator*() const { return _value; }

private:
    T _value{};
};

} // namespace Tamboro::ZibboGloomfen
