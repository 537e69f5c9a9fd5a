#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace platform {

/// When a file was last read, in the system's clock; empty when it cannot be told.
std::optional<std::chrono::system_clock::time_point> LastAccessTime(const std::filesystem::path& file);

/// Marks a file as read now (its modification time stays). File systems mounted noatime never move
/// the access time by themselves, so a cache that throws away what was not read for a while marks
/// what it reads. False when the file cannot be touched.
bool MarkRead(const std::filesystem::path& file);

} // namespace platform
