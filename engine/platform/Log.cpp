/*
 * Keeps one process-wide set of sinks, counters and console settings behind a mutex and passes
 * each message through it. A write counts the message, prints it if the console settings let it
 * through, copies the sinks and calls the copies with the mutex released. A capture uses the same
 * path: it registers a sink that appends to its own list and removes that sink when destroyed.
 */
#include "engine/platform/Log.h"

#include <array>
#include <cstdio>
#include <mutex>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSink = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool muted = false;
    // Indexed by the numeric value of LogLevel, so the size has to match the number of levels.
    std::array<std::int64_t, 3> counts{};
};

// Function-local so that logging from any static initialiser finds the state ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Counted before the console check, so muted or filtered messages count too.
        s.counts[static_cast<size_t>(level)]++;
        if (!s.muted && level >= s.consoleLevel) {
            // A string_view need not end in a null character, so the precision bounds what is
            // printed.
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                         message.data());
        }
        // A sink that another thread removes after this copy can still receive this message.
        sinks.reserve(s.sinks.size());
        for (const auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
    }
    // Sinks run outside the lock, so a sink may log or remove itself.
    for (const auto& sink : sinks)
        sink(level, message);
}

void Log::Exception(const std::exception& error) {
    Write(LogLevel::Error, fmt::format("Exception: {}", error.what()));
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids are not reused, so a stale id cannot remove a later sink.
    int id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleLevel(LogLevel minimum) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = minimum;
}

void Log::MuteConsole(bool muted) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.muted = muted;
}

std::int64_t Log::Count(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.counts[static_cast<size_t>(level)];
}

LogCapture::LogCapture() {
    sink_ =
        Log::AddSink([this](LogLevel level, std::string_view text) { messages_.emplace_back(level, text); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& m : messages_)
        n += m.first == level ? 1 : 0;
    return n;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const auto& m : messages_)
        n += (m.first == level && m.second.find(text) != std::string::npos) ? 1 : 0;
    return n;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& m : messages_) {
        if (m.second.find(text) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace Engine
