#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// What a file holds, which bounds how much of it the game will read.
enum class FileKind { Save, Data, Picture, Sound, Text };

/// The largest file of that kind that is read at all.
std::size_t MaximumFileSize(FileKind kind);

/// A regular file opened for reading without blocking: a FIFO, a device or a folder in its place
/// is refused at once (never waited on), and so is a file larger than its kind may be.
class ReadableFile {
public:
    static ReadableFile Open(const std::filesystem::path& path, FileKind kind);

    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;
    ~ReadableFile();

    bool isOpen() const { return _fd >= 0; }
    /// Nothing at the path (not an error for callers that create the file).
    bool missing() const { return _missing; }
    /// Why it is not open, naming the file, in one line.
    const std::string& error() const { return _error; }
    std::size_t size() const { return _size; }
    int fd() const { return _fd; }
    /// Hands the descriptor over to a library that closes it.
    int Release();

    /// The whole file, bounded by its kind even when it grows while read; empty with error() set.
    std::optional<std::string> ReadAll();

private:
    ReadableFile() = default;

    int _fd = -1;
    bool _missing = false;
    std::size_t _size = 0;
    std::size_t _limit = 0;
    std::string _path;
    std::string _error;
};

} // namespace platform
