#pragma once

#include "animation/DataEnum_Animation_RandomDelayed.h"

namespace Tamboro::Tools {

enum class TypeTrigger { Trigger = 0, Delayed = 1, MinMax = 2 };

/// The record the whole system fires animation effects with: immediate, delayed or random-delayed
/// by `typeClass`.
class AnimationTrigger : public DataEnum_Animation_RandomDelayed {
public:
    TypeTrigger typeClass = TypeTrigger::Trigger;

    /// MinMax: the random-delayed form; Delayed: the fixed-delay form; otherwise immediate.
    void Play();
};

} // namespace Tamboro::Tools
