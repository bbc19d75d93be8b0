#pragma once
// Where a drawn frame's time goes, pass by pass: with VELMORA_PASS_TIMES set, the renderer waits for the
// device to finish at the end of every pass and adds the time since the last mark to that pass; the mean
// per frame of every pass is logged when drawing stops. Without it every call returns at once. Waiting at
// each pass serialises the device's work with ours, so a frame measured this way costs somewhat more than
// one drawn normally; the shares are what it is for.

#include <array>
#include <chrono>
#include <cstdint>

namespace Engine::Detail {

enum class Pass : int {
    Setup,       // clearing, targets, sorting the visible parts
    Shadows,     // the sun's cascades
    Opaque,      // opaque parts and queued instances
    Sky,         // the sky and the queued draws after it
    SeeThrough,  // see-through parts
    Finishing,   // resolving samples, smoothing edges
    ScreenEffects,
    Bloom,
    Overlay,
    Present,
    Count
};

class GlPassClock {
public:
    GlPassClock();
    bool On() const { return on_; }
    // The start of a frame's drawing.
    void Begin();
    // Waits for the device and adds the time since the last mark to `pass`.
    void Mark(Pass pass);
    // The end of a frame.
    void End();
    // Logs the mean milliseconds per frame of each pass; nothing when off or nothing was drawn.
    void Report() const;

private:
    using Clock = std::chrono::steady_clock;
    bool on_ = false;
    Clock::time_point last_{};
    std::array<double, static_cast<size_t>(Pass::Count)> seconds_{};
    std::int64_t frames_ = 0;
};

}  // namespace Engine::Detail
