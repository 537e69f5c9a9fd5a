/*
 * Draws floats and integers from one shared generator, so each call moves the sequence on for
 * every other caller.
 */
#include "platform/time/Random.h"

namespace platform {

std::mt19937& Random::Generator() {
    // Seeded unpredictably on first use, until InitState sets a fixed seed.
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
}

float Random::value() {
    // Own mapping rather than std::uniform_real_distribution: identical on every standard library.
    const auto bits = Generator()();
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened first, as the difference of two ints can overflow an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Scales a 32-bit draw down to 0 through span - 1: with span 10, a draw of 2147483648 gives 5.
    const auto draw = (static_cast<std::uint64_t>(Generator()()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(draw));
}

} // namespace platform
