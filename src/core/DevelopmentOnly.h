#pragma once

#include "platform/object/Behaviour.h"

namespace Tamboro::Tools {

/// Removes only itself in a development build and its whole object in a release build.
class DevelopmentOnly : public platform::Behaviour {
public:
    void Awake() override;
};

} // namespace Tamboro::Tools
