#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

/// The libraries the engine runs on, each with the version it was linked against at run time (the
/// one a bug report needs), in a fixed order.
std::vector<std::pair<std::string, std::string>> LibraryVersions();

} // namespace platform
