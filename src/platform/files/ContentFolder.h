#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The one rule for every path that content names (scenes, templates, pictures, sounds, clips,
/// data): it is relative, never climbs out with "..", and what it names, symlinks followed, lies
/// inside the content folder (Paths::ContentPath()).
class ContentFolder {
public:
    /// The path with '/' separators and no trailing '/'; empty when it is absolute or has "..".
    static std::optional<std::string> Normalise(std::string_view path);

    /// The file a content path names, inside the content folder; empty with `error` saying why.
    /// Nothing need exist there yet.
    static std::optional<std::filesystem::path> Resolve(std::string_view path, std::string& error);

    /// Whether a file found in the content folder stays inside it once its symlinks are followed.
    static bool Contains(const std::filesystem::path& file);
};

} // namespace platform
