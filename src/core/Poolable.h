#pragma once

#include "core/FrameJobHook.h"
#include "platform/object/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace Tamboro::Tools {

/// What a frame job does with its owner: the call, and where the owner's hook is (null for an
/// owner without one; no read of the owner). One table per operation, whose address tells two
/// operations of one owner apart.
struct JobOperation {
    bool (*call)(void* target);
    FrameJobHook* (*hook)(void* target);
};

namespace detail {
/// A small number per operation, unique among the first 255 (0 for the rest, and before it is
/// given at start-up): a hook that holds it tells its job apart without reading the list.
std::uint8_t NumberOperation();
template <auto Operation> inline const std::uint8_t operationNumber = NumberOperation();
// Every free callable shares one number; a job of one is equal only to its copies.
inline const std::uint8_t callableNumber = NumberOperation();

/// A free callable kept with its hook in one block, called with no further indirection.
template <class F> struct HeldCallable : FrameJobHook {
    template <class G> explicit HeldCallable(G&& body) : run(std::forward<G>(body)) {}
    static bool Call(void* target) { return static_cast<HeldCallable*>(target)->run(); }
    static FrameJobHook* Hook(void* target) { return static_cast<HeldCallable*>(target); }
    static constexpr JobOperation operation{&Call, &Hook};
    F run;
};

template <class M> struct OperationClass;
template <class C> struct OperationClass<bool (C::*)()> { using type = C; };
template <class C> struct OperationClass<bool (C::*)() noexcept> { using type = C; };
template <class C> struct OperationClass<bool (C::*)() const> { using type = const C; };
template <class C> struct OperationClass<bool (C::*)() const noexcept> { using type = const C; };

/// The table of an operation, by the operation alone: every job of it shares the table whatever
/// its owner's type. The target is the owner seen as the operation's class.
template <auto Operation> struct OperationOf {
    using Class = typename OperationClass<decltype(Operation)>::type;
    using Mutable = std::remove_const_t<Class>;
    static bool Call(void* target) { return (static_cast<Class*>(target)->*Operation)(); }
    static FrameJobHook* Hook(void* target) {
        if constexpr (std::is_base_of_v<FrameJobHook, Mutable>) {
            return static_cast<Mutable*>(target);
        } else {
            return nullptr;
        }
    }
    static constexpr JobOperation table{&Call, &Hook};
};
} // namespace detail

template <auto Operation, class Owner> class PoolableOf;

/// A frame job: an owner and one of its operations, called once per pass of the frame-job runner
/// until it returns false. Two jobs are equal when they have the same owner and operation, so a
/// freshly made job identifies one held earlier. A job whose owner is an engine object is dropped
/// once that object is gone; other owners release their jobs before they go.
class Poolable {
public:
    Poolable() = default;

    /// The job calling owner->*Operation (a member of the owner's class or a base, returning bool
    /// and taking nothing). It keeps its operation in its type, so holding and releasing it make
    /// nothing they do not use; it converts to a Poolable.
    template <auto Operation, class Owner> static PoolableOf<Operation, Owner> Of(Owner* owner) {
        return PoolableOf<Operation, Owner>(owner);
    }

    /// A job of a free callable; equal only to its own copies. Its callable carries a hook, in
    /// the one block made for it.
    template <class F>
    requires(std::is_invocable_r_v<bool, std::decay_t<F>&> &&
             !std::is_same_v<std::decay_t<F>, std::function<bool()>>) static Poolable From(F&& callable) {
        return Held(std::make_shared<detail::HeldCallable<std::decay_t<F>>>(std::forward<F>(callable)));
    }
    /// The same for a std::function; an empty one makes a null job.
    static Poolable From(std::function<bool()> callable);

    bool operator()() const { return _operation->call(_target); }
    explicit operator bool() const { return _operation != nullptr; }
    bool operator==(const Poolable& other) const {
        return _target == other._target && _operation == other._operation;
    }

    const void* owner() const { return _target; }
    const void* operation() const { return _operation; }
    /// The owner was an engine object that has since been freed.
    bool ownerGone() const { return _handle != nullptr && _handle->target == nullptr; }

private:
    friend class FrameJobList;
    template <auto Operation, class Owner> friend class PoolableOf;

    template <class F> static Poolable Held(std::shared_ptr<detail::HeldCallable<F>> stored) {
        Poolable job;
        job._target = stored.get();
        job._hook = stored.get();
        job._operation = &detail::HeldCallable<F>::operation;
        job._number = detail::callableNumber;
        job._keep = std::move(stored);
        return job;
    }

    void* _target = nullptr;
    const JobOperation* _operation = nullptr;
    const platform::ObjectHandle* _handle = nullptr;
    FrameJobHook* _hook = nullptr;
    std::uint8_t _number = 0;
    /// Keeps the owner's handle, or the callable of a free job.
    std::shared_ptr<void> _keep;
};

/// A job made by Poolable::Of: the owner alone, with the operation in the type.
template <auto Operation, class Owner> class PoolableOf {
    using Class = typename detail::OperationClass<decltype(Operation)>::type;
    using Mutable = std::remove_const_t<Class>;
    static_assert(std::is_base_of_v<Mutable, std::remove_const_t<Owner>>,
                  "a frame job's operation is a member of its owner taking nothing and returning bool");

public:
    static constexpr bool objectOwner = std::is_base_of_v<platform::Object, std::remove_const_t<Owner>>;
    /// By the operation's class, like the owner's address, so every job of it finds one hook.
    static constexpr bool hooked = std::is_base_of_v<FrameJobHook, Mutable>;

    explicit PoolableOf(Owner* owner) : _owner(owner) {}

    explicit operator bool() const { return _owner != nullptr; }
    operator Poolable() const {
        Poolable job;
        if (_owner == nullptr) {
            return job;
        }
        job._target = target();
        job._operation = operation();
        job._number = number();
        if constexpr (objectOwner) {
            job._handle = _owner->handle().get();
            job._keep = _owner->handle();
        }
        job._hook = hook();
        return job;
    }

    /// Seen as the operation's own class, the owner is one address however it was passed.
    void* target() const { return const_cast<Mutable*>(static_cast<Class*>(_owner)); }
    static const JobOperation* operation() { return &detail::OperationOf<Operation>::table; }
    static std::uint8_t number() { return detail::operationNumber<Operation>; }
    FrameJobHook* hook() const {
        if constexpr (hooked) {
            return const_cast<Mutable*>(static_cast<Class*>(_owner));
        } else {
            return nullptr;
        }
    }
    Owner* owner() const { return _owner; }

private:
    Owner* _owner;
};

} // namespace Tamboro::Tools
