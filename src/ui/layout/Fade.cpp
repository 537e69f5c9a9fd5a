/*
 * Counts a timer down in a job held by CoroutineHolder, which calls Step until it returns false.
 */
#include "ui/layout/Fade.h"

#include "core/CoroutineHolder.h"
#include "platform/time/Clock.h"

#include <algorithm>

namespace Tamboro::Tools {

Fade::~Fade() {
    // The job points at this object, so it must be released before the object goes.
    if (_started) {
        CoroutineHolder::ReleasePoolable(Poolable::Of<&Fade::Step>(this));
    }
}

void Fade::Start(float time, std::function<void(float)> update, std::function<void()> end) {
    _update = std::move(update);
    _end = std::move(end);
    _timer = _maxTime = time;
    if (!_started) {
        _started = true;
        CoroutineHolder::HoldPoolable(Poolable::Of<&Fade::Step>(this));
    }
}

bool Fade::Step() {
    _timer -= platform::Time::deltaTime();
    // With a time of 2 and 0.5 left, the share is 1 - 0.25 = 0.75. A time of zero gives 1 at once,
    // and overshoot on the last step is clamped to 1.
    const float share = _maxTime > 0.0f ? 1.0f - _timer / _maxTime : 1.0f;
    if (_update) {
        _update(std::clamp(share, 0.0f, 1.0f));
    }
    if (_timer > 0.0f) {
        return true;
    }
    _update = nullptr;
    _started = false;
    // Moved out first: the end may start the fade again, which keeps this job.
    std::function<void()> end = std::move(_end);
    _end = nullptr;
    if (end) {
        end();
    }
    return _started;
}

} // namespace Tamboro::Tools
