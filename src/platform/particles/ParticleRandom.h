#pragma once

#include <cstdint>

namespace platform {

/// A system's own small generator (xorshift), so how many particles a frame makes never moves
/// the game's shared sequence, and a seed replays a system exactly.
class ParticleRandom {
public:
    void Seed(std::uint32_t seed) { _state = seed != 0 ? seed : 0x9E3779B9u; }
    std::uint32_t Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }
    /// In [0, 1].
    float Value() { return static_cast<float>(Next() >> 8) / static_cast<float>(0xFFFFFF); }
    /// In [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }

private:
    std::uint32_t _state = 0x9E3779B9u;
};

} // namespace platform
