#include "core/Poolable.h"

namespace Tamboro::Tools {
namespace {
char callableKey = 0;
} // namespace

Poolable Poolable::From(std::function<bool()> callable) {
    Poolable job;
    if (!callable) {
        return job;
    }
    auto stored = std::make_shared<std::function<bool()>>(std::move(callable));
    job._target = stored.get();
    job._keep = std::move(stored);
    job._operation = &callableKey;
    job._call = [](void* target) { return (*static_cast<std::function<bool()>*>(target))(); };
    return job;
}

} // namespace Tamboro::Tools
