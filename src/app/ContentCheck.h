#pragma once

#include <filesystem>
#include <string>

namespace gloomfen {

/// What the content folder lacks for the game to start (the folder, its build list, a scene in
/// it); empty when it has all it needs. Checked before a window opens.
std::string MissingContent(const std::filesystem::path& folder);

} // namespace gloomfen
