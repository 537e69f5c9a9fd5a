#pragma once

#include "core/MonoSingleton.h"

namespace Tamboro::Tools {

/// Keeps, across scene loads, whether the player asked to be reminded of the rating.
class RateMeRequest : public MonoSingleton<RateMeRequest> {
public:
    bool delayed = false;

protected:
    void Init() override;
};

} // namespace Tamboro::Tools
