/*
 * Reads and writes whole files named relative to one data folder, and turns object graphs into
 * NRBF bytes and back. The reads and writes first pass the name through Resolve, which gives a
 * checked full path or logs why it refuses; the caller then sees false or an empty result.
 * Serialize and Deserialize work on bytes in memory and touch no file.
 */
#include "core/FileHandler.h"

#include "platform/files/WholeFile.h"
#include "platform/log/Log.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

#include <system_error>

namespace Tamboro::Tools {

namespace fs = std::filesystem;

namespace {

// Compares part by part, not as text, so "/data2" is not inside "/data". Both paths must be
// resolved beforehand, since links and ".." are not interpreted here. The folder itself counts as
// inside.
bool Inside(const fs::path& folder, const fs::path& path) {
    auto f = folder.begin();
    auto p = path.begin();
    for (; f != folder.end(); ++f, ++p) {
        // A folder written as "data/" ends in an empty part, which would not match the "a" of
        // "data/a".
        if (f->empty() && std::next(f) == folder.end()) {
            break; // a trailing separator
        }
        // The path may be shorter than the folder, so its end is tested before the part is read.
        if (p == path.end() || *f != *p) {
            return false;
        }
    }
    return true;
}

} // namespace

FileHandler::FileHandler(fs::path dataFolder) : _dataFolder(std::move(dataFolder)) {}

// Checks the name alone first, then resolves it against the disk. The file need not exist, so the
// same check serves reads and new files.
std::optional<fs::path> FileHandler::Resolve(const std::string& file) const {
    const fs::path name(file);
    const auto refuse = [&](const std::string& why) -> std::optional<fs::path> {
        platform::Log::Error("FileHandler refuses \"" + file + "\": " + why);
        return std::nullopt;
    };
    // A zero byte ends a C string, so the system could open a shorter name than the one checked
    // here.
    if (file.empty() || file.find('\0') != std::string::npos) {
        return refuse("not a file name");
    }
    // Joining a folder with an absolute path drops the folder, so such names must be stopped
    // before the join below.
    if (name.is_absolute() || name.has_root_name() || name.has_root_directory()) {
        return refuse("an absolute path");
    }
    for (const fs::path& part : name) {
        // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it would
        // stay inside.
        if (part == "..") {
            return refuse("it climbs out with \"..\"");
        }
    }
    std::error_code error;
    // The folder is resolved as well, because Inside would not match a folder reached through a
    // link with the file's resolved path.
    const fs::path folder = fs::weakly_canonical(fs::absolute(_dataFolder, error), error);
    if (error) {
        return refuse("the data folder cannot be resolved: " + error.message());
    }
    // Links are followed as far as the path exists, so one that points out is caught here.
    const fs::path resolved = fs::weakly_canonical(folder / name, error);
    if (error) {
        return refuse(error.message());
    }
    if (!Inside(folder, resolved)) {
        return refuse("it leads out of the data folder");
    }
    return resolved;
}

bool FileHandler::WriteFile(const std::string& file, std::string_view text, bool append) {
    const std::optional<fs::path> path = Resolve(file);
    if (!path) {
        return false;
    }
    std::string content;
    // Appending reads the old content and writes the whole file again, so its cost grows with the
    // file. A missing file is no error: the content starts empty.
    if (append) {
        if (std::optional<std::string> old = platform::ReadFileWhole(*path)) {
            content = std::move(*old);
        } else if (fs::exists(*path)) {
            // Unreadable: writing now would lose what it holds.
            platform::Log::Error("FileHandler cannot append to " + path->string() + ": it cannot be read");
            return false;
        }
    }
    content.append(text);
    std::error_code error;
    // This form reports through the error code instead of throwing; the code is not looked at, and
    // the caller gets the result of the write.
    fs::create_directories(path->parent_path(), error);
    return platform::WriteFileWhole(*path, content);
}

bool FileHandler::WriteFile(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    const std::optional<fs::path> path = Resolve(file);
    if (!path) {
        return false;
    }
    std::error_code error;
    fs::create_directories(path->parent_path(), error);
    // The length is passed explicitly, so zero bytes in the data do not cut it short.
    return platform::WriteFileWhole(
        *path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string FileHandler::ReadFile(const std::string& file) const {
    const std::optional<fs::path> path = Resolve(file);
    if (!path) {
        return {};
    }
    // A refused name, a failed read and an empty file all give the same empty text.
    return platform::ReadFileWhole(*path).value_or(std::string());
}

std::vector<std::uint8_t> FileHandler::ReadBytes(const std::string& file) const {
    const std::string content = ReadFile(file);
    // Each char is converted modulo 256, so bytes above 127 keep their value even where char is
    // signed.
    return {content.begin(), content.end()};
}

std::optional<std::string> FileHandler::Serialize(const platform::nrbf::Graph* graph) {
    // A null graph gives no bytes and no log entry, unlike a graph that fails to write.
    if (graph == nullptr) {
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> bytes = platform::nrbf::Write(*graph, error);
    if (!bytes) {
        platform::Log::Error("FileHandler cannot serialize: " + error);
    }
    return bytes;
}

std::optional<platform::nrbf::Graph> FileHandler::Deserialize(std::string_view bytes,
                                                              std::string_view rootClass) {
    // Empty input, which is also what ReadFile gives on failure, returns without logging.
    if (bytes.empty()) {
        return std::nullopt;
    }
    std::string error;
    std::optional<platform::nrbf::Graph> graph = platform::nrbf::Read(bytes, error);
    if (!graph) {
        platform::Log::Error("FileHandler cannot deserialize: " + error);
        return std::nullopt;
    }
    const auto* const* root = std::get_if<platform::nrbf::ClassObject*>(&graph->root);
    // The order matters, as each test reads what the one before it checked: the root is a class
    // object, it is not null, and its class name is exactly rootClass. A derived class is refused.
    if (root == nullptr || *root == nullptr || (*root)->type->name != rootClass) {
        platform::Log::Error("FileHandler: invalid cast, the stream's root is not a " +
                             std::string(rootClass));
        return std::nullopt;
    }
    return graph;
}

} // namespace Tamboro::Tools
