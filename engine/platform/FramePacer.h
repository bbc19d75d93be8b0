#pragma once
// Limits the frame rate on the wall clock (vertical sync is refused by virtual displays, and the game's
// frame-rate setting caps on its own) and measures each frame's real duration for Runtime::Frame.

#include <chrono>

namespace Engine {

class FramePacer {
public:
    // Frames per second; 0 or less: no cap.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // Sleeps until the frame's share of a second has passed since the last call, then returns the real time
    // since that call in seconds (0 on the first call). A frame that overran starts the next one at once.
    double WaitForNextFrame();

private:
    using Clock = std::chrono::steady_clock;
    int targetFrameRate_ = 0;
    bool started_ = false;
    Clock::time_point last_{};
    Clock::time_point deadline_{};
};

}  // namespace Engine
