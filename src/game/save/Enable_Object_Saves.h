#pragma once

#include "platform/object/Behaviour.h"

namespace Tamboro::Tools {

/// Shows its object only when a save can be deleted (with `reverse`, only when it cannot),
/// checked each time it is enabled.
class Enable_Object_Saves : public platform::Behaviour {
public:
    bool reverse = false;

    void OnEnable() override;
};

} // namespace Tamboro::Tools
