#pragma once

#include <functional>

namespace Tamboro::Tools {

/// A timed fraction: each frame it reports how far through `time` it is (0 to 1), then calls its
/// end once. Starting it again while it runs replaces the callbacks and starts the time over.
class Fade {
public:
    Fade() = default;
    Fade(const Fade&) = delete;
    Fade& operator=(const Fade&) = delete;
    ~Fade();

    void Start(float time, std::function<void(float)> update, std::function<void()> end);
    bool started() const { return _started; }

private:
    bool Step();

    bool _started = false;
    float _timer = 0.0f;
    float _maxTime = 0.0f;
    std::function<void(float)> _update;
    std::function<void()> _end;
};

} // namespace Tamboro::Tools
