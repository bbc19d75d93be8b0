#pragma once
// One car's recorded run: a sample every few physics steps of its pose, wheels, axle speeds, steering,
// engine speed and skid marks, and every hit it took. Saved in the binary object-graph form; reading takes
// only this fixed shape, by member name, and refuses anything else.

#include "game/core/ObjectGraph.h"
#include "game/core/SerializableVector.h"

#include <cstdint>
#include <vector>

namespace Tarvik {

struct PostionsList {
    std::vector<SerializableVector3> Postions;  // a wheel's visual object, relative to its parent
};

struct DamageRecordData {
    std::int32_t Tick = 0;              // the recorder's step count when the hit came
    SerializableVector3 DamagePoint;    // in the car's own frame
    SerializableVector3 DamageForce;    // a direction in the car's frame
    SerializableVector3 SurfaceNormal;  // a direction in the car's frame
    float MassFactor = 1;
    float DamageMultiplier = 0;  // always written as 0, never read
};

struct FXData {
    float EngineRPM = 0;
    bool FLWheelTrail = false;  // wheels 0 to 3 laying a skid mark
    bool FRWheelTrail = false;
    bool RLWheelTrail = false;
    bool RRWheelTrail = false;

    bool Trail(int wheel) const;
};

struct Replay {
    std::vector<float> TimesOfRecords;  // scaled seconds since the scene loaded
    std::vector<SerializableVector3> CarPositions;
    std::vector<SerializableQuaternion> CarRotations;
    std::vector<PostionsList> WheelsPositions;  // one per wheel, in the car's wheel order
    std::vector<float> FrontAxleRPM;            // wheel 0
    std::vector<float> RearAxleRPM;             // wheel 2
    std::vector<float> SteeringAngle;           // wheel 0, degrees
    std::vector<DamageRecordData> DamageRecords;
    std::vector<FXData> FXs;

    Replay() = default;
    // Empty lists for a car of that many wheels.
    explicit Replay(int wheels) : WheelsPositions(static_cast<std::size_t>(wheels < 0 ? 0 : wheels)) {}

    bool IsLoaded() const { return !TimesOfRecords.empty(); }
    int Samples() const { return static_cast<int>(TimesOfRecords.size()); }

    ObjectGraph::Object ToObjectGraph() const;
    // Throws std::runtime_error, naming the member, unless the graph holds a replay of two samples or more
    // with every per-sample list as long as the times, finite poses and times that never go back.
    static Replay FromObjectGraph(const ObjectGraph::Graph& graph);
};

}  // namespace Tarvik
