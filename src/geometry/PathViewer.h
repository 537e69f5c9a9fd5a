#pragma once

#include "geometry/PathSaved.h"
#include "platform/math/Color.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

namespace Tamboro::Tools {

/// Shows a saved curve in the scene; its flags and colours steer only how the curve and its
/// samples would be drawn for the maker. At run time it recomputes the samples on request.
class PathViewer : public platform::Behaviour {
public:
    platform::Ref<PathSaved> path;
    bool alwaysVisible = false;
    bool showPath = true;
    platform::Color pathColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool showPreComputedPath = false;
    platform::Color computedPathColor{0.5f, 0.5f, 0.5f, 1.0f};

    /// Samples the saved curve again; nothing without one (logged).
    void ComputePath();
};

} // namespace Tamboro::Tools
