#pragma once
// A track scene made from a generated circuit: its model file (road, kerbs, barriers, terrain; nodes named
// "Surface_<kind>" and "Walls") and its race data file (grid, positioning path, drivers' paths with corner
// speeds). Built when the component wakes: the model with its surfaces and wall colliders, one
// "StartPosition" object per grid place in pole order, and the paths. On its own (a scene of one generated
// circuit, before the race-scene driver) it makes a layout holding the paths; on a layout object of a track
// scene, which the race set-up activates when that layout is raced, it fills the object's TrackConfig.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tarvik {

class TrackConfig;

// The race data file, as written by the track generator.
struct GeneratedRaceData {
    struct Waypoint {
        std::vector<float> Position;  // x, y, z
        float OvertakeZoneLeft = 0;
        float OvertakeZoneRight = 0;
        float SpeedMultiplier = 1;
        float TurnPredictionPointMultiplier = 1;
        float RadiusM = 0;
        float SpeedMS = 0;

        template <class F>
        void Fields(F& f) {
            f("Position", Position);
            f("OvertakeZoneLeft", OvertakeZoneLeft);
            f("OvertakeZoneRight", OvertakeZoneRight);
            f("SpeedMultiplier", SpeedMultiplier);
            f("TurnPredictionPointMultiplier", TurnPredictionPointMultiplier);
            f("RadiusM", RadiusM);
            f("SpeedMS", SpeedMS);
        }
    };
    struct Route {
        bool LoopedPath = true;
        float Length = 0;
        bool UseOvertakes = false;
        std::vector<Waypoint> Waypoints;

        template <class F>
        void Fields(F& f) {
            f("LoopedPath", LoopedPath);
            f("Length", Length);
            f("UseOvertakes", UseOvertakes);
            f("Waypoints", Waypoints);
        }
    };
    struct Place {
        std::vector<float> Position;  // x, y, z
        std::vector<float> Rotation;  // x, y, z, w

        template <class F>
        void Fields(F& f) {
            f("Position", Position);
            f("Rotation", Rotation);
        }
    };

    float TrackDistance = 0;
    std::vector<Place> StartPositions;  // pole first
    Route PositioningPath;
    std::vector<Route> AiPaths;

    // Reads and checks the file's text; false with `error` naming what is wrong.
    bool Parse(const std::string& text, const std::string& documentName, std::string& error);

    template <class F>
    void Fields(F& f) {
        f("TrackDistance", TrackDistance);
        f("StartPositions", StartPositions);
        f("PositioningPath", PositioningPath);
        f("AiPaths", AiPaths);
    }
};

// The plants of a circuit, as written by the track generator beside its model: per tree kind the poses,
// per grass kind the positions, in the kind order of the scene's BatchingTrees and BatchingGrass.
struct GeneratedVegetation {
    struct Pose {
        std::vector<float> Position;  // x, y, z
        float Rotation = 0;           // degrees about up
        float localScale = 1;

        template <class F>
        void Fields(F& f) {
            f("Position", Position);
            f("Rotation", Rotation);
            f("localScale", localScale);
        }
    };
    std::vector<std::vector<Pose>> Trees;
    std::vector<std::vector<std::vector<float>>> Grass;  // x, y, z each

    bool Parse(const std::string& text, const std::string& documentName, std::string& error);

    template <class F>
    void Fields(F& f) {
        f("Trees", Trees);
        f("Grass", Grass);
    }
};

class GeneratedTrack : public Engine::Component {
    ENGINE_COMPONENT(GeneratedTrack)

public:
    std::string ModelFile;      // the circuit's .glb, absolute or in the content folder
    std::string RaceDataFile;   // its .json, likewise
    std::string RaceAIConfig;   // address of the race drivers' tuning for the drivers' paths
    std::string DriftAIConfig;  // the same for drift races
    // The generator's plants, given to the BatchingTrees and BatchingGrass below this object; may be empty.
    std::string VegetationFile;
    std::int32_t MaxCars = 4;
    std::int32_t LapCountDebug = 2;
    // The address of the finish show's template (a trigger volume with its shells), placed by the built
    // track just before its finish line and facing the way the cars drive; empty: the layout places its own.
    std::string FinishShow;

    Engine::Handle<TrackConfig> Layout;  // once built

    // The circuit for a scene whose track names no files, chosen before the scene loads.
    static inline std::string SelectedModelFile;
    static inline std::string SelectedRaceDataFile;
    static inline std::int32_t SelectedMaxCars = 0;  // above 0: overrides MaxCars

    // Makes the track's objects in the active scene; false with `error`, leaving nothing half made.
    bool Build(std::string& error);
    // Only the layout, the grid and the paths from parsed race data (no model): into the TrackConfig of
    // this object when it has one, else into a new child.
    TrackConfig& BuildLayout(const GeneratedRaceData& data);
    // A file named relative to the content folder, or an absolute one.
    static std::filesystem::path FilePath(const std::string& file);
    // Reads VegetationFile into the plant components below this object; false with `error`.
    bool PlantVegetation(std::string& error);

    template <class F>
    void Fields(F& f) {
        f("ModelFile", ModelFile);
        f("RaceDataFile", RaceDataFile);
        f("RaceAIConfig", RaceAIConfig);
        f("DriftAIConfig", DriftAIConfig);
        f("VegetationFile", VegetationFile);
        f("MaxCars", MaxCars);
        f("LapCountDebug", LapCountDebug);
        f("FinishShow", FinishShow);
    }

protected:
    void Awake() override;

private:
    void PlaceFinishShow(const GeneratedRaceData& data);
};

}  // namespace Tarvik
