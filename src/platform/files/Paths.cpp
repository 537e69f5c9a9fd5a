/*
 * Works out the data, content and cache folders. Each getter returns its override when one is set,
 * and otherwise derives a folder from the environment or from the program's place. The overrides
 * are process-wide and have no mutex, so set them before other threads ask for a path.
 */
#include "platform/files/Paths.h"

#include <cstdlib>

namespace platform {
namespace {

// An empty path means no override. The reference lets the setter and the getter share the one
// static, which is built on first use.
std::filesystem::path& PersistentOverride() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path& CacheOverride() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path& ContentOverride() {
    static std::filesystem::path path;
    return path;
}

// An installed program finds its content from where it is, so a moved prefix still works; one
// run from the build tree has none beside it and reads the source tree's.
std::filesystem::path InstalledContent() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const std::filesystem::path content =
        (program.parent_path() / GLOOMFEN_CONTENT_FROM_PROGRAM).lexically_normal();
    // One known file decides whether this really is a content folder; a failed check counts as no,
    // without throwing.
    return std::filesystem::is_regular_file(content / "scenes" / "build.json", error)
               ? content
               : std::filesystem::path();
}

} // namespace

std::filesystem::path Paths::PersistentDataPath() {
    if (!PersistentOverride().empty()) {
        return PersistentOverride();
    }
    // A variable that is set but empty counts as unset; otherwise the result would be the relative
    // path "gloomfen". With XDG_DATA_HOME=/d it is /d/gloomfen.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "gloomfen";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "gloomfen";
    }
    return std::filesystem::temp_directory_path() / "gloomfen";
}

void Paths::SetPersistentDataPath(std::filesystem::path path) {
    PersistentOverride() = std::move(path);
}

std::filesystem::path Paths::ContentPath() {
    if (!ContentOverride().empty()) {
        return ContentOverride();
    }
    // Looked up once and kept, even when nothing was found. A later SetContentPath still takes
    // effect, because the override is checked first.
    static const std::filesystem::path installed = InstalledContent();
    return installed.empty() ? std::filesystem::path(GLOOMFEN_DEFAULT_CONTENT_DIR) : installed;
}

void Paths::SetContentPath(std::filesystem::path path) {
    // Absolute, so files found under it can be told apart from paths relative to it.
    std::error_code error;
    // An empty path stays empty and so removes the override. If the absolute form cannot be made,
    // the path is kept as given.
    std::filesystem::path absolute = path.empty() ? path : std::filesystem::absolute(path, error);
    ContentOverride() = error ? std::move(path) : std::move(absolute);
}

std::filesystem::path Paths::CachePath() {
    if (!CacheOverride().empty()) {
        return CacheOverride();
    }
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "gloomfen";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".cache" / "gloomfen";
    }
    // The suffix keeps this fallback apart from the data folder's fallback in the same temporary
    // directory.
    return std::filesystem::temp_directory_path() / "gloomfen-cache";
}

void Paths::SetCachePath(std::filesystem::path path) {
    CacheOverride() = std::move(path);
}

} // namespace platform
