/*
 * Maps a frame phase to a fixed lower-case label through a switch over the enumerators, with no
 * state of its own.
 */
#include "platform/engine/FramePhase.h"

namespace platform {

std::string_view FramePhaseName(FramePhase phase) {
    switch (phase) {
    case FramePhase::Scenes:
        return "scenes";
    case FramePhase::Time:
        return "time";
    case FramePhase::Input:
        return "input";
    case FramePhase::Start:
        return "start";
    case FramePhase::Update:
        return "update";
    case FramePhase::Network:
        return "network";
    case FramePhase::Routines:
        return "routines";
    case FramePhase::LateUpdate:
        return "late update";
    case FramePhase::Draw:
        return "draw";
    case FramePhase::Audio:
        return "audio";
    case FramePhase::EndOfFrame:
        return "end of frame";
    case FramePhase::Destroy:
        return "destroy";
    }
    // Reached only by a value outside the enumerators, such as FramePhaseCount cast to the type,
    // so the result is never an empty view.
    return "unknown";
}

} // namespace platform
