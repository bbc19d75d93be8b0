/*
 * Splits a time in seconds into minutes, seconds and hundredths and turns each into a two-digit
 * text from a fixed table. Clock keeps every index within 0 to 99, and ClockText relies on that
 * when it reads the table unchecked. The texts are views into Digits, so nothing is allocated.
 */
#include "game/core/C.h"

#include <cmath>

namespace Tarvik {

namespace {

constexpr char Digits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::array<std::string_view, 100> MakeTimeIntTexts() {
    std::array<std::string_view, 100> texts{};
    for (int i = 0; i < 100; ++i)
        texts[static_cast<std::size_t>(i)] = std::string_view(Digits + 2 * i, 2);
    return texts;
}

constexpr float HeldClock = 100.0f * 60.0f;  // 100 minutes: the two-digit minutes run out

}  // namespace

const std::array<std::string_view, 100> C::TimeIntTexts = MakeTimeIntTexts();

C::ClockIndexes C::Clock(float seconds) {
    // NaN needs its own test: it fails both range comparisons and would reach the integer cast,
    // which is undefined for it.
    if (std::isnan(seconds) || seconds <= 0.0f)
        return {};
    if (seconds >= HeldClock)
        return {99, 59, 99};
    const int whole = static_cast<int>(seconds);
    const int minutes = whole / 60;
    const int wholeSeconds = whole - minutes * 60;
    // In single precision, as the clock has always been computed.
    const float fraction = (seconds - static_cast<float>(minutes * 60)) - static_cast<float>(wholeSeconds);
    // The cast cuts instead of rounding, so 59.999 reads 00 59 99 and never carries into the
    // seconds.
    int hundredths = static_cast<int>(fraction * 100.0f);
    if (hundredths > 99)
        hundredths = 99;
    return {minutes, wholeSeconds, hundredths};
}

C::ClockTexts C::ClockText(float seconds) {
    const ClockIndexes clock = Clock(seconds);
    return {TimeIntTexts[static_cast<std::size_t>(clock.Minutes)],
            TimeIntTexts[static_cast<std::size_t>(clock.Seconds)],
            TimeIntTexts[static_cast<std::size_t>(clock.Hundredths)]};
}

}  // namespace Tarvik
