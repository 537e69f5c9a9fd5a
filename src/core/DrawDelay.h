#pragma once

#include "platform/time/Random.h"

#include <optional>

namespace Tamboro::Tools {

/// What a stored firing condition draws (`Default`, `Timed`, `RangeTimed`, `Percentage`, as the
/// selectors and the game's trigger selections spell them): no delay, `min`, a delay drawn from
/// [min, max], or, by chance, no delay when a draw of [0, 1] is at most `min`. Empty when the
/// entry does not fire: the chance failed, or the condition is none of these.
template <class Conditions> std::optional<float> DrawDelay(Conditions condition, float min, float max) {
    switch (condition) {
    case Conditions::Default:
        return 0.0f;
    case Conditions::Timed:
        return min;
    case Conditions::RangeTimed:
        return platform::Random::Range(min, max);
    case Conditions::Percentage:
        if (platform::Random::value() <= min) {
            return 0.0f;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace Tamboro::Tools
