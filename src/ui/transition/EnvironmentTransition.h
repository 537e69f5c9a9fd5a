#pragma once

#include <functional>
#include <string>

namespace Tamboro::Tools {

/// The environment registry's switch during a scene load: runs `loadFunction` (which starts the
/// load through the transition) and, once the transition reports the old scenes gone, makes
/// `destination` current (created when missing) and closes the environment left, unless it is
/// the root. Beside the transition rather than in the registry, which knows nothing above it.
void EnvironmentTransition(const std::string& destination, const std::function<void()>& loadFunction);

} // namespace Tamboro::Tools
