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
    return track;
}

namespace {

// Centimetres and thousandths are plenty; shorter files read better.
double Round(float v, double unit) {
    return std::round(static_cast<double>(v) / unit) * unit;
}

nlohmann::json Vec(Engine::Vector3 v) {
    return {Round(v.x, 0.001), Round(v.y, 0.001), Round(v.z, 0.001)};
}

nlohmann::json PathJson(const RoutePath& path, bool driver) {
    nlohmann::json waypoints = nlohmann::json::array();
    for (const Waypoint& w : path.waypoints) {
        nlohmann::json j = {{"Position", Vec(w.position)}};
        if (driver) {
            j["OvertakeZoneLeft"] = Round(w.overtakeZoneLeft, 0.01);
            j["OvertakeZoneRight"] = Round(w.overtakeZoneRight, 0.01);
            j["SpeedMultiplier"] = Round(w.speedMultiplier, 0.0001);
            j["TurnPredictionPointMultiplier"] = Round(w.turnPredictionPointMultiplier, 0.01);
            j["RadiusM"] = Round(w.radius, 0.1);
            j["SpeedMS"] = Round(w.speed, 0.01);
        }
        waypoints.push_back(std::move(j));
    }
    nlohmann::json j = {{"LoopedPath", path.looped}, {"Length", Round(path.Length(), 0.001)}};
    if (driver)
        j["UseOvertakes"] = true;
    j["Waypoints"] = std::move(waypoints);
    return j;
}

}  // namespace

std::string RaceDataJson(const Track& track) {
    nlohmann::json grid = nlohmann::json::array();
    for (const StartPlace& place : track.paths.grid) {
        const Engine::Quaternion& q = place.rotation;
        grid.push_back(
            {{"Position", Vec(place.position)},
             {"Rotation", {Round(q.x, 1e-6), Round(q.y, 1e-6), Round(q.z, 1e-6), Round(q.w, 1e-6)}}});
    }
    nlohmann::json j = {
        {"TrackDistance", Round(track.paths.trackDistance, 0.001)},
        {"StartPositions", std::move(grid)},
        {"PositioningPath", PathJson(track.paths.positioning, false)},
        {"AiPaths", nlohmann::json::array({PathJson(track.paths.driver, true)})},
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
    if (!WriteGlb(track.scene, base.string() + ".glb", error))
        return false;
    const std::string json = base.string() + ".json";
    const std::string temporary = json + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << RaceDataJson(track);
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
