#pragma once

#include "app/CommandLine.h"
#include "platform/window/Window.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace gloomfen {

/// The one frame the command line asks a picture of (from 1; the last of --frames by default),
/// and where the picture goes.
class ScreenshotPlan {
public:
    explicit ScreenshotPlan(const CommandLine& line);

    /// Whether the frame (from 1) is the one to take.
    bool Takes(std::int64_t frame) const { return !_file.empty() && frame == _frame; }
    /// Reads the frame just drawn back from the window and writes it; logs where it went.
    void Write(platform::Window& window, std::int64_t frame);
    bool failed() const { return _failed; }

    /// Empty when a picture may go to `file`: a new name, or a regular file it replaces. Anything
    /// else there (a device, a link, a folder, a pipe) is refused, as a write replaces what it names.
    static std::string Refusal(const std::filesystem::path& file);

private:
    std::filesystem::path _file;
    std::int64_t _frame;
    bool _failed = false;
};

} // namespace gloomfen
