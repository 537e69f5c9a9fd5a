#pragma once

#include "platform/log/Log.h"

#include <filesystem>
#include <fstream>

namespace platform {

/// Appends every line to a log file (in the persistent data folder for the game).
class FileLogSink final : public LogSink {
public:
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
