/*
 * Keeps one log file per run: the constructor shifts the earlier files up by one number, opens a
 * fresh one and joins the Log, and the destructor leaves the Log before the stream closes.
 */
#include "platform/log/FileLogSink.h"

namespace platform {

namespace {

std::filesystem::path Numbered(const std::filesystem::path& path, int run) {
    return run == 0 ? path : std::filesystem::path(path.string() + "." + std::to_string(run));
}

} // namespace

FileLogSink::FileLogSink(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // Each run starts a file of its own; the oldest of the kept runs goes.
    for (int run = KeptRuns - 1; run > 0; --run) {
        // Going from the highest number down, .3 replaces .4 before .2 takes its place; a missing
        // file merely sets error, which is ignored.
        std::filesystem::rename(Numbered(path, run - 1), Numbered(path, run), error);
    }
    _file.open(path, std::ios::trunc);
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
