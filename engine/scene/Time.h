#pragma once
// Clocks of the frame loop. The runtime advances them from an injected clock, so the unattended game runs on
// a stepped clock exactly like the windowed one runs on the wall clock.

#include <cstdint>

namespace Engine {

class Time {
public:
    static float DeltaTime();          // scaled seconds of this frame (the fixed step inside a physics step)
    static float UnscaledDeltaTime();  // real seconds of this frame
    static float FixedDeltaTime();     // 0.02 s
    static float FixedUnscaledDeltaTime();
    static float TimeSinceStart();      // scaled seconds since the process started ("time")
    static float UnscaledTime();        // real seconds since the process started, advanced per frame
    static float TimeSinceLevelLoad();  // scaled seconds since the active scene loaded
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);  // 0 stops physics steps and scaled waits; frames go on
    static std::int64_t FrameCount();
    static bool InFixedStep();

    static void SetFixedDeltaTime(float seconds);
    static constexpr float DefaultFixedDeltaTime = 0.02f;
};

}  // namespace Engine
