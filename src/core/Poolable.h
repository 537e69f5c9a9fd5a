#pragma once

#include "platform/object/Object.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Tamboro::Tools {

namespace detail {
// One distinct address per operation: what tells two operations of one owner apart.
template <auto Operation> inline char operationKey = 0;
} // namespace detail

/// A frame job: an owner and one of its operations, called once per pass of the frame-job runner
/// until it returns false. Two jobs are equal when they have the same owner and operation, so a
/// freshly made job identifies one held earlier. A job whose owner is an engine object is dropped
/// once that object is gone; other owners release their jobs before they go.
class Poolable {
public:
    Poolable() = default;

    /// The job calling owner->*Operation (a member returning bool, taking nothing).
    template <auto Operation, class Owner> static Poolable Of(Owner* owner) {
        static_assert(std::is_same_v<std::invoke_result_t<decltype(Operation), Owner&>, bool>,
                      "a frame job's operation takes nothing and returns bool");
        Poolable job;
        if (owner == nullptr) {
            return job;
        }
        job._target = const_cast<std::remove_const_t<Owner>*>(owner);
        if constexpr (std::is_polymorphic_v<Owner>) {
            job._owner = dynamic_cast<const void*>(owner);
        } else {
            job._owner = owner;
        }
        job._operation = &detail::operationKey<Operation>;
        job._call = [](const Poolable& self) {
            return std::invoke(Operation, *static_cast<Owner*>(self._target));
        };
        if constexpr (std::is_base_of_v<platform::Object, Owner>) {
            job._keep = owner->handle();
            job._tracksOwner = true;
        }
        return job;
    }

    /// A job of a free callable; equal only to its own copies.
    static Poolable From(std::function<bool()> callable);

    bool operator()() const { return _call(*this); }
    explicit operator bool() const { return _call != nullptr; }
    bool operator==(const Poolable& other) const {
        return _owner == other._owner && _operation == other._operation;
    }

    const void* owner() const { return _owner; }
    const void* operation() const { return _operation; }
    /// The owner was an engine object that has since been freed.
    bool ownerGone() const {
        return _tracksOwner && static_cast<const platform::ObjectHandle*>(_keep.get())->target == nullptr;
    }

private:
    friend class FrameJobList;

    void* _target = nullptr;
    const void* _owner = nullptr;
    const void* _operation = nullptr;
    bool (*_call)(const Poolable&) = nullptr;
    /// The owner's handle when it is an engine object, or the callable of a free job.
    std::shared_ptr<void> _keep;
    bool _tracksOwner = false;
};

} // namespace Tamboro::Tools
