/*
 * Paces frames against a running deadline instead of the moment of each call, so a sleep that ends
 * late shortens the next wait and the average rate holds.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

namespace Engine {

double FramePacer::WaitForNextFrame() {
    Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        deadline_ = now;
        return 0;
    }
    if (targetFrameRate_ > 0) {
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / targetFrameRate_));
        deadline_ += period;
        if (deadline_ < now) {
            deadline_ = now;  // overran: no catching up with a burst of short frames
        } else {
            std::this_thread::sleep_until(deadline_);
            // Read again after the sleep, so the returned duration includes it.
            now = Clock::now();
        }
    } else {
        deadline_ = now;
    }
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

}  // namespace Engine
