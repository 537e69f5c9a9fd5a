#include "platform/log/FileLogSink.h"

namespace platform {

FileLogSink::FileLogSink(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    _file.open(path, std::ios::app);
    if (_file.is_open()) {
        Log::AddSink(this);
    } else {
        Log::Error("cannot open the log file " + path.string());
    }
}

FileLogSink::~FileLogSink() {
    if (_file.is_open()) {
        Log::RemoveSink(this);
    }
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
    _file << '[' << Log::LevelName(level) << "] " << text << '\n';
    _file.flush();
}

} // namespace platform
