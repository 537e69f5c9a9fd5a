/*
 * Interpolates inside a stored range, draws random values from it and places a value between the
 * outer limits. None of the methods changes a field or checks that min and max lie inside the
 * limits.
 */
#include "core/Property/MinMaxSlider.h"

#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Random.h"

#include <algorithm>

namespace Tamboro::Tools::Property {

float MinMaxSlider::Evaluate(float t) const {
    // With min 2 and max 6, t = 0.25 gives 3; t = 5 counts as 1 and gives 6.
    return min + std::clamp(t, 0.0f, 1.0f) * (max - min);
}

float MinMaxSlider::Random() const {
    return platform::Random::Range(min, max);
}

float MinMaxSlider::NormalizedValue(float t) const {
    const float width = limitMax - limitMin;
    if (width == 0.0f) {
        return 0.0f;
    }
    // t is not clamped: with limits 0 and 10, 12 gives 1.2, or -0.2 when reversed.
    return reverseSlider ? (limitMax - t) / width : (t - limitMin) / width;
}

void RegisterMinMaxSliderTypes() {
    platform::RegisterRecord<MinMaxSlider>("Tamboro.Tools.Property.MinMaxSlider")
        .Field("limitMin", &MinMaxSlider::limitMin)
        .Field("limitMax", &MinMaxSlider::limitMax)
        .Field("min", &MinMaxSlider::min)
        .Field("max", &MinMaxSlider::max)
        .Field("reverseSlider", &MinMaxSlider::reverseSlider);
}

} // namespace Tamboro::Tools::Property
