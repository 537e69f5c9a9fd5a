#pragma once

#include <functional>

namespace Tamboro::Tools {

/// A pending command of a selector.
struct TimerObject {
    /// Seconds left before it runs.
    float lifetime = 0.0f;
    std::function<void()> toDo;
};

} // namespace Tamboro::Tools
