#pragma once

#include "platform/data/SceneEvent.h"
#include "platform/object/Behaviour.h"
#include "platform/routine/Routine.h"

namespace Tamboro::Tools {

/// Runs an event list `delay` seconds of game time after each call to Action; every call waits
/// on its own, and deactivating the object drops the waits still pending.
class ActionAfterDelay : public platform::Behaviour {
public:
    float delay = 0.0f;
    platform::SceneEvent ActionToDoAfterDelay;

    void Action();
};

} // namespace Tamboro::Tools
