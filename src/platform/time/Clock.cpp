/*
 * Keeps scaled and unscaled game time from per-frame steps and real time from a steady clock, with
 * static forwarders that look up the running engine's clock at each call.
 */
#include "platform/time/Clock.h"

#include "platform/services/Services.h"

#include <algorithm>

namespace platform {

Clock::Clock() : _start(std::chrono::steady_clock::now()) {}

void Clock::Advance(float unscaledStep) {
    // A negative step counts as zero, so game time never runs backwards. At scale 0.5 a step of
    // 0.02 adds 0.02 to unscaled time and 0.01 to game time.
    _unscaledDeltaTime = std::max(unscaledStep, 0.0f);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
    ++_frameCount;
}

void Clock::SetTimeScale(float scale) {
    // Zero pauses game time. A change leaves the current frame's delta as it is and applies from
    // the next Advance.
    _timeScale = std::max(scale, 0.0f);
}

double Clock::realtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

double Time::time() {
    return Services::Current().clock->time();
}
float Time::deltaTime() {
    return Services::Current().clock->deltaTime();
}
float Time::unscaledDeltaTime() {
    return Services::Current().clock->unscaledDeltaTime();
}
double Time::unscaledTime() {
    return Services::Current().clock->unscaledTime();
}
float Time::timeScale() {
    return Services::Current().clock->timeScale();
}
void Time::SetTimeScale(float scale) {
    Services::Current().clock->SetTimeScale(scale);
}
std::int64_t Time::frameCount() {
    return Services::Current().clock->frameCount();
}
double Time::realtimeSinceStartup() {
    return Services::Current().clock->realtimeSinceStartup();
}

} // namespace platform
