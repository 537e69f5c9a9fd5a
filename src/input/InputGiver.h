#pragma once

#include "core/GUIDSelect.h"

#include <glm/glm.hpp>
#include <vector>

namespace Tamboro::Tools {

class InputReceiver;

/// Hands three-axis input values to the receivers connected to it; registered with the
/// InputManager under the name of its giver type.
class InputGiver {
public:
    virtual ~InputGiver() = default;

    virtual const GUIDSelect& GiverType() const = 0;
    virtual const std::vector<InputReceiver*>& Receivers() const = 0;
    virtual void Register(InputReceiver* receiver) = 0;
    virtual void Unregister(InputReceiver* receiver) = 0;
    virtual void UpdateReceivers(const glm::vec3& input) = 0;
};

} // namespace Tamboro::Tools
