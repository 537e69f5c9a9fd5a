#pragma once

#include <cstdint>
#include <random>

namespace platform {

/// Uniform random numbers from one seedable generator, so a run can be replayed.
class Random {
public:
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// An int in [min, max), the upper end excluded; min when the range is empty.
    static int Range(int min, int max);
    /// A float in [0, 1], both ends included.
    static float value();
    static void InitState(std::uint32_t seed);

private:
    static std::mt19937& Generator();
};

} // namespace platform
