#pragma once
// From a centre line to a circuit on disk: "NAME.glb" (the model), "NAME.json" (grid, positioning path,
// computer drivers' path with corner speeds and overtake room, track distance, where the minimap lies),
// "NAME.minimap.png" and "NAME.route.png".

#include "tools/trackgen/CentreLine.h"
#include "tools/trackgen/RacePaths.h"
#include "tools/trackgen/TrackLayout.h"
#include "tools/trackgen/TrackModel.h"
#include "tools/trackgen/TrackPictures.h"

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
    MapPicture minimap;
    Picture route;
};

Track BuildTrack(const CentreLine& line, const TrackSettings& settings = {});

// The race data as JSON text; pictures are named after `name`.
std::string RaceDataJson(const Track& track, const std::string& name);

// Writes DIR/NAME.glb, DIR/NAME.json and the two pictures (making DIR); false with `error` naming what
// failed.
bool WriteTrack(const Track& track, const std::string& directory, const std::string& name,
                std::string& error);

}  // namespace TrackGen
