#pragma once

#include <string>

namespace gloomfen {

/// Enters the level of the built-in level list whose scene has this name, behind the transition
/// as the level map would; false when the list has no such level.
bool StartLevel(const std::string& scene);

} // namespace gloomfen
