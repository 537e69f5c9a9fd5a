/*
 * Checks paths named by content in two stages: Normalise works on the text alone, then Contains
 * asks the file system where the joined path really leads. Resolve runs both and reports which one
 * refused.
 */
#include "platform/files/ContentFolder.h"

#include "platform/files/Paths.h"

#include <algorithm>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Compares whole components rather than characters, so /data/content2 is not within /data/content.
bool IsWithin(const fs::path& file, const fs::path& folder) {
    auto part = file.begin();
    for (auto want = folder.begin(); want != folder.end(); ++want, ++part) {
        if (want->empty() && std::next(want) == folder.end()) {
            break; // a trailing separator
        }
        if (part == file.end() || *part != *want) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::string> ContentFolder::Normalise(std::string_view path) {
    std::string result(path);
    // Done before the checks below, so that "..\x" is caught just like "../x".
    std::replace(result.begin(), result.end(), '\\', '/');
    if (!result.empty() && result.front() == '/') {
        return std::nullopt;
    }
    if (fs::path(result).has_root_name()) {
        return std::nullopt;
    }
    while (!result.empty() && result.back() == '/') {
        result.pop_back();
    }
    std::size_t start = 0;
    while (start <= result.size()) {
        const std::size_t end = std::min(result.find('/', start), result.size());
        // Only a segment that is exactly ".." is refused; "a..b" passes.
        if (end - start == 2 && result.compare(start, 2, "..") == 0) {
            return std::nullopt;
        }
        start = end + 1;
    }
    return result;
}

std::optional<fs::path> ContentFolder::Resolve(std::string_view path, std::string& error) {
    const std::optional<std::string> normalised = Normalise(path);
    // An empty result would name the content folder itself, so it is refused too.
    if (!normalised || normalised->empty()) {
        error = "the path '" + std::string(path) + "' must stay inside the content folder";
        return std::nullopt;
    }
    fs::path file = Paths::ContentPath() / *normalised;
    if (!Contains(file)) {
        error = "the path '" + std::string(path) + "' leads out of the content folder through a symlink";
        return std::nullopt;
    }
    return file;
}

bool ContentFolder::Contains(const fs::path& file) {
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(Paths::ContentPath(), error);
    if (error) {
        return false;
    }
    // Resolves symlinks in the part that exists and keeps the rest as text, so a file not yet
    // created can pass.
    const fs::path real = fs::weakly_canonical(file, error);
    return !error && IsWithin(real, folder);
}

} // namespace platform
