/*
 * Reads and sets a file's access time through POSIX calls that follow symlinks, so a link reports
 * and marks its target.
 */
#include "platform/files/AccessTime.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

std::optional<std::chrono::system_clock::time_point> LastAccessTime(const std::filesystem::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) {
        return std::nullopt;
    }
    const auto since =
        std::chrono::seconds(status.st_atim.tv_sec) + std::chrono::nanoseconds(status.st_atim.tv_nsec);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

bool MarkRead(const std::filesystem::path& file) {
    // Entry 0 is the access time and entry 1 the modification time; the zero seconds are ignored
    // beside these two special values.
    const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
    return utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
}

} // namespace platform
