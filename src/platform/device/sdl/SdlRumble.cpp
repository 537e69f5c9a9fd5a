#include "platform/device/sdl/SdlRumble.h"

namespace platform::sdl {
namespace {

// A frame's pulse at full strength on both motors; asked again each frame while it lasts.
constexpr Uint16 Strength = 0xFFFF;
constexpr Uint32 PulseMilliseconds = 40;

} // namespace

void SdlRumble::Vibrate() {
    if (!_controllers.empty()) {
        SDL_GameControllerRumble(_controllers.front(), Strength, Strength, PulseMilliseconds);
    }
}

} // namespace platform::sdl
