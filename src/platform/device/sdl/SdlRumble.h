#pragma once

#include "platform/device/Vibration.h"

#include <SDL.h>

namespace platform::sdl {

/// The rumble of the first connected gamepad, opened when first asked for and again after it
/// was unplugged; without one, nothing happens.
class SdlRumble final : public VibrationDevice {
public:
    SdlRumble();
    ~SdlRumble() override;
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    void Vibrate() override;

private:
    SDL_GameController* Controller();

    bool _started = false;
    SDL_GameController* _controller = nullptr;
};

} // namespace platform::sdl
