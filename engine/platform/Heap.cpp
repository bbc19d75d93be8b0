#include "engine/platform/Heap.h"

#include <malloc.h>

namespace Engine {

void TuneHeapForSteadyFrames() {
    // Keep freed memory for reuse (up to 1 GB) instead of returning it mid-race, and serve blocks up to
    // 32 MB from the heap rather than from fresh mappings.
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}

}  // namespace Engine
