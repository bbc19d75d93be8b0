#pragma once
// The one log of the process: three levels, formatted messages, and sinks that tests and tools can attach.

#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    // An exception caught at a boundary (a routine, a completion): logged at error level with its message.
    static void Exception(const std::exception& error);

    // Positional formats as the messages are written: "Key[{0}] already exists".
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // Sinks receive every message after it is written to standard error (unless the console is muted).
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetConsoleLevel(LogLevel minimum);
    static void MuteConsole(bool muted);

    // Messages written at each level since the start of the process (the playtest reports errors).
    static std::int64_t Count(LogLevel level);
};

// Collects messages for its lifetime; the tests' way to assert what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(LogLevel level) const;
    int Count(LogLevel level, std::string_view text) const;  // messages at the level that contain the text
    bool Contains(std::string_view text) const;
    const std::vector<std::pair<LogLevel, std::string>>& Messages() const { return messages_; }
    void Clear() { messages_.clear(); }

private:
    int sink_ = 0;
    std::vector<std::pair<LogLevel, std::string>> messages_;
};

}  // namespace Engine
