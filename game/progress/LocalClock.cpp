/*
 * Supplies local time as ticks, from a replaceable source or the system clock, and turns ticks
 * into text. Both directions share the 1970 epoch offset.
 */
#include "game/progress/LocalClock.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>

namespace Tarvik {
namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// An empty function means that the system clock is used.
std::function<std::int64_t()>& Source() {
    static std::function<std::int64_t()> source;
    return source;
}

std::int64_t SystemTicks() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1'000'000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The zone offset is the one in force at that moment, daylight saving included. One second
    // after the epoch at UTC+1 adds 3601 seconds, or 36,010,000,000 ticks.
    return kUnixEpochTicks + (micros + static_cast<std::int64_t>(local.tm_gmtoff) * 1'000'000) * 10;
}

}  // namespace

std::int64_t LocalClock::NowTicks() {
    return Source() ? Source()() : SystemTicks();
}

std::string LocalClock::Text(std::int64_t ticks) {
    // The ticks already count local time, so they are read as if they were UTC.
    const std::int64_t offset = ticks - kUnixEpochTicks;
    std::int64_t seconds = offset / TicksPerSecond;
    // Division truncates towards zero, so times before 1970 are rounded down here: one tick before
    // the epoch becomes second -1, shown as 23:59:59.
    if (offset % TicksPerSecond < 0)
        --seconds;
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm civil{};
    gmtime_r(&time, &civil);
    return fmt::format("{0:04}-{1:02}-{2:02} {3:02}:{4:02}:{5:02}", civil.tm_year + 1900, civil.tm_mon + 1,
                       civil.tm_mday, civil.tm_hour, civil.tm_min, civil.tm_sec);
}

void LocalClock::Set(std::function<std::int64_t()> source) {
    Source() = std::move(source);
}

}  // namespace Tarvik
