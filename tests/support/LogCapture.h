#pragma once

#include "platform/log/Log.h"

#include <string>
#include <vector>

namespace testing_support {

/// Collects every logged line while it lives, and keeps the console quiet.
class LogCapture final : public platform::LogSink {
public:
    struct Line {
        platform::LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(platform::LogLevel level, std::string_view text) override;
    const std::vector<Line>& lines() const { return _lines; }
    /// Lines of that level containing the text.
    int Count(platform::LogLevel level, std::string_view text = {}) const;
    bool Contains(std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
};

} // namespace testing_support
