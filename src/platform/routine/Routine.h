#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

struct RoutineEntry;

/// A routine: a C++20 coroutine that runs across frames. It starts suspended and is run by the
/// scheduler (through Behaviour::StartRoutine), or awaited by another routine, which then waits
/// for it to end.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(_handle); }
    Handle handle() const { return _handle; }

    struct NestedAwaiter {
        Handle inner;
        bool await_ready() const noexcept { return !inner || inner.done(); }
        std::coroutine_handle<> await_suspend(Handle outer) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() const noexcept { return NestedAwaiter{_handle}; }

private:
    Handle _handle;
};

struct Routine::promise_type {
    RoutineEntry* entry = nullptr;
    std::coroutine_handle<> continuation;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
};

/// Refers to a started routine; empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> entry) : _entry(std::move(entry)) {}
    bool IsRunning() const;
    std::shared_ptr<RoutineEntry> entry() const { return _entry.lock(); }
    bool operator==(const RoutineHandle& other) const {
        return !_entry.owner_before(other._entry) && !other._entry.owner_before(_entry);
    }

private:
    std::weak_ptr<RoutineEntry> _entry;
};

/// Resumes in the routine phase of the next frame.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the first routine phase at which this many seconds of scaled game time have passed.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

/// Goes on at once if the predicate holds, otherwise checks it once per frame in the routine phase.
/// While the routine waits, its record owns the predicate; stopping the routine lets go of it.
///
/// GCC 12 destroys a temporary made without a constructor call (an aggregate, a closure) twice
/// when it appears in a co_await expression, the second time as a bitwise duplicate, so this
/// awaiter has a constructor and refuses temporary callables whose copies own something: a
/// closure that captures such values by copy is named first and passed by name.
class WaitUntil {
public:
    template <class F>
    requires std::is_invocable_r_v<bool, F&>
    // The constraint keeps a WaitUntil itself out, which the check does not read.
    explicit WaitUntil(F&& predicate) // NOLINT(bugprone-forwarding-reference-overload)
        : _predicate(std::forward<F>(predicate)) {
        using Callable = std::remove_cvref_t<F>;
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_copyable_v<Callable> ||
                          std::is_same_v<Callable, std::function<bool()>>,
                      "name a callable that captures owning values by copy before awaiting it");
    }

    bool await_ready() const { return _predicate(); }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}

private:
    std::function<bool()> _predicate;
};

/// Resumes at the end of the current frame, after drawing.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace platform
