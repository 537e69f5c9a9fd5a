#pragma once

#include "platform/files/ReadableFile.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Writes a file whole: a temporary file beside it, flushed to disk, then renamed over the old one,
/// so a crash or a full disk leaves either the old file or the new one, never half of either.
/// Returns false and logs the reason on failure; the old file is then untouched.
bool WriteFileWhole(const std::filesystem::path& path, std::string_view bytes);

/// The steps of a whole write, in order: the temporary file made, its bytes written, flushed to
/// disk and closed, renamed over the old file, the rename flushed.
enum class WriteStep { Created, Written, Flushed, Renamed, RenameFlushed };

/// Called after each step of every whole write (none when empty): tests stop the program there to
/// prove a write can be cut short anywhere.
void SetWriteStepObserver(std::function<void(WriteStep)> observer);

/// Reads a whole regular file, bounded by its kind; empty when it cannot be read (and the reason
/// is logged unless it is missing).
std::optional<std::string> ReadFileWhole(const std::filesystem::path& path, FileKind kind = FileKind::Data);

/// Removes the temporary files WriteFileWhole leaves beside `path` when the program dies before its
/// rename, once they are older than `age` (a younger one may be another run's write in progress).
/// Returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& path,
                           std::chrono::seconds age = std::chrono::seconds(60));

} // namespace platform
