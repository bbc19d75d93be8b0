#pragma once
// The kinds of surface a wheel can stand on.

namespace Tarvik {

enum class GroundType : int {
    Default = 0,
    MainRoad = 1,
    Ground = 2,
    Sand = 3,
    Rock = 4,
    Dirt = 5,
    Dust = 6,
    RoadSide = 7,
};

}  // namespace Tarvik
