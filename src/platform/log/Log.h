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

/// The three levels of logging. Lines go to every added sink and to stderr: warnings, errors and
/// notices always (unless the console is silenced), plain messages only while the console is
/// verbose, so a program can keep its internal lines in its log file.
class Log {
public:
    static void Message(std::string_view text);
    /// A message the person at the console needs (a screenshot written, a save that failed); sinks
    /// see it as a message.
    static void Notice(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    static void SetConsoleEnabled(bool enabled);
    /// Whether the console shows plain messages too (it does until told otherwise).
    static void SetConsoleVerbose(bool verbose);

    static std::string_view LevelName(LogLevel level);
};

} // namespace platform
