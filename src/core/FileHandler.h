#pragma once

#include "platform/storage/NrbfGraph.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamboro::Tools {

/// Files inside one data folder, named by their path relative to it. A name that could leave the
/// folder (absolute, with "..", or through a symbolic link that points out) is refused with a
/// logged error. Every write replaces the file whole, so a failure leaves the old one intact.
class FileHandler {
public:
    explicit FileHandler(std::filesystem::path dataFolder);

    const std::filesystem::path& dataFolder() const { return _dataFolder; }

    /// Creates the file (and its folders) when missing, then writes the UTF-8 text in place of
    /// its content or after it.
    bool WriteFile(const std::string& file, std::string_view text, bool append);
    /// Creates the file when missing and replaces its content with the bytes.
    bool WriteFile(const std::string& file, const std::vector<std::uint8_t>& bytes);
    /// The whole text; "" when the file does not exist or is refused.
    std::string ReadFile(const std::string& file) const;
    /// The whole content; empty when the file does not exist or is refused.
    std::vector<std::uint8_t> ReadBytes(const std::string& file) const;

    /// The file's place inside the data folder, or none (logged) when the name is refused.
    std::optional<std::filesystem::path> Resolve(const std::string& file) const;

    /// The graph in the binary object format; none for a missing graph or one that cannot be
    /// written (logged).
    static std::optional<std::string> Serialize(const platform::nrbf::Graph* graph);
    /// The graph those bytes hold, whose root must be an object of class `rootClass`; none for
    /// empty bytes, and none with a logged error for a malformed stream or another root (an
    /// invalid cast).
    static std::optional<platform::nrbf::Graph> Deserialize(std::string_view bytes,
                                                            std::string_view rootClass);

private:
    std::filesystem::path _dataFolder;
};

} // namespace Tamboro::Tools
