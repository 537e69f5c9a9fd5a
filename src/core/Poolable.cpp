#include "core/Poolable.h"

#include <atomic>

namespace Tamboro::Tools {

std::uint8_t detail::NumberOperation() {
    static std::atomic<unsigned> given{0};
    const unsigned number = given.fetch_add(1, std::memory_order_relaxed) + 1;
    return number <= 255 ? static_cast<std::uint8_t>(number) : 0;
}

namespace {

char callableKey = 0;
const std::uint8_t callableNumber = detail::NumberOperation();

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
    job._keep = std::move(stored);
    job._operation = &callableKey;
    job._number = callableNumber;
    job._call = [](void* target) { return static_cast<Callable*>(target)->run(); };
    return job;
}

} // namespace Tamboro::Tools
