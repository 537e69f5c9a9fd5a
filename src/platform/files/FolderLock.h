#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// An advisory lock on a folder, held while the object lives: one running copy of the game per
/// data folder. It is a lock on a file inside the folder ("Gloomfen.lock"), which the system drops
/// when the holder dies, so a killed copy never leaves it taken. The file itself stays.
class FolderLock {
public:
    static constexpr const char* FileName = "Gloomfen.lock";

    /// The lock, or nothing with the reason in `why` (`held` tells whether another holder has it,
    /// rather than the folder refusing the lock file).
    static std::optional<FolderLock> Take(const std::filesystem::path& folder, std::string& why, bool& held);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    const std::filesystem::path& folder() const { return _folder; }

private:
    FolderLock(int fd, std::filesystem::path folder) : _fd(fd), _folder(std::move(folder)) {}

    int _fd = -1;
    std::filesystem::path _folder;
};

} // namespace platform
