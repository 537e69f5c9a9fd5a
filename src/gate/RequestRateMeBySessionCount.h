#pragma once

#include "platform/object/Behaviour.h"

namespace Tamboro::Tools {

/// Counts its creations in the stored preferences and asks for a rating once enough came.
class RequestRateMeBySessionCount : public platform::Behaviour {
public:
    static constexpr const char* KEY = "rateme";

    int sessionCountBeforeRequest = 3;

    void Awake() override;
};

} // namespace Tamboro::Tools
