#pragma once

#include "platform/device/Vibration.h"

#include <SDL.h>
#include <vector>

namespace platform::sdl {

/// The rumble of the first gamepad the window has open; without one, nothing happens.
class SdlRumble final : public VibrationDevice {
public:
    explicit SdlRumble(const std::vector<SDL_GameController*>& controllers) : _controllers(controllers) {}

    void Vibrate() override;

private:
    const std::vector<SDL_GameController*>& _controllers;
};

} // namespace platform::sdl
