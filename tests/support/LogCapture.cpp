/*
 * Registers itself as a log sink for its lifetime and stores a copy of each line it is handed,
 * which tests then search by level and substring.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace testing_support {

LogCapture::LogCapture() {
    platform::Log::SetConsoleEnabled(false);
    platform::Log::AddSink(this);
}

LogCapture::~LogCapture() {
    // Unregistered while the object is still whole, so the log keeps no pointer to a dead sink.
    platform::Log::RemoveSink(this);
    platform::Log::SetConsoleEnabled(true);
}

void LogCapture::Write(platform::LogLevel level, std::string_view text) {
    _lines.push_back({level, std::string(text)});
}

int LogCapture::Count(platform::LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& line) {
        // With the default empty text, find returns 0, so each line of the level counts.
        return line.level == level && line.text.find(text) != std::string::npos;
    }));
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const Line& line) { return line.text.find(text) != std::string::npos; });
}

} // namespace testing_support
