#include "platform/device/sdl/SdlRumble.h"

namespace platform::sdl {
namespace {

// One frame's worth at full strength on both motors; called again each frame while it lasts.
constexpr Uint16 Strength = 0xFFFF;
constexpr Uint32 PulseMilliseconds = 40;

} // namespace

SdlRumble::SdlRumble() : _started(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

SdlRumble::~SdlRumble() {
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
    }
    if (_started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

SDL_GameController* SdlRumble::Controller() {
    if (_controller != nullptr && SDL_GameControllerGetAttached(_controller) == SDL_TRUE) {
        return _controller;
    }
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    for (int i = 0; _started && i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            _controller = SDL_GameControllerOpen(i);
            break;
        }
    }
    return _controller;
}

void SdlRumble::Vibrate() {
    if (SDL_GameController* controller = Controller()) {
        SDL_GameControllerRumble(controller, Strength, Strength, PulseMilliseconds);
    }
}

} // namespace platform::sdl
