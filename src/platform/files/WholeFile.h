#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Writes a file whole: a temporary file beside it, flushed to disk, then renamed over the old one,
/// so a crash or a full disk leaves either the old file or the new one, never half of either.
/// Returns false and logs the reason on failure; the old file is then untouched.
bool WriteFileWhole(const std::filesystem::path& path, std::string_view bytes);

/// Reads a whole file; empty when it cannot be read (and the reason is logged unless it is missing).
std::optional<std::string> ReadFileWhole(const std::filesystem::path& path);

} // namespace platform
