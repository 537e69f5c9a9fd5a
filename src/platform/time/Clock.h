#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

/// The engine's clocks: scaled game time advanced once per frame, and real time since start.
class Clock {
public:
    Clock();

    /// Starts a frame: the step is scaled by the time scale before it is added to game time.
    void Advance(float unscaledStep);

    double time() const { return _time; }
    float deltaTime() const { return _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    double unscaledTime() const { return _unscaledTime; }
    float timeScale() const { return _timeScale; }
    void SetTimeScale(float scale);
    std::int64_t frameCount() const { return _frameCount; }
    double realtimeSinceStartup() const;

private:
    double _time = 0.0;
    double _unscaledTime = 0.0;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _timeScale = 1.0f;
    std::int64_t _frameCount = 0;
    std::chrono::steady_clock::time_point _start;
};

/// Reads the clock of the running engine, as components do.
class Time {
public:
    static double time();
    static float deltaTime();
    static float unscaledDeltaTime();
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static double realtimeSinceStartup();
};

} // namespace platform
