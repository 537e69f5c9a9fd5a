#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The scenes of the game in build order, from "scenes/build.json" in the content folder:
///   {"type": "BuildList", "scenes": ["scenes/Boot.json", "scenes/Menu.json"]}
/// Paths are relative to the content folder; a scene's name is its file name without folder and
/// extension.
class BuildList {
public:
    static constexpr std::string_view FileName = "scenes/build.json";

    /// Reads the list of a content folder; an unreadable list is logged and reads as empty.
    static BuildList Read(const std::filesystem::path& contentFolder);

    int size() const { return static_cast<int>(_paths.size()); }
    /// Empty when the index is outside the list.
    std::string PathAt(int index) const;
    std::string NameAt(int index) const;
    /// By name ("Menu") or by path ("scenes/Menu.json", "scenes/Menu"); -1 when not listed.
    int Find(std::string_view nameOrPath) const;

    static std::string NameOf(std::string_view path);

private:
    std::vector<std::string> _paths;
};

} // namespace platform
