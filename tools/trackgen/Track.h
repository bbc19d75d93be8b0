#pragma once
// From a centre line to a circuit on disk: "NAME.glb" (the model) and "NAME.json" (grid, positioning path,
// computer drivers' path with corner speeds and overtake room, track distance).

#include "tools/trackgen/CentreLine.h"
#include "tools/trackgen/RacePaths.h"
#include "tools/trackgen/TrackLayout.h"
#include "tools/trackgen/TrackModel.h"

#include <string>

namespace TrackGen {

struct TrackSettings {
    LayoutSettings layout;
    PathSettings paths;
    DressingSettings dressing;
};

struct Track {
    TrackLayout layout;
    RacePaths paths;
    TrackScene scene;
};

Track BuildTrack(const CentreLine& line, const TrackSettings& settings = {});

// The race data as JSON text.
std::string RaceDataJson(const Track& track);

// Writes DIR/NAME.glb and DIR/NAME.json (making DIR); false with `error` naming what failed.
bool WriteTrack(const Track& track, const std::string& directory, const std::string& name,
                std::string& error);

}  // namespace TrackGen
