#pragma once

namespace platform {

/// What an object learns while it plays, kept apart from its data: a copy starts from a fresh T,
/// so a class holding one can keep its defaulted copy constructor.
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

} // namespace platform
