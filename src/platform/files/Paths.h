#pragma once

#include <filesystem>

namespace platform {

/// The folders the game knows: where it keeps its files, where its built-in content is, and where
/// it keeps what it can make again (its cache).
class Paths {
public:
    /// XDG data home (or ~/.local/share) + "gloomfen", unless set (the --data-dir option).
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    /// The built-in resources, unless set (the --content option): an installed program's own
    /// (share/gloomfen beside its bin/), else the source tree's content/.
    static std::filesystem::path ContentPath();
    static void SetContentPath(std::filesystem::path path);

    /// XDG cache home (or ~/.cache) + "gloomfen", unless set.
    static std::filesystem::path CachePath();
    static void SetCachePath(std::filesystem::path path);
};

} // namespace platform
