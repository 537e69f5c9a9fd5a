#include "core/Poolable.h"

#include <atomic>

namespace Tamboro::Tools {

std::uint8_t detail::NumberOperation() {
    static std::atomic<unsigned> given{0};
    const unsigned number = given.fetch_add(1, std::memory_order_relaxed) + 1;
    return number <= 255 ? static_cast<std::uint8_t>(number) : 0;
}

Poolable Poolable::From(std::function<bool()> callable) {
    if (!callable) {
        return {};
    }
    return Held(std::make_shared<detail::HeldCallable<std::function<bool()>>>(std::move(callable)));
}

} // namespace Tamboro::Tools
