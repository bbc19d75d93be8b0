#pragma once
// The C library trims and maps memory on its own schedule, which makes some frames two to three times
// slower than the rest. Called once at start-up, before the first frame.

namespace Engine {

void TuneHeapForSteadyFrames();

}  // namespace Engine
