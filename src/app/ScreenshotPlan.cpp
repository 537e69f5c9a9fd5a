/*
 * Settles which frame to picture and saves it, keeping a failure for the exit code.
 */
#include "app/ScreenshotPlan.h"

#include "platform/log/Log.h"

#include <string>

namespace gloomfen {

// With --frames 10 alone this is frame 10, with neither option frame 1.
ScreenshotPlan::ScreenshotPlan(const CommandLine& line)
    : _file(line.screenshot), _frame(line.screenshotFrame.value_or(line.frames.value_or(1))) {}

void ScreenshotPlan::Write(platform::Window& window, std::int64_t frame) {
    const auto picture = window.TakeCapture();
    _failed = picture == nullptr || !picture->Save(_file);
    if (!_failed) {
        platform::Log::Message("Screenshot of frame " + std::to_string(frame) + " written to " +
                               _file.string());
    }
}

} // namespace gloomfen
