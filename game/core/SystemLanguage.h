#pragma once
// Languages the system can report as its own; content stores the integer values, so they never change.

#include <cstdint>

namespace Tarvik {

enum class SystemLanguage : std::int32_t {
    Unknown = 0,
    English = 1,
    German = 2,
    Russian = 3,
};

}  // namespace Tarvik
