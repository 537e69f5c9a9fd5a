/*
 * Opens a file, checks it through its descriptor, and reads it within the limit of its kind. Open
 * returns an object either way: with a descriptor when each check passed, or with the reason in
 * _error. ReadAll then works on that descriptor, and the destructor closes it unless Release has
 * handed it over.
 */
#include "platform/files/ReadableFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

constexpr std::size_t MiB = std::size_t{1024} * 1024;

const char* KindName(FileKind kind) {
    switch (kind) {
    case FileKind::Save:
        return "save";
    case FileKind::Data:
        return "data file";
    case FileKind::Picture:
        return "picture";
    case FileKind::Sound:
        return "sound";
    case FileKind::Text:
        return "text";
    }
    return "file";
}

} // namespace

std::size_t MaximumFileSize(FileKind kind) {
    switch (kind) {
    case FileKind::Save:
    case FileKind::Text:
        return 1 * MiB;
    case FileKind::Data:
        return 16 * MiB;
    case FileKind::Picture:
        return 32 * MiB;
    case FileKind::Sound:
        return 64 * MiB;
    }
    // A value outside the enumerators gets the smallest limit.
    return 1 * MiB;
}

ReadableFile ReadableFile::Open(const std::filesystem::path& path, FileKind kind) {
    ReadableFile file;
    file._path = path.string();
    file._limit = MaximumFileSize(kind);
    // O_NONBLOCK keeps a FIFO without a writer from holding up the open, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        file._missing = errno == ENOENT;
        file._error = file._path + ": " + std::strerror(errno);
        return file;
    }
    struct stat status {};
    // Asks the descriptor, not the path, so the file checked is the file read even if the path is
    // replaced in between.
    if (::fstat(fd, &status) != 0) {
        file._error = file._path + ": " + std::strerror(errno);
        ::close(fd);
        return file;
    }
    // The size comes last because it is only meaningful for a regular file. The limit is
    // inclusive: a save of 1048576 bytes passes, one of 1048577 does not.
    if (S_ISDIR(status.st_mode)) {
        file._error = file._path + ": a folder, not a " + KindName(kind);
    } else if (!S_ISREG(status.st_mode)) {
        file._error = file._path + ": not a regular file (a pipe, a device or a socket)";
    } else if (static_cast<std::uint64_t>(status.st_size) > file._limit) {
        file._error = file._path + ": " + std::to_string(status.st_size) + " bytes, more than a " +
                      KindName(kind) + " may hold (" + std::to_string(file._limit) + ")";
    }
    if (!file._error.empty()) {
        ::close(fd);
        return file;
    }
    // Stored only after the checks, so isOpen() also means that they passed.
    file._fd = fd;
    file._size = static_cast<std::size_t>(status.st_size);
    return file;
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _missing(other._missing), _size(other._size), _limit(other._limit),
      _path(std::move(other._path)), _error(std::move(other._error)) {}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) {
            ::close(_fd);
        }
        _fd = std::exchange(other._fd, -1);
        _missing = other._missing;
        _size = other._size;
        _limit = other._limit;
        _path = std::move(other._path);
        _error = std::move(other._error);
    }
    return *this;
}

ReadableFile::~ReadableFile() {
    if (_fd >= 0) {
        ::close(_fd);
    }
}

// The caller owns the descriptor from here on; with -1 left behind, the destructor closes nothing
// and ReadAll returns nothing.
int ReadableFile::Release() {
    return std::exchange(_fd, -1);
}

std::optional<std::string> ReadableFile::ReadAll() {
    if (_fd < 0) {
        return std::nullopt;
    }
    std::string bytes;
    // Only a hint from the time of opening: the loop runs until read gives 0, so a file that has
    // since shrunk or grown is still read to its end.
    bytes.reserve(_size);
    char buffer[65536];
    while (true) {
        const ssize_t count = ::read(_fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            _error = _path + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (count == 0) {
            return bytes;
        }
        // Checked before appending, so the result never exceeds the limit: with 1048570 bytes of a
        // save held, a read of 7 more is refused.
        if (bytes.size() + static_cast<std::size_t>(count) > _limit) {
            _error = _path + ": grew past " + std::to_string(_limit) + " bytes while it was read";
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

} // namespace platform
