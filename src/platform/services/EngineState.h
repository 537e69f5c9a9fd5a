#pragma once

#include "platform/services/RunRecord.h"

#include <cstdint>

namespace platform {

/// A class's state that lasts as long as the engine running, held in that engine's `RunRecord`:
/// declared as a static member, it reads a fresh `T` in each new engine. Main thread only.
template <class T> class EngineState {
public:
    T& operator*() const { return Value(); }
    T* operator->() const { return &Value(); }

private:
    T& Value() const {
        RunRecord& record = RunRecord::Current();
        if (record.serial() != _serial) {
            _value = &record.Get<T>(this);
            _serial = record.serial();
        }
        return *_value;
    }

    mutable T* _value = nullptr;
    mutable std::uint64_t _serial = 0;
};

} // namespace platform
