#pragma once

#include "platform/log/Log.h"

#include <filesystem>
#include <fstream>

namespace platform {

/// Writes every line to a log file (in the persistent data folder for the game). Each run has a
/// file of its own: the previous runs' move to "NAME.1", "NAME.2"..., and the last `KeptRuns` are kept.
class FileLogSink final : public LogSink {
public:
    static constexpr int KeptRuns = 5;

    explicit FileLogSink(const std::filesystem::path& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    bool IsOpen() const { return _file.is_open(); }
    void Write(LogLevel level, std::string_view text) override;

private:
    std::ofstream _file;
};

} // namespace platform
