#pragma once

#include "platform/object/Behaviour.h"
#include "platform/routine/Routine.h"

namespace Tamboro::Tools {

/// Makes the device vibrate for a while: the platform's short vibration once a frame until the
/// time is spent, on the shared holder so it outlives its caller.
class Vibrate : public platform::Behaviour {
public:
    float timeVibration = 0.1f;

    void Vibration(float time);
    void Vibration();

private:
    static platform::Routine Run(float time);
};

} // namespace Tamboro::Tools
