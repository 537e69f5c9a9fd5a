/*
 * Takes an exclusive flock on a file inside a folder and ties it to an object's life. Take opens
 * the file, locks it, and only then wraps the descriptor in a FolderLock. Moving hands the
 * descriptor on and leaves -1 behind, so one object at a time closes it, and that close drops the
 * lock.
 */
#include "platform/files/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace platform {

std::optional<FolderLock> FolderLock::Take(const std::filesystem::path& folder, std::string& why,
                                           bool& held) {
    held = false;
    std::error_code error;
    // The error is not looked at: if the folder could not be made, the open below fails and gives
    // the reason.
    std::filesystem::create_directories(folder, error);
    const auto file = folder / FileName;
    // No O_CREAT through a link planted in its place: the lock file is ours or nothing.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        why = file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        held = errno == EWOULDBLOCK;
        // Built before the close, which may change errno.
        why = held ? folder.string() + " is in use by another copy of the game"
                   : file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return std::nullopt;
    }
    return FolderLock(fd, folder);
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _folder(std::move(other._folder)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is let go before the other one is taken over.
        if (_fd >= 0) {
            ::close(_fd);
        }
        _fd = std::exchange(other._fd, -1);
        _folder = std::move(other._folder);
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (_fd >= 0) {
        ::close(_fd);
    }
}

} // namespace platform
