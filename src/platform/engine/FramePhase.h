#pragma once

#include <string_view>

namespace platform {

/// The phases of one frame, in the order the engine runs them.
enum class FramePhase {
    Scenes,
    Time,
    Input,
    Start,
    Update,
    Network,
    Routines,
    LateUpdate,
    Draw,
    Audio,
    EndOfFrame,
    Destroy
};
inline constexpr int FramePhaseCount = 12;

std::string_view FramePhaseName(FramePhase phase);

} // namespace platform
