/*
 * Turns a circuit's race data, model and plant files into scene objects when the component wakes.
 * Awake settles which files to use and calls Build, which parses the race data, loads the model,
 * then creates the model's objects, the layout and, if a file is named, the vegetation. The two
 * Parse methods check list sizes and numbers up front, because the building code indexes into
 * those lists without looking again. Errors travel back through the error string to Awake, which
 * logs them; a missing AI tuning or finish show is logged on the spot and the track is built
 * without it.
 */
#include "game/race/GeneratedTrack.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/render/Model.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "game/race/TrackConfig.h"
#include "game/race/TrackSurfaces.h"
#include "game/race/Vegetation.h"
#include "game/race/WorldLoading.h"
#include "game/race/ai/AIConfigs.h"
#include "game/race/ai/Path.h"

#include <cmath>

#include <fmt/format.h>

namespace Tarvik {

namespace {

// NaN and infinity both fail. An empty list passes, so callers test the size as well.
bool Finite(const std::vector<float>& values) {
    for (float v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

// Needs at least three elements and does not check for them; the Parse methods establish this for
// waypoints and grid places.
Engine::Vector3 ToVector(const std::vector<float>& v) {
    return {v[0], v[1], v[2]};
}

// Two waypoints are the least that give a direction, which PlaceFinishShow takes from a pair of
// neighbours. The name goes in front of the message, so it should already say which document and
// which route is meant.
bool CheckRoute(const GeneratedRaceData::Route& route, const std::string& name, std::string& error) {
    if (route.Waypoints.size() < 2) {
        error = fmt::format("{0} has {1} waypoints; it needs two or more", name, route.Waypoints.size());
        return false;
    }
    for (size_t i = 0; i < route.Waypoints.size(); ++i) {
        const auto& w = route.Waypoints[i];
        if (w.Position.size() != 3 || !Finite(w.Position)) {
            error = fmt::format("{0}: waypoint {1} has no position of three numbers", name, i);
            return false;
        }
    }
    return true;
}

// Creates one object for the route and one child per waypoint, in file order: waypoint 3 of
// "AiPath_0" becomes "AiPath_0_3". The parent should be inactive during the call, since the Path
// is added before its waypoints exist. Positions are set after parenting.
Path& MakePath(Engine::Transform& parent, const std::string& name, const GeneratedRaceData::Route& route) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.GetTransform().SetParent(&parent, false);
    auto& path = object.AddComponent<Path>();
    path.LoopedPath = route.LoopedPath;
    path.UseOvertakes = route.UseOvertakes;
    for (size_t i = 0; i < route.Waypoints.size(); ++i) {
        const auto& w = route.Waypoints[i];
        Engine::GameObject& point = Engine::GameObject::Create(fmt::format("{0}_{1}", name, i));
        point.GetTransform().SetParent(&object.GetTransform(), false);
        point.GetTransform().SetPosition(ToVector(w.Position));
        Path::WaypointData data;
        data.Point = &point;
        data.OvertakeZoneLeft = w.OvertakeZoneLeft;
        data.OvertakeZoneRight = w.OvertakeZoneRight;
        data.SpeedMultiplier = w.SpeedMultiplier;
        data.TurnPredictionPointMultiplier = w.TurnPredictionPointMultiplier;
        path.Waypoints.push_back(data);
    }
    return path;
}

}  // namespace

// Fills this object first and checks it afterwards, so after a false return it may hold part of
// the file's data and should not be built from. Checking stops at the first problem, and the
// indices in the messages count from zero.
bool GeneratedRaceData::Parse(const std::string& text, const std::string& documentName, std::string& error) {
    Engine::Json::ReadOptions options;
    options.documentName = documentName;
    const Engine::Json::ReadResult read = Engine::Json::Read(text, *this, options);
    if (!read) {
        error = read.FirstError();
        return false;
    }
    if (StartPositions.empty()) {
        error = documentName + ": no StartPositions";
        return false;
    }
    for (size_t i = 0; i < StartPositions.size(); ++i) {
        const Place& place = StartPositions[i];
        if (place.Position.size() != 3 || place.Rotation.size() != 4 || !Finite(place.Position) ||
            !Finite(place.Rotation)) {
            error = fmt::format(
                "{0}: StartPositions {1} needs a position of three and a rotation of four numbers",
                documentName, i);
            return false;
        }
    }
    if (!CheckRoute(PositioningPath, documentName + ": PositioningPath", error))
        return false;
    if (AiPaths.empty()) {
        error = documentName + ": no AiPaths";
        return false;
    }
    for (size_t i = 0; i < AiPaths.size(); ++i) {
        // The names nest: for a document "a.json", a bad fourth waypoint on the first path reads
        // "a.json: AiPaths 0: waypoint 3 has no position of three numbers".
        if (!CheckRoute(AiPaths[i], fmt::format("{0}: AiPaths {1}", documentName, i), error))
            return false;
    }
    return true;
}

// With a content root of "content", "tracks/a.glb" becomes "content/tracks/a.glb", while an
// absolute path comes back unchanged.
std::filesystem::path GeneratedTrack::FilePath(const std::string& file) {
    const std::filesystem::path path(file);
    return path.is_absolute() ? path : Engine::Assets::ContentRoot() / path;
}

// Expects data that has passed Parse. The grid and the paths go below this object in either case;
// only the owner of the TrackConfig differs. The result is also kept in Layout.
TrackConfig& GeneratedTrack::BuildLayout(const GeneratedRaceData& data) {
    // A layout of a track scene carries its own TrackConfig, with the grid and paths below it; a scene of
    // one generated circuit gets one made here.
    TrackConfig* declared = GetGameObject().GetComponent<TrackConfig>();
    Engine::Transform& root = GetTransform();
    Engine::GameObject& grid = Engine::GameObject::Create("StartPositions");
    grid.GetTransform().SetParent(&root, false);
    for (size_t i = 0; i < data.StartPositions.size(); ++i) {
        const auto& place = data.StartPositions[i];
        Engine::GameObject& start = Engine::GameObject::Create(fmt::format("StartPosition_{0}", i));
        start.SetTag("StartPosition");
        start.GetTransform().SetParent(&grid.GetTransform(), false);
        // The file's order is x, y, z, w. Normalizing matters because only a quaternion of unit
        // length is a pure rotation.
        const auto& q = place.Rotation;
        start.GetTransform().SetPositionAndRotation(ToVector(place.Position),
                                                    Engine::Quaternion(q[0], q[1], q[2], q[3]).Normalized());
    }

    // Built inactive, so that the paths cache their waypoints only once these are all in place.
    Engine::GameObject& layoutObject = Engine::GameObject::Create(declared ? "Paths" : "Layout");
    layoutObject.GetTransform().SetParent(&root, false);
    layoutObject.SetActive(false);
    TrackConfig& layout = declared ? *declared : layoutObject.AddComponent<TrackConfig>();
    // A declared TrackConfig keeps its own car and lap counts; this component's values go only to
    // one made here. SelectedMaxCars then overrides either: with MaxCars 4 and SelectedMaxCars 6
    // the layout gets 6, with SelectedMaxCars 0 it stays at 4.
    if (!declared) {
        layout.MaxCars = MaxCars;
        layout.LapCountDebug = LapCountDebug;
    }
    if (SelectedMaxCars > 0)
        layout.MaxCars = SelectedMaxCars;
    layout.PositioningPath = &MakePath(layoutObject.GetTransform(), "PositioningPath", data.PositioningPath);

    // One tuning asset is loaded for the current race type and shared by all the AI paths. If the
    // address is empty or the load fails it stays null, and the paths are built regardless.
    std::shared_ptr<BaseAIConfigAsset> tuning;
    const std::string& address = WorldLoading::RaceType() == RaceTag::drift ? DriftAIConfig : RaceAIConfig;
    if (!address.empty()) {
        std::string error;
        if (WorldLoading::RaceType() == RaceTag::drift)
            tuning = Engine::Assets::Load<DriftAIConfigAsset>(address, &error);
        else
            tuning = Engine::Assets::Load<RaceAIConfigAsset>(address, &error);
        if (!tuning)
            Engine::Log::Error("{0}", error);
    }
    for (size_t i = 0; i < data.AiPaths.size(); ++i) {
        Path& path = MakePath(layoutObject.GetTransform(), fmt::format("AiPath_{0}", i), data.AiPaths[i]);
        path.AIConfigAsset = tuning;
        layout.AiPaths.emplace_back(&path);
    }
    // Has to come after the last MakePath call, as activation is what wakes the paths with their
    // full waypoint lists.
    layoutObject.SetActive(true);
    Layout = &layout;
    PlaceFinishShow(data);
    return layout;
}

// Does nothing without a template address. A template that fails to load is only logged, since the
// track can be raced without the show.
void GeneratedTrack::PlaceFinishShow(const GeneratedRaceData& data) {
    const auto& points = data.PositioningPath.Waypoints;
    if (FinishShow.empty() || points.size() < 2)
        return;
    std::string error;
    const auto show = Engine::Assets::Load<Engine::ObjectTemplate>(FinishShow, &error);
    if (!show) {
        Engine::Log::Error("The finish show cannot be placed: {0}", error);
        return;
    }
    // A circuit finishes where its path starts, an open road where it ends.
    const bool looped = data.PositioningPath.LoopedPath;
    const Engine::Vector3 line = ToVector(looped ? points.front().Position : points.back().Position);
    // The neighbour is chosen so that the difference points the way the cars drive. A loop
    // starting (0,0,0), (0,0,10) gives +z from first to second; an open road ending (0,0,90),
    // (0,0,100) gives +z from the last but one to the last.
    const Engine::Vector3 other = ToVector(looped ? points[1].Position : points[points.size() - 2].Position);
    Engine::Vector3 ahead = looped ? other - line : line - other;
    // The slope is dropped so that the show stands upright on a hill.
    ahead.y = 0;
    // Two points within about a thousandth of a unit of each other on the ground plane give no
    // usable direction, and normalizing so short a vector would be meaningless.
    if (ahead.SqrMagnitude() < 1e-6f)
        return;
    ahead = ahead.Normalized();
    // Placed four units before the line, against the driving direction: with the line at z 100 and
    // cars driving along +z, the object stands at z 96 and looks towards +z.
    Engine::GameObject& object = Engine::Instantiate(show->Root(), &GetTransform());
    object.GetTransform().SetPositionAndRotation(
        line - ahead * 4.0f, Engine::Quaternion::LookRotation(ahead, Engine::Vector3::Up()));
}

// Everything that can fail on the race data or the model happens before the first object is
// created, so those failures leave the scene as it was. Keep new loading steps above the creation
// of the holder for the same reason.
bool GeneratedTrack::Build(std::string& error) {
    GeneratedRaceData data;
    const auto text = Engine::Files::ReadAll(FilePath(RaceDataFile), &error);
    if (!text) {
        error = fmt::format("{0}: cannot be read ({1})", RaceDataFile, error);
        return false;
    }
    if (!data.Parse(*text, RaceDataFile, error))
        return false;
    const auto model = Engine::Model::Load(FilePath(ModelFile), error);
    if (!model)
        return false;

    // Surfaces and wall colliders are given while the model is inactive, then it wakes with them.
    Engine::GameObject& holder = Engine::GameObject::Create("TrackModel");
    holder.GetTransform().SetParent(&GetTransform(), false);
    holder.SetActive(false);
    Engine::Instantiate(model->Root(), &holder.GetTransform());
    auto& surfaces = holder.AddComponent<TrackSurfaces>();
    surfaces.Colliders = {"Walls"};
    holder.SetActive(true);

    BuildLayout(data);
    // No vegetation file counts as success; the plant components then keep what the scene gave
    // them.
    return VegetationFile.empty() || PlantVegetation(error);
}

// Empty lists are accepted, as a circuit may have no plants. The outer index is the kind and the
// inner one the plant, so "tree 5 of kind 1" means Trees[1][5].
bool GeneratedVegetation::Parse(const std::string& text, const std::string& documentName,
                                std::string& error) {
    Engine::Json::ReadOptions options;
    options.documentName = documentName;
    const Engine::Json::ReadResult read = Engine::Json::Read(text, *this, options);
    if (!read) {
        error = read.FirstError();
        return false;
    }
    for (size_t k = 0; k < Trees.size(); ++k) {
        for (size_t i = 0; i < Trees[k].size(); ++i) {
            const Pose& pose = Trees[k][i];
            if (pose.Position.size() != 3 || !Finite(pose.Position) || !std::isfinite(pose.Rotation) ||
                !std::isfinite(pose.localScale)) {
                error = fmt::format("{0}: tree {1} of kind {2} needs a position of three numbers",
                                    documentName, i, k);
                return false;
            }
        }
    }
    for (size_t k = 0; k < Grass.size(); ++k) {
        for (size_t i = 0; i < Grass[k].size(); ++i) {
            if (Grass[k][i].size() != 3 || !Finite(Grass[k][i])) {
                error = fmt::format("{0}: grass {1} of kind {2} needs a position of three numbers",
                                    documentName, i, k);
                return false;
            }
        }
    }
    return true;
}

bool GeneratedTrack::PlantVegetation(std::string& error) {
    GeneratedVegetation plants;
    const auto text = Engine::Files::ReadAll(FilePath(VegetationFile), &error);
    if (!text) {
        error = fmt::format("{0}: cannot be read ({1})", VegetationFile, error);
        return false;
    }
    if (!plants.Parse(*text, VegetationFile, error))
        return false;
    auto point = [](const std::vector<float>& p) { return Engine::Vector3{p[0], p[1], p[2]}; };
    for (BatchingTrees* trees : GetGameObject().GetComponentsInChildren<BatchingTrees>(true)) {
        // Kinds are matched by index and only as far as both lists reach. With three kinds in the
        // scene and two in the file, the third keeps its own transforms. Each BatchingTrees found
        // receives the full set of poses.
        for (size_t k = 0; k < trees->ObjectsList.size() && k < plants.Trees.size(); ++k) {
            auto& kind = trees->ObjectsList[k];
            kind.Transforms.clear();
            for (const auto& pose : plants.Trees[k])
                kind.Transforms.push_back({point(pose.Position), pose.Rotation, pose.localScale});
            // Emptied together with the transforms, so that no matrices belonging to the former
            // poses are left beside the new ones.
            kind.Matrices.clear();
        }
    }
    for (BatchingGrass* grass : GetGameObject().GetComponentsInChildren<BatchingGrass>(true)) {
        for (size_t k = 0; k < grass->GrassList.size() && k < plants.Grass.size(); ++k) {
            auto& kind = grass->GrassList[k];
            kind.Positions.clear();
            for (const auto& p : plants.Grass[k])
                kind.Positions.push_back(point(p));
        }
        // An inactive or disabled component still receives its positions, but its buffers are not
        // updated here.
        if (grass->IsActiveAndEnabled())
            grass->UpdateBuffers();
    }
    return true;
}

void GeneratedTrack::Awake() {
    // The static selection applies only when both names are empty, so a track that names either
    // file never mixes its own with the selected ones. It has to be set before this component
    // wakes.
    if (ModelFile.empty() && RaceDataFile.empty()) {
        ModelFile = SelectedModelFile;
        RaceDataFile = SelectedRaceDataFile;
    }
    // Without files the layout is built by code.
    if (RaceDataFile.empty())
        return;
    std::string error;
    if (!Build(error))
        Engine::Log::Error("The track cannot be built: {0}", error);
}

}  // namespace Tarvik
