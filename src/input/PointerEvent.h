#pragma once

#include "input/PointerData.h"
#include "platform/object/Object.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Tamboro::Tools {

namespace detail {
// One distinct address per operation: what tells two handlers of one owner apart.
template <auto Operation> inline char pointerOperationKey = 0;
} // namespace detail

/// A handler of pointer records: an owner and one of its operations, or a free callable. Two
/// handlers are equal when they have the same owner and operation, so a freshly made handler
/// removes one added earlier. A handler whose owner is an engine object is dropped once that
/// object is gone, so a target destroyed while subscribed is never called.
class PointerCallback {
public:
    PointerCallback() = default;

    /// Calls owner->*Operation(record).
    template <auto Operation, class Owner> static PointerCallback Of(Owner* owner) {
        PointerCallback callback;
        if (owner == nullptr) {
            return callback;
        }
        callback._target = const_cast<std::remove_const_t<Owner>*>(owner);
        if constexpr (std::is_polymorphic_v<Owner>) {
            callback._owner = dynamic_cast<const void*>(owner);
            if (const auto* object = dynamic_cast<const platform::Object*>(owner)) {
                callback._ownerHandle = object->handle();
            }
        } else {
            callback._owner = owner;
        }
        callback._operation = &detail::pointerOperationKey<Operation>;
        callback._call = [](const PointerCallback& self, const PointerDataPtr& data) {
            std::invoke(Operation, *static_cast<Owner*>(self._target), data);
        };
        return callback;
    }

    /// A free callable; equal only to its own copies, so keep it to remove it later.
    static PointerCallback From(std::function<void(const PointerDataPtr&)> callable);

    void operator()(const PointerDataPtr& data) const { _call(*this, data); }
    explicit operator bool() const { return _call != nullptr; }
    bool operator==(const PointerCallback& other) const {
        return _owner == other._owner && _operation == other._operation;
    }

    /// The owner was an engine object that has since been freed.
    bool ownerGone() const { return _ownerHandle != nullptr && _ownerHandle->target == nullptr; }

private:
    void* _target = nullptr;
    const void* _owner = nullptr;
    const void* _operation = nullptr;
    void (*_call)(const PointerCallback&, const PointerDataPtr&) = nullptr;
    std::shared_ptr<platform::ObjectHandle> _ownerHandle;
    std::shared_ptr<std::function<void(const PointerDataPtr&)>> _callable;
};

/// An event of pointer handlers, in the order they were added; a handler added twice is called
/// twice. Invoking walks a snapshot, so handlers that add or remove handlers (themselves or
/// others) change only later invocations.
class PointerEvent {
public:
    /// A null handler is ignored.
    void Add(const PointerCallback& callback);
    /// Removes the last handler equal to this one; false when none is held.
    bool Remove(const PointerCallback& callback);
    void Clear() { _callbacks.clear(); }

    bool empty() const { return _callbacks.empty(); }
    std::size_t count() const { return _callbacks.size(); }
    bool Contains(const PointerCallback& callback) const;

    /// Calls every handler of the snapshot with the record. A handler that throws is logged as an
    /// error with its message and removed; the others still get the record. Handlers of freed
    /// owners are removed without being called.
    void Invoke(const PointerDataPtr& data);

private:
    std::vector<PointerCallback> _callbacks;
};

} // namespace Tamboro::Tools
