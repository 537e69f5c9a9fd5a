#pragma once

#include "platform/object/Object.h"

#include <type_traits>

namespace platform {

/// A weak reference to an engine object. It reads as null once its target is destroyed, which is
/// what the system's null tests rest on. T may be an interface that a component implements.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _handle(HandleOf(target)) {}
    Ref(const Ref& other) : _handle(CloneRemap::Map(other._handle)) {}
    Ref(Ref&& other) noexcept = default;
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _handle(CloneRemap::Map(other.handle())) {}

    // A handle assigned to itself stays the same handle.
    Ref& operator=(const Ref& other) { // NOLINT(bugprone-unhandled-self-assignment)
        _handle = CloneRemap::Map(other._handle);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept = default;
    Ref& operator=(T* target) {
        _handle = HandleOf(target);
        return *this;
    }

    T* get() const {
        Object* object = _handle ? _handle->target : nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            // An interface T need not derive from Object, so a run-time cast crosses from one to
            // the other and gives null if the target does not implement T.
            return dynamic_cast<T*>(object);
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Compares live targets, not handles, so two references whose different targets are both gone
    // are equal.
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    const std::shared_ptr<ObjectHandle>& handle() const { return _handle; }

private:
    static std::shared_ptr<ObjectHandle> HandleOf(T* target) {
        if (target == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            return target->handle();
        } else {
            auto* object = dynamic_cast<Object*>(target);
            return object != nullptr ? object->handle() : nullptr;
        }
    }

    std::shared_ptr<ObjectHandle> _handle;
};

} // namespace platform
