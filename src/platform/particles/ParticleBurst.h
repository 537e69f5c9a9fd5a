#pragma once

namespace platform {

/// `count` particles at once, `time` seconds into each pass, repeated `cycles` times `interval`
/// seconds apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

} // namespace platform
