#pragma once
// The local date and time as the progress stores it: 100-nanosecond ticks since 0001-01-01 00:00 on the
// local clock (not UTC), and as the text of the cloud copy's description. Replaceable, so that runs can be
// repeated with chosen times.

#include <cstdint>
#include <functional>
#include <string>

namespace Tarvik {

class LocalClock {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    static std::int64_t NowTicks();
    // "2024-12-29 07:43:00" for the given ticks.
    static std::string Text(std::int64_t ticks);

    // A source of ticks in place of the system clock; an empty one returns to the system clock.
    static void Set(std::function<std::int64_t()> source);
};

}  // namespace Tarvik
