#pragma once

#include "platform/object/Behaviour.h"

namespace Tamboro::Tools {

/// Removes its object from partner builds, which this build is.
class Disable_Object_Partner : public platform::Behaviour {
public:
    void Awake() override;
};

} // namespace Tamboro::Tools
