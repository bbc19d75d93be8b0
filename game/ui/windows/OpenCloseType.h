#pragma once

#include <cstdint>

namespace Tarvik {

// The direction of a window transition.
enum class OpenCloseType : std::int32_t {
    None = 0,      // forced closes and the final close of an animated window
    Increase = 1,  // going deeper: opening on top, or the previous top closing under a new one
    Decrease = 2,  // going back: the top closes, the window below reopens
};

}  // namespace Tarvik
