#pragma once

#include "animation/DataEnum_Animation.h"

namespace Tamboro::Tools {

/// A trigger record fired after `delay` seconds of game time when its parameter is a trigger; for
/// a float, int or bool parameter `delay` is the value written at once.
class DataEnum_Animation_Delayed : public DataEnum_Animation {
public:
    float delay = 0.0f;

    /// Hides the immediate Play: Init, then a timer on the shared holder for a trigger parameter
    /// (type 9), or the apply step at once with `delay` as the value.
    void Play();

protected:
    /// Fires the immediate form of this record after `seconds` of game time, on the shared holder:
    /// the job keeps its own copy of the resolved record, so it outlives the record's holder.
    void PlayAfter(float seconds) const;
};

} // namespace Tamboro::Tools
