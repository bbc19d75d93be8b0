/*
 * Turns a surveyed centre line into the files a race loads: model, pictures, race data and plants.
 * BakeFolder collects the lines, reads each one's optional layout file into a fresh set of
 * settings, has BuildTrack compute everything in memory and passes the result to WriteTrack.
 * RaceDataJson and VegetationJson only format a finished Track, so they need BuildTrack to have
 * run to its end. Failures travel upwards as false plus a message in `error`, and the first one
 * stops the bake; files written before it stay on disk.
 */
#include "tools/trackgen/Track.h"
#include "tools/trackgen/TrackTiles.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace TrackGen {

// The order is fixed by what each step reads: the paths need the layout, and the model needs both.
// BuildTrackModel also fills `track.vegetation` through the pointer, so the plants come from the
// same pass as the scene.
Track BuildTrack(const CentreLine& line, const TrackSettings& settings) {
    Track track;
    track.layout = BuildLayout(line, settings.layout);
    // Fewer than three cross-sections make no road. The paths, scene and pictures then stay at
    // their defaults, and a caller has to test the sample count before using them, as BakeFolder
    // does.
    if (track.layout.samples.size() < 3)
        return track;
    track.paths = BuildRacePaths(track.layout, settings.paths);
    track.scene = BuildTrackModel(track.layout, track.paths, settings.dressing, &track.vegetation);
    track.minimap = DrawMinimap(track.layout);
    track.route = DrawRoute(track.layout);
    return track;
}

namespace {

// Keys in the order written, numbers as floats (printed as short as they read back).
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// Millimetres and thousandths are plenty; shorter files read better.
float Round(float v, float unit) {
    // The step count is rounded to a whole number because 1 / 0.001f need not be exactly 1000.
    // Dividing by that whole number then gives the float nearest the decimal wanted: 12.34567 with
    // unit 0.001 becomes 12346 / 1000 = 12.346, which prints without a tail of digits.
    const float steps = std::round(1.0f / unit);
    return std::round(v * steps) / steps;
}

// Three plain numbers make a JSON array; only a list of pairs that each start with a string would
// become an object.
Json Vec(Engine::Vector3 v) {
    return {Round(v.x, 0.001f), Round(v.y, 0.001f), Round(v.z, 0.001f)};
}

// Both kinds of path share this form. With `driver` false a waypoint carries its position alone,
// and the speed, overtaking and radius values are left out.
Json PathJson(const RoutePath& path, bool driver) {
    Json waypoints = Json::array();
    for (const Waypoint& w : path.waypoints) {
        Json j = {{"Position", Vec(w.position)}};
        if (driver) {
            j["OvertakeZoneLeft"] = Round(w.overtakeZoneLeft, 0.01f);
            j["OvertakeZoneRight"] = Round(w.overtakeZoneRight, 0.01f);
            j["SpeedMultiplier"] = Round(w.speedMultiplier, 0.0001f);
            j["TurnPredictionPointMultiplier"] = Round(w.turnPredictionPointMultiplier, 0.01f);
            j["RadiusM"] = Round(w.radius, 0.1f);
            j["SpeedMS"] = Round(w.speed, 0.01f);
        }
        waypoints.push_back(std::move(j));
    }
    // Length is taken from the unrounded waypoints, so it can differ slightly from a sum over the
    // positions as written.
    Json j = {{"LoopedPath", path.looped}, {"Length", Round(path.Length(), 0.001f)}};
    if (driver)
        j["UseOvertakes"] = true;
    // Added last because the ordered map writes keys in the order they were inserted: the short
    // header values come first, then the long list.
    j["Waypoints"] = std::move(waypoints);
    return j;
}

}  // namespace

// `name` goes into the picture entries as it is, so it has to be the bare file stem that
// WriteTrack puts in front of its suffixes, not a path.
std::string RaceDataJson(const Track& track, const std::string& name) {
    const PathSettings& s = track.paths.settings;
    // Chooses which three figures are reported under CornerSpeeds. They must match the ones the
    // paths were made with, which is why they come from the settings kept in `track.paths` and not
    // from the caller.
    const bool drift = s.kind == LayoutKind::drift;
    Json grid = Json::array();
    for (const StartPlace& place : track.paths.grid) {
        const Engine::Quaternion& q = place.rotation;
        // The rotation is written x, y, z, w and, unlike the positions, not rounded.
        grid.push_back({{"Position", Vec(place.position)}, {"Rotation", {q.x, q.y, q.z, q.w}}});
    }
    // Each inner pair starting with a string becomes one member of the object. AiPaths is wrapped
    // in Json::array explicitly, so that it stays a list even though it holds a single path.
    Json j = {
        {"TrackDistance", Round(track.paths.trackDistance, 0.001f)},
        {"Looped", track.layout.looped},
        {"Kind", drift ? "drift" : "race"},
        {"StartPositions", std::move(grid)},
        {"PositioningPath", PathJson(track.paths.positioning, false)},
        {"AiPaths", Json::array({PathJson(track.paths.driver, true)})},
        // Corner speed v = min(sqrt(Grip * 9.81 * radius), MaxSpeed), lowered backwards so that Braking
        // (m/s^2) reaches each next speed; SpeedMultiplier = v / MaxSpeed (on a race layout lower in
        // braking zones, where the drivers lag behind their targets).
        {"CornerSpeeds",
         drift ? Json{{"Grip", s.driftGrip}, {"Braking", s.driftBraking}, {"MaxSpeed", s.driftSpeed}}
               : Json{{"Grip", s.grip}, {"Braking", s.braking}, {"MaxSpeed", s.maxSpeed}}},
        {"Minimap",
         {{"Picture", name + ".minimap.png"},
          {"Centre", {Round(track.minimap.centre.x, 0.01f), Round(track.minimap.centre.y, 0.01f)}},
          {"Size", Round(track.minimap.size, 0.01f)}}},
        {"RoutePicture", name + ".route.png"},
    };
    return j.dump(1) + "\n";
}

// Values go straight into `settings` as the keys are read, and keys that are absent leave what was
// there. After a failure the settings may therefore be partly changed and should be dropped.
bool ParseLayoutFile(const std::string& text, const std::string& name, TrackSettings& settings,
                     std::string& error) {
    // With exceptions switched off, a syntax error comes back as a discarded value, so broken text
    // and a valid text that is not an object end in the same message.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = fmt::format("{0}: not a JSON object", name);
        return false;
    }
    // Returns false in every case, so that a caller can set the message and leave in one
    // statement.
    auto fail = [&](const std::string& key, const std::string& what) {
        error = fmt::format("{0}: {1}: {2}", name, key, what);
        return false;
    };
    // The limits are inclusive and compared as double, before the value is narrowed to float;
    // `out` is untouched when the check fails.
    auto number = [&](const nlohmann::json& v, const std::string& key, float low, float high, float& out) {
        if (!v.is_number() || v.get<double>() < low || v.get<double>() > high)
            return fail(key, fmt::format("must be a number from {0} to {1}", low, high));
        out = v.get<float>();
        return true;
    };
    for (const auto& [key, v] : j.items()) {
        if (key == "Looped") {
            if (!v.is_boolean())
                return fail(key, "must be true or false");
            settings.layout.looped = v.get<bool>();
        } else if (key == "Width") {
            if (!number(v, key, 6, 40, settings.layout.width))
                return false;
        } else if (key == "RunUp") {
            if (!number(v, key, 60, 400, settings.layout.runUp))
                return false;
        } else if (key == "RunOut") {
            if (!number(v, key, 60, 400, settings.layout.runOut))
                return false;
        } else if (key == "Seed") {
            // The parser stores a whole number without a minus sign as unsigned, so -1, 2.5 and
            // also 2.0 are refused here.
            if (!v.is_number_unsigned())
                return fail(key, "must be a whole number of 0 or more");
            settings.dressing.seed = v.get<std::uint32_t>();
        } else if (key == "Kind") {
            if (v == "race")
                settings.paths.kind = LayoutKind::race;
            else if (v == "drift")
                settings.paths.kind = LayoutKind::drift;
            else
                return fail(key, "must be \"race\" or \"drift\"");
        } else if (key == "Dressing") {
            if (v == "circuit")
                settings.dressing.style = DressingStyle::circuit;
            else if (v == "harbour")
                settings.dressing.style = DressingStyle::harbour;
            else if (v == "forest")
                settings.dressing.style = DressingStyle::forest;
            else if (v == "desert")
                settings.dressing.style = DressingStyle::desert;
            else if (v == "canyon")
                settings.dressing.style = DressingStyle::canyon;
            else
                return fail(key, "must be \"circuit\", \"harbour\", \"forest\", \"desert\" or \"canyon\"");
        } else if (key == "Road") {
            if (v == "asphalt")
                settings.dressing.road = RoadSurface::asphalt;
            else if (v == "dirt")
                settings.dressing.road = RoadSurface::dirt;
            else if (v == "dust")
                settings.dressing.road = RoadSurface::dust;
            else if (v == "salt")
                settings.dressing.road = RoadSurface::salt;
            else
                return fail(key, "must be \"asphalt\", \"dirt\", \"dust\" or \"salt\"");
            // The surface also decides the grip of the race paths, so Road changes two groups of
            // settings. Without this key the grip stays at the default in PathSettings.
            settings.paths.grip = RoadGrip(settings.dressing.road);
        } else if (key == "Tunnels") {
            // [[from, to], ...] in m along the road from the start line.
            if (!v.is_array())
                return fail(key, "must be a list of [from, to] pairs in metres");
            // The list given replaces any tunnels already in the settings instead of adding to
            // them.
            settings.dressing.tunnels.clear();
            for (const auto& pair : v) {
                // The size and type checks come first because the reads after them rely on both.
                // With from = 100, a to of 120 passes and 119 is refused. Neither the order of the
                // tunnels nor the road's length is checked here.
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number() ||
                    pair[0].get<double>() < 0 || pair[1].get<double>() < pair[0].get<double>() + 20)
                    return fail(key, "each tunnel must be [from, to] with to at least 20 m past from");
                settings.dressing.tunnels.push_back({pair[0].get<float>(), pair[1].get<float>()});
            }
        } else if (key == "Lake") {
            // [x, z, radius] in m.
            if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
                !v[2].is_number() || v[2].get<double>() < 20 || v[2].get<double>() > 2000)
                return fail(key, "must be [x, z, radius] in metres with a radius from 20 to 2000");
            settings.dressing.lakeX = v[0].get<float>();
            settings.dressing.lakeZ = v[1].get<float>();
            settings.dressing.lakeRadius = v[2].get<float>();
        } else {
            // Refusing unknown keys makes a misspelt one stop the bake instead of silently leaving
            // a default in place.
            return fail(
                key, "unknown key (Looped, Width, Kind, Dressing, Road, Seed, RunUp, RunOut, Tunnels, Lake)");
        }
    }
    return true;
}

// A kind is known only by its place in the outer list, so a kind without plants still writes an
// empty list; leaving it out would shift the kinds after it.
std::string VegetationJson(const Vegetation& plants) {
    Json trees = Json::array();
    for (const auto& kind : plants.trees) {
        Json list = Json::array();
        for (const TreePose& t : kind)
            list.push_back({{"Position", Vec(t.position)},
                            {"Rotation", Round(t.rotation, 0.1f)},
                            {"localScale", Round(t.scale, 0.001f)}});
        trees.push_back(std::move(list));
    }
    Json grass = Json::array();
    // The order matters to whoever reads the file: index 0 is grass, index 1 tall grass.
    for (const auto* kind : {&plants.grass, &plants.tallGrass}) {
        Json list = Json::array();
        for (const Engine::Vector3 p : *kind)
            list.push_back({Round(p.x, 0.01f), Round(p.y, 0.01f), Round(p.z, 0.01f)});
        grass.push_back(std::move(list));
    }
    Json root = Json::object();
    root["Trees"] = std::move(trees);
    root["Grass"] = std::move(grass);
    // Written without indentation, unlike the race data, because it is long lists of numbers.
    return root.dump();
}

bool WriteVegetationKinds(const std::string& directory, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        error = fmt::format("{0}: cannot be made ({1})", directory, ec.message());
        return false;
    }
    const std::filesystem::path base(directory);
    // The text beside each kind becomes its file name, so changing one renames the model on disk.
    const std::pair<VegetationKind, const char*> kinds[] = {{VegetationKind::Conifer, "Conifer"},
                                                            {VegetationKind::Broadleaf, "Broadleaf"},
                                                            {VegetationKind::Grass, "Grass"},
                                                            {VegetationKind::TallGrass, "TallGrass"},
                                                            {VegetationKind::Pine, "Pine"},
                                                            {VegetationKind::Birch, "Birch"},
                                                            {VegetationKind::Boulder, "Boulder"},
                                                            {VegetationKind::Cactus, "Cactus"},
                                                            {VegetationKind::TwinCactus, "TwinCactus"}};
    for (const auto& [kind, name] : kinds) {
        if (!WriteGlb(VegetationModel(kind), (base / (std::string(name) + ".glb")).string(), error))
            return false;
    }
    return WritePng(GrassBladesPicture(), (base / "GrassBlades.png").string(), error);
}

bool ReadLayoutFile(const std::string& path, TrackSettings& settings, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = fmt::format("{0}: cannot be read", path);
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The path doubles as the name in messages, so a parse error points at the file.
    return ParseLayoutFile(text.str(), path, settings, error);
}

bool BakeFolder(const std::string& source, const std::string& output, std::string& error,
                const std::function<void(const std::string&)>& report) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error code overload keeps a missing folder from throwing and lets it be reported like
    // other failures.
    if (!fs::is_directory(source, ec)) {
        error = fmt::format("{0}: no such folder", source);
        return false;
    }
    // Sorted, so that the output and its report do not depend on the order the folder lists.
    std::vector<fs::path> lines;
    for (const auto& scene : fs::directory_iterator(source)) {
        if (!scene.is_directory())
            continue;
        // Looks exactly one level down: a .csv directly in `source` or deeper than a scene folder
        // is not found. The extension is compared with case, so ".CSV" is passed over on each
        // platform.
        for (const auto& entry : fs::directory_iterator(scene.path())) {
            if (entry.path().extension() == ".csv")
                lines.push_back(entry.path());
        }
    }
    std::sort(lines.begin(), lines.end());
    if (!WriteVegetationKinds((fs::path(output) / "Vegetation").string(), error))
        return false;
    for (const fs::path& csv : lines) {
        const auto line = ReadCentreLine(csv.string(), error);
        if (!line)
            return false;
        // Declared inside the loop so that each layout starts from the defaults; otherwise one
        // layout's width or tunnels would carry over to the next.
        TrackSettings settings;
        fs::path layoutFile = csv;
        // Swaps the whole ".csv" ending: "yard/long.csv" looks for "yard/long.layout.json".
        layoutFile.replace_extension(".layout.json");
        if (fs::exists(layoutFile) && !ReadLayoutFile(layoutFile.string(), settings, error))
            return false;
        const Track track = BuildTrack(*line, settings);
        // The same limit at which BuildTrack stops early, so an unfinished track never reaches
        // WriteTrack.
        if (track.layout.samples.size() < 3) {
            error = fmt::format("{0}: the points do not make a road", csv.string());
            return false;
        }
        const std::string scene = csv.parent_path().filename().string();
        const std::string name = csv.stem().string();
        if (!WriteTrack(track, (fs::path(output) / scene).string(), name, error))
            return false;
        // An empty std::function throws when called, and the parameter is empty by default.
        if (report) {
            for (const std::string& warning : track.layout.warnings)
                report(fmt::format("{0}: {1}", csv.string(), warning));
            report(fmt::format(
                "{0}/{1}: {2:.0f} m {3}, {4} triangles", scene, name, track.paths.trackDistance,
                track.layout.looped ? "round" : "from start to finish", track.scene.TriangleCount()));
        }
    }
    return true;
}

bool WriteTrack(const Track& track, const std::string& directory, const std::string& name,
                std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        error = fmt::format("{0}: cannot be made ({1})", directory, ec.message());
        return false;
    }
    // Suffixes are appended to the string, not set with replace_extension, so a dot inside the
    // name survives: "a.b" gives "a.b.glb".
    const std::filesystem::path base = std::filesystem::path(directory) / name;
    if (!WriteGlb(TiledForDrawing(track.scene), base.string() + ".glb", error) ||
        !WritePng(track.minimap.picture, base.string() + ".minimap.png", error) ||
        !WritePng(track.route, base.string() + ".route.png", error))
        return false;
    // The text goes to a temporary file that is then renamed over the target, so a failed write
    // leaves the previous file as it was.
    const auto write = [&](const std::string& file, const std::string& text) {
        const std::string temporary = file + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << text;
            // Flushing before the test brings out errors such as a full disk that buffered output
            // would not show yet. The enclosing block closes the stream before the rename, since
            // Windows may refuse to rename an open file.
            out.flush();
            if (!out) {
                error = fmt::format("{0}: cannot be written", file);
                return false;
            }
        }
        std::filesystem::rename(temporary, file, ec);
        if (ec) {
            error = fmt::format("{0}: cannot be written ({1})", file, ec.message());
            return false;
        }
        return true;
    };
    // The JSON files come after the model and pictures, and the plants only after the race data
    // succeeded.
    return write(base.string() + ".json", RaceDataJson(track, name)) &&
           write(base.string() + ".vegetation.json", VegetationJson(track.vegetation));
}

}  // namespace TrackGen
