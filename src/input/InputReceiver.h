#pragma once

#include "core/GUIDSelect.h"

#include <glm/glm.hpp>

namespace Tamboro::Tools {

/// Takes the three-axis values of the giver type it names.
class InputReceiver {
public:
    virtual ~InputReceiver() = default;

    virtual const GUIDSelect& Target() const = 0;
    virtual void InputAxis(const glm::vec3& input) = 0;
};

} // namespace Tamboro::Tools
