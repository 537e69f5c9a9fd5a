#pragma once

#include "platform/object/Behaviour.h"

namespace Tamboro::Tools {

/// The rate button: gone when this build offers no rating, else it asks for the rating pop-up.
class RateMeCaller : public platform::Behaviour {
public:
    bool withControl = true;

    void Awake() override;
    void OnClick();
};

} // namespace Tamboro::Tools
