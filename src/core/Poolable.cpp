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
    job._callable = std::make_shared<std::function<bool()>>(std::move(callable));
    job._target = job._callable.get();
    job._owner = job._callable.get();
    job._operation = &callableKey;
    job._call = [](const Poolable& self) { return (*static_cast<std::function<bool()>*>(self._target))(); };
    return job;
}

} // namespace Tamboro::Tools
