#pragma once

#include <string>

namespace Tamboro::Tools {

/// What a selector tells a controller to do with one container identifier.
struct SelectionPlayType {
    enum class PlayType { Play = 0, Pause = 1, Resume = 2, Abort = 3 };

    /// A container identifier of the controller; empty entries are skipped.
    std::string selectedValue;
    PlayType playType = PlayType::Play;
};

} // namespace Tamboro::Tools
