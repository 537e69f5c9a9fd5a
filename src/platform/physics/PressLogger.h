#pragma once

#include "platform/object/Behaviour.h"

#include <string>

namespace platform {

/// Logs its message when a press (the left mouse button, or a finger) lands on a flat collider of
/// its object before any other, as cast from the main camera: the demo scene's box, and a quick
/// check that presses reach the objects they should.
class PressLogger final : public Behaviour {
public:
    std::string message = "Pressed";

    void Update() override;
};

} // namespace platform
