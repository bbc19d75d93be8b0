#pragma once
// A route through authored waypoints: a uniform Catmull-Rom curve, measured in metres by the straight
// distances between the waypoints. Cars measure their progress along one (the positioning path) and the
// computer drivers steer along others.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/race/ai/AIConfigs.h"

#include <memory>
#include <vector>

namespace Tarvik {

class Path : public Engine::Component {
    ENGINE_COMPONENT(Path)

public:
    struct WaypointData {
        Engine::Handle<Engine::GameObject> Point;  // its world position is the waypoint's
        float OvertakeZoneLeft = 0;                // m of room to the left of the route
        float OvertakeZoneRight = 0;
        float SpeedMultiplier = 0;  // on the drivers' target speed; 0..2
        float TurnPredictionPointMultiplier = 0;

        Engine::Vector3 position() const;       // the origin without an object
        Engine::Vector3 localPosition() const;  // relative to the object's parent

        template <class F>
        void Fields(F& f) {
            f("Point", Point);
            f("OvertakeZoneLeft", OvertakeZoneLeft);
            f("OvertakeZoneRight", OvertakeZoneRight);
            f("SpeedMultiplier", SpeedMultiplier);
            f("TurnPredictionPointMultiplier", TurnPredictionPointMultiplier);
        }
    };

    struct RoutePoint {
        Engine::Vector3 Position;
        Engine::Vector3 Direction;  // unit along the route; zero where it cannot be told
        float OvertakeZoneLeft = 0;
        float OvertakeZoneRight = 0;
        float SpeedMultiplier = 0;
        float TurnPredictionPointMultiplier = 0;
    };

    bool LoopedPath = true;
    std::shared_ptr<BaseAIConfigAsset> AIConfigAsset;  // for drivers without tuning of their own
    float MaxDistanceToCorrectDirection = 30;
    std::vector<WaypointData> Waypoints;
    bool UseOvertakes = false;

    // Cached once from the waypoints.
    int PointsCount = 0;
    std::vector<Engine::Vector3> Points;  // a looped path repeats the first at the end
    std::vector<float> Distances;         // along the route at each entry of Points

    float Length() const { return length_; }
    float LengthAllLaps() const { return lengthAllLaps_; }
    float SqrMaxDistanceToCorrectDirection() const { return sqrMaxDistanceToCorrectDirection_; }
    bool Inited() const { return inited_; }
    Engine::Handle<Engine::GameObject> GetLastPoint() const;

    // Caches the route the first time; later calls change nothing.
    void CheckEnterPlaymode();
    // The distance of the whole race: Length times the laps on a looped path, Length on an open one.
    // The race set-up calls it on the positioning path once the laps are known; until then it is Length.
    void SetLapsCount(int lapsCount);

    Engine::Vector3 GetRoutePosition(float dist);
    Engine::Vector3 GetRoutePosition(float dist, float& overtakeZoneLeft, float& overtakeZoneRight,
                                     float& speedMultiplier, float& turnPredictionPointMultiplier);
    RoutePoint GetRoutePoint(float dist);
    // The route point nearest to pos, sampled every checkDist metres from 0.
    RoutePoint GetNearesPoint(Engine::Vector3 pos, float checkDist);

    // Every path made so far (destroyed ones purged when the next is made) and the first of the scene.
    static std::vector<Engine::Handle<Path>>& AIPaths();
    static Path* FirstPath();

    template <class F>
    void Fields(F& f) {
        f("LoopedPath", LoopedPath);
        f("AIConfigAsset", AIConfigAsset);
        f("MaxDistanceToCorrectDirection", MaxDistanceToCorrectDirection);
        f("Waypoints", Waypoints);
        f("UseOvertakes", UseOvertakes);
    }

protected:
    void Awake() override;

private:
    void CachePositionsAndDistances();

    float length_ = 0;
    float lengthAllLaps_ = 0;
    float sqrMaxDistanceToCorrectDirection_ = 0;
    bool inited_ = false;
};

}  // namespace Tarvik
