/*
 * Decides which frame is saved as a picture and writes it, refusing a name where something other
 * than a regular file stands. Each way out of Write sets `_failed`.
 */
#include "app/ScreenshotPlan.h"

#include "platform/log/Log.h"

#include <string>

namespace gloomfen {

// The frame asked for, else the last of --frames, else the first.
ScreenshotPlan::ScreenshotPlan(const CommandLine& line)
    : _file(line.screenshot), _frame(line.screenshotFrame.value_or(line.frames.value_or(1))) {}

std::string ScreenshotPlan::Refusal(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file, error);
    // Tested before `error`, which may also be set for a file that does not exist yet.
    // symlink_status looks at a link itself, not its target, so a symbolic link is refused even
    // when it leads to a regular file.
    if (status.type() == std::filesystem::file_type::not_found ||
        status.type() == std::filesystem::file_type::regular) {
        return {};
    }
    if (error) {
        return "--screenshot " + file.string() + ": " + error.message();
    }
    return "--screenshot " + file.string() +
           " is not a regular file; a picture is written only to a new name " + "or over a regular file";
}

void ScreenshotPlan::Write(platform::Window& window, std::int64_t frame) {
    // What stands at the name may have changed since the start.
    if (const std::string refusal = Refusal(_file); !refusal.empty()) {
        platform::Log::Error(refusal);
        _failed = true;
        return;
    }
    const auto picture = window.TakeCapture();
    // Save is not tried without a picture.
    _failed = picture == nullptr || !picture->Save(_file);
    if (!_failed) {
        platform::Log::Notice("Screenshot of frame " + std::to_string(frame) + " written to " +
                              _file.string());
    }
}

} // namespace gloomfen
