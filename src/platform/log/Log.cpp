/*
 * Sends each logged line to stderr and to the added sinks, working from one shared state. The
 * level methods reach Emit, which first settles whether the console shows the line and then hands
 * it to the sinks in the order they were added. One mutex guards the sink list and both console
 * switches, so lines from several threads come out one at a time.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    bool console = true;
    bool verbose = true;
};

LogState& State() {
    // Built on first use, so static objects elsewhere can log from their constructors in whatever
    // order they run.
    static LogState state;
    return state;
}

void Emit(LogLevel level, std::string_view text, bool toConsole) {
    auto& state = State();
    // Held until the last sink returns, so a sink's Write must not log or add or remove sinks: the
    // thread would lock the same mutex twice.
    std::lock_guard lock(state.mutex);
    if (state.console && (toConsole || state.verbose)) {
        // A string_view need not end in a null, so each length goes along as the precision.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(Log::LevelName(level).size()),
                     Log::LevelName(level).data(), static_cast<int>(text.size()), text.data());
    }
    for (LogSink* sink : state.sinks) {
        sink->Write(level, text);
    }
}

} // namespace

void Log::Message(std::string_view text) {
    Write(LogLevel::Message, text);
}
void Log::Notice(std::string_view text) {
    Emit(LogLevel::Message, text, true);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    // With verbose off, a Warning passes true and still prints, while a Message passes false and
    // reaches the sinks only.
    Emit(level, text, level != LogLevel::Message);
}

void Log::AddSink(LogSink* sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Takes out every entry equal to the pointer. Emit holds the same lock, so it no longer uses
    // the sink once this returns.
    std::erase(state.sinks, sink);
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.console = enabled;
}

void Log::SetConsoleVerbose(bool verbose) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.verbose = verbose;
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Message:
        return "message";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "message";
}

} // namespace platform
