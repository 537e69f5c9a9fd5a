/*
 * Looks for what would keep the game from starting, from the folder down to its scenes, and
 * returns the first lack as words that main prints before it exits.
 */
#include "app/ContentCheck.h"

#include "platform/scene/BuildList.h"

namespace gloomfen {

std::string MissingContent(const std::filesystem::path& folder) {
    std::error_code error;
    // Taking an error code keeps the check from throwing; a failure reads as false.
    if (!std::filesystem::is_directory(folder, error)) {
        return "the content folder " + folder.string() + " does not exist";
    }
    const std::filesystem::path list = folder / platform::BuildList::FileName;
    if (!std::filesystem::is_regular_file(list, error)) {
        return "the content folder " + folder.string() + " holds no build list (" +
               std::string(platform::BuildList::FileName) + ")";
    }
    if (platform::BuildList::Read(folder).size() == 0) {
        return "the build list " + list.string() + " names no scene to start";
    }
    return {};
}

} // namespace gloomfen
