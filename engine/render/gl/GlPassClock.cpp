/*
 * Adds up the time of each pass over all frames and logs the means. Begin sets the starting mark,
 * each Mark charges the time since the previous one to its pass and moves the mark on, and End
 * counts the frame that Report divides by.
 */
#include "engine/render/gl/GlPassClock.h"

#include "engine/platform/Log.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

namespace Engine::Detail {

namespace {

// In the order of the Pass enum, whose values index both this and seconds_.
constexpr std::array<const char*, static_cast<size_t>(Pass::Count)> kNames = {
    "setup",     "shadows",        "opaque", "sky",     "see-through",
    "finishing", "screen effects", "bloom",  "overlay", "present"};

}  // namespace

GlPassClock::GlPassClock() {
    const char* value = std::getenv("VELMORA_PASS_TIMES");
    // Unset, empty and "0" all mean off.
    on_ = value != nullptr && *value != '\0' && std::string(value) != "0";
}

void GlPassClock::Begin() {
    if (!on_)
        return;
    // Work queued earlier is finished first, so it is not charged to the first pass.
    glFinish();
    last_ = Clock::now();
}

void GlPassClock::Mark(Pass pass) {
    if (!on_)
        return;
    glFinish();
    const Clock::time_point now = Clock::now();
    seconds_[static_cast<size_t>(pass)] += std::chrono::duration<double>(now - last_).count();
    last_ = now;
}

void GlPassClock::End() {
    if (on_)
        ++frames_;
}

void GlPassClock::Report() const {
    if (!on_ || frames_ == 0)
        return;
    std::string line;
    double total = 0;
    for (double s : seconds_)
        total += s;
    for (size_t i = 0; i < seconds_.size(); ++i) {
        if (seconds_[i] <= 0)
            continue;
        // 0.5 s over 100 frames prints as 5.00.
        line += fmt::format("{0}{1} {2:.2f}", line.empty() ? "" : ", ", kNames[i],
                            seconds_[i] * 1000.0 / static_cast<double>(frames_));
    }
    Log::Info("Graphics: ms per frame by pass over {0} frames ({1:.2f} in all): {2}", frames_,
              total * 1000.0 / static_cast<double>(frames_), line);
}

}  // namespace Engine::Detail
