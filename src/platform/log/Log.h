#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Message, Warning, Error };

/// Receives every logged line; the console, the log file and test captures are sinks.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

/// The three levels of logging. Lines go to stderr (unless silenced) and to every added sink.
class Log {
public:
    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    static void SetConsoleEnabled(bool enabled);

    static std::string_view LevelName(LogLevel level);
};

} // namespace platform
