#pragma once

#include "animation/Container.h"

#include <memory>

namespace platform {
class SceneObject;
}

namespace Tamboro::Tools {

/// A container whose runs are players of type P.
template <class P> struct ContainerOf : Container {
    /// Starts one run at or on the object and returns its player (already held), or null.
    virtual std::shared_ptr<P> Play(platform::SceneObject* object) = 0;
};

} // namespace Tamboro::Tools
