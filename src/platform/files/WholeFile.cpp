/*
 * Replaces files by way of a temporary and a rename, reads them whole, and clears temporaries left
 * behind. The write reports each step it completes to one process-wide observer, which has no
 * mutex. Writing and clearing share TemporarySuffix and the six characters mkstemp fills in;
 * change the name in one and the other no longer recognises it.
 */
#include "platform/files/WholeFile.h"

#include "platform/log/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr const char* TemporarySuffix = ".tmp-";

// Takes the error number as an argument because cleanup between the failure and this call may
// change errno. It returns false so callers can report and leave in one statement.
bool Fail(const std::filesystem::path& path, const char* what, int error) {
    Log::Error("cannot write " + path.string() + ": " + what + ": " + std::strerror(error));
    return false;
}

std::function<void(WriteStep)>& Observer() {
    static std::function<void(WriteStep)> observer;
    return observer;
}

void Reached(WriteStep step) {
    // Calling an empty std::function would throw.
    if (Observer()) {
        Observer()(step);
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A write may take fewer bytes than offered, so the view shrinks to the rest: 4096 taken
        // of 10000 leaves 5904 for the next turn.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

void SetWriteStepObserver(std::function<void(WriteStep)> observer) {
    Observer() = std::move(observer);
}

bool WriteFileWhole(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    // The temporary lies in the target's own folder because a rename cannot cross file systems.
    // mkstemp overwrites the six X in place, so this must be a writable string.
    std::string temporary = path.string() + TemporarySuffix + "XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return Fail(path, "temporary file", errno);
    }
    Reached(WriteStep::Created);
    bool written = WriteAll(fd, bytes);
    if (written) {
        Reached(WriteStep::Written);
        // Flushed before the rename; otherwise a crash could leave the new name on contents that
        // never reached the disk.
        written = ::fsync(fd) == 0;
    }
    // Saved before close and unlink can change it; it only matters when the write failed.
    const int writeError = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        return Fail(path, "write", writeError);
    }
    // mkstemp creates the file with mode 0600. The chmod comes before the rename so that the mode
    // is set by the time the file takes its final name.
    Reached(WriteStep::Flushed);
    ::chmod(temporary.c_str(), 0644);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return Fail(path, "rename", renameError);
    }
    Reached(WriteStep::Renamed);
    // The rename itself is made durable by syncing the folder that holds the entry.
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The new file already stands under its name, so a folder that cannot be opened or synced does
    // not change the result.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    Reached(WriteStep::RenameFlushed);
    return true;
}

std::optional<std::string> ReadFileWhole(const std::filesystem::path& path, FileKind kind) {
    ReadableFile file = ReadableFile::Open(path, kind);
    // When Open failed, ReadAll returns nothing and leaves Open's reason in place, so one check
    // below covers both failures.
    std::optional<std::string> bytes = file.ReadAll();
    if (!bytes && !file.missing()) {
        Log::Error("cannot read " + file.error());
    }
    return bytes;
}

int RemoveStaleTemporaries(const std::filesystem::path& path, std::chrono::seconds age) {
    namespace fs = std::filesystem;
    const std::string prefix = path.filename().string() + TemporarySuffix;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code entryError;
        // For "a.json" the prefix "a.json.tmp-" has 11 characters, so only names of 17 that start
        // with it are considered. With an age of 60 seconds, a file written 59 seconds ago stays.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0 ||
            !it->is_regular_file(entryError) || now - it->last_write_time(entryError) < age || entryError) {
            continue;
        }
        // False when the entry has already gone, so only files removed by this call are counted.
        if (fs::remove(it->path(), entryError)) {
            ++removed;
        }
    }
    if (removed > 0) {
        Log::Message("removed " + std::to_string(removed) + " unfinished temporary file" +
                     (removed > 1 ? "s" : "") + " of " + path.string());
    }
    return removed;
}

} // namespace platform
