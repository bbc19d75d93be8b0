#include "tools/trackgen/Track.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace TrackGen {

Track BuildTrack(const CentreLine& line, const TrackSettings& settings) {
    Track track;
    track.layout = BuildLayout(line, settings.layout);
    if (track.layout.samples.size() < 3)
        return track;
    track.paths = BuildRacePaths(track.layout, settings.paths);
    track.scene = BuildTrackModel(track.layout, track.paths, settings.dressing);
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
    const float steps = std::round(1.0f / unit);
    return std::round(v * steps) / steps;
}

Json Vec(Engine::Vector3 v) {
    return {Round(v.x, 0.001f), Round(v.y, 0.001f), Round(v.z, 0.001f)};
}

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
    Json j = {{"LoopedPath", path.looped}, {"Length", Round(path.Length(), 0.001f)}};
    if (driver)
        j["UseOvertakes"] = true;
    j["Waypoints"] = std::move(waypoints);
    return j;
}

}  // namespace

std::string RaceDataJson(const Track& track, const std::string& name) {
    Json grid = Json::array();
    for (const StartPlace& place : track.paths.grid) {
        const Engine::Quaternion& q = place.rotation;
        grid.push_back({{"Position", Vec(place.position)}, {"Rotation", {q.x, q.y, q.z, q.w}}});
    }
    Json j = {
        {"TrackDistance", Round(track.paths.trackDistance, 0.001f)},
        {"StartPositions", std::move(grid)},
        {"PositioningPath", PathJson(track.paths.positioning, false)},
        {"AiPaths", Json::array({PathJson(track.paths.driver, true)})},
        // Corner speed v = min(sqrt(Grip * 9.81 * radius), MaxSpeed), lowered backwards so that Braking
        // (m/s^2) reaches each next speed; SpeedMultiplier = v / MaxSpeed.
        {"CornerSpeeds",
         {{"Grip", track.paths.settings.grip},
          {"Braking", track.paths.settings.braking},
          {"MaxSpeed", track.paths.settings.maxSpeed}}},
        {"Minimap",
         {{"Picture", name + ".minimap.png"},
          {"Centre", {Round(track.minimap.centre.x, 0.01f), Round(track.minimap.centre.y, 0.01f)}},
          {"Size", Round(track.minimap.size, 0.01f)}}},
        {"RoutePicture", name + ".route.png"},
    };
    return j.dump(1) + "\n";
}

bool WriteTrack(const Track& track, const std::string& directory, const std::string& name,
                std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        error = fmt::format("{0}: cannot be made ({1})", directory, ec.message());
        return false;
    }
    const std::filesystem::path base = std::filesystem::path(directory) / name;
    if (!WriteGlb(track.scene, base.string() + ".glb", error) ||
        !WritePng(track.minimap.picture, base.string() + ".minimap.png", error) ||
        !WritePng(track.route, base.string() + ".route.png", error))
        return false;
    const std::string json = base.string() + ".json";
    const std::string temporary = json + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << RaceDataJson(track, name);
        out.flush();
        if (!out) {
            error = fmt::format("{0}: cannot be written", json);
            return false;
        }
    }
    std::filesystem::rename(temporary, json, ec);
    if (ec) {
        error = fmt::format("{0}: cannot be written ({1})", json, ec.message());
        return false;
    }
    return true;
}

}  // namespace TrackGen
