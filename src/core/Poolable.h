#pragma once

#include "core/FrameJobHook.h"
#include "platform/object/Object.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Tamboro::Tools {

namespace detail {
// One distinct address per operation: what tells two operations of one owner apart.
template <auto Operation> inline char operationKey = 0;

template <class M> struct OperationClass;
template <class C> struct OperationClass<bool (C::*)()> { using type = C; };
template <class C> struct OperationClass<bool (C::*)() noexcept> { using type = C; };
template <class C> struct OperationClass<bool (C::*)() const> { using type = const C; };
template <class C> struct OperationClass<bool (C::*)() const noexcept> { using type = const C; };
} // namespace detail

/// A frame job: an owner and one of its operations, called once per pass of the frame-job runner
/// until it returns false. Two jobs are equal when they have the same owner and operation, so a
/// freshly made job identifies one held earlier. A job whose owner is an engine object is dropped
/// once that object is gone; other owners release their jobs before they go.
class Poolable {
public:
    Poolable() = default;

    /// The job calling owner->*Operation (a member of the owner's class or a base, returning bool
    /// and taking nothing).
    template <auto Operation, class Owner> static Poolable Of(Owner* owner) {
        using Class = typename detail::OperationClass<decltype(Operation)>::type;
        static_assert(std::is_base_of_v<std::remove_const_t<Class>, std::remove_const_t<Owner>>,
                      "a frame job's operation is a member of its owner taking nothing and returning bool");
        Poolable job;
        if (owner == nullptr) {
            return job;
        }
        // Seen as the operation's own class, the owner is one address however it was passed.
        Class* self = owner;
        job._target = const_cast<std::remove_const_t<Class>*>(self);
        job._operation = &detail::operationKey<Operation>;
        job._call = [](void* target) { return (static_cast<Class*>(target)->*Operation)(); };
        if constexpr (std::is_base_of_v<platform::Object, std::remove_const_t<Owner>>) {
            job._handle = owner->handle().get();
            job._keep = owner->handle();
        }
        // By the operation's class, like the owner's address, so every job of it finds one hook.
        if constexpr (std::is_base_of_v<FrameJobHook, std::remove_const_t<Class>>) {
            job._hook = const_cast<std::remove_const_t<Class>*>(self);
        }
        return job;
    }

    /// A job of a free callable; equal only to its own copies. Its callable carries a hook.
    static Poolable From(std::function<bool()> callable);

    bool operator()() const { return _call(_target); }
    explicit operator bool() const { return _call != nullptr; }
    bool operator==(const Poolable& other) const {
        return _target == other._target && _operation == other._operation;
    }

    const void* owner() const { return _target; }
    const void* operation() const { return _operation; }
    /// The owner was an engine object that has since been freed.
    bool ownerGone() const { return _handle != nullptr && _handle->target == nullptr; }

private:
    friend class FrameJobList;

    void* _target = nullptr;
    const void* _operation = nullptr;
    bool (*_call)(void* target) = nullptr;
    const platform::ObjectHandle* _handle = nullptr;
    FrameJobHook* _hook = nullptr;
    /// Keeps the owner's handle, or the callable of a free job.
    std::shared_ptr<void> _keep;
};

} // namespace Tamboro::Tools
