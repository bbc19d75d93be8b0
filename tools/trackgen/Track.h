#pragma once
// From a centre line to a circuit on disk: "NAME.glb" (the model), "NAME.json" (grid, positioning path,
// computer drivers' path with corner speeds and overtake room, track distance, where the minimap lies),
// "NAME.minimap.png" and "NAME.route.png".

#include "tools/trackgen/CentreLine.h"
#include "tools/trackgen/RacePaths.h"
#include "tools/trackgen/TrackLayout.h"
#include "tools/trackgen/TrackModel.h"
#include "tools/trackgen/TrackPictures.h"

#include <functional>
#include <string>

namespace TrackGen {

struct TrackSettings {
    LayoutSettings layout;
    PathSettings paths;
    DressingSettings dressing;
};

// A layout file beside a centre line ("NAME.layout.json") says what the line alone cannot, all keys
// optional: "Looped" (true: a circuit; false: from the first point to the last), "Width" (m, the whole
// road), "Kind" ("race" or "drift"), "Dressing" ("circuit", "harbour", "forest", "desert" or "canyon"),
// "Road" ("asphalt", "dirt", "dust" or "salt": the surface, and the grip the corner speeds assume), "Seed",
// "RunUp" and "RunOut" (m, open roads), "Tunnels" ([[from, to], ...] m along the road) and "Lake" ([x, z,
// radius] m). False with `error` naming the file and what is wrong; an unknown key is an error.
bool ReadLayoutFile(const std::string& path, TrackSettings& settings, std::string& error);
bool ParseLayoutFile(const std::string& text, const std::string& name, TrackSettings& settings,
                     std::string& error);

struct Track {
    TrackLayout layout;
    RacePaths paths;
    TrackScene scene;
    Vegetation vegetation;
    MapPicture minimap;
    Picture route;
};

Track BuildTrack(const CentreLine& line, const TrackSettings& settings = {});

// The race data as JSON text; pictures are named after `name`.
std::string RaceDataJson(const Track& track, const std::string& name);

// Writes DIR/NAME.glb, DIR/NAME.json, DIR/NAME.vegetation.json (tree poses and grass positions per kind,
// {"Trees": [[{"Position", "Rotation", "localScale"}, ...] per kind], "Grass": [[[x, y, z], ...] per kind]})
// and the two pictures (making DIR); false with `error` naming what failed.
bool WriteTrack(const Track& track, const std::string& directory, const std::string& name,
                std::string& error);

// The plant kinds' models, "Conifer", "Broadleaf", "Grass" and "TallGrass" (.glb), and the blades'
// picture "GrassBlades.png", into DIR.
bool WriteVegetationKinds(const std::string& directory, std::string& error);

// Bakes every "SCENE/LAYOUT.csv" below `source` (with its layout file, when there is one) to
// "output/SCENE/LAYOUT.*", and the plant kinds to "output/Vegetation". Reports one line per layout through
// `report`; false with `error` at the first layout that fails.
bool BakeFolder(const std::string& source, const std::string& output, std::string& error,
                const std::function<void(const std::string&)>& report = {});

}  // namespace TrackGen
