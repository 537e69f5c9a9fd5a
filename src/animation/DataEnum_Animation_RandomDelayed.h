#pragma once

#include "animation/DataEnum_Animation_Delayed.h"

namespace Tamboro::Tools {

/// A delayed record whose delay (or value) is drawn uniformly from [`delay`, `maxDelay`].
class DataEnum_Animation_RandomDelayed : public DataEnum_Animation_Delayed {
public:
    float maxDelay = 0.0f;

    /// Hides the fixed-delay Play.
    void Play();
};

} // namespace Tamboro::Tools
