/*
 * Wraps a free callable as a frame job by moving it into one shared heap object that is target and
 * hook at once.
 */
#include "core/Poolable.h"

namespace Tamboro::Tools {
namespace {

// Only the address is used: every free callable shares it, so equality between them rests on the
// target.
char callableKey = 0;

struct Callable : FrameJobHook {
    explicit Callable(std::function<bool()> body) : run(std::move(body)) {}
    std::function<bool()> run;
};

} // namespace

Poolable Poolable::From(std::function<bool()> callable) {
    Poolable job;
    if (!callable) {
        return job;
    }
    auto stored = std::make_shared<Callable>(std::move(callable));
    job._target = stored.get();
    job._hook = stored.get();
    // Moved after both raw pointers are taken, because stored is null from here on.
    job._keep = std::move(stored);
    job._operation = &callableKey;
    job._call = [](void* target) { return static_cast<Callable*>(target)->run(); };
    return job;
}

} // namespace Tamboro::Tools
