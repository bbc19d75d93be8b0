#pragma once
// What the computer drivers read of the running race: the layout's paths, the race's length and the
// players' progress. Every read is safe outside a race (no layout, no regime).

#include "engine/scene/Object.h"

#include <memory>
#include <vector>

namespace Tarvik {

class CarController;
class CarStatistics;
class Path;

namespace RaceView {

std::vector<Engine::Handle<Path>> AiPaths();
// The layout asks its drivers to start from their path's first point.
bool SkipSearchNearestPoint();
// The positioning path's length times the laps; 0 without a layout.
float RaceLength();
bool IsSplitScreen();
std::shared_ptr<CarStatistics> StatisticsOf(const CarController& car);

struct Progress {
    float Distance = 0;  // m along the positioning path, all laps
    float Percent = 0;   // of the whole race, 0..1
};
// None without a record or a positioning.
bool TryGetProgress(const CarStatistics* statistics, Progress& progress);
// The player the opponents measure their lead against: in split screen the one further behind.
const CarStatistics* ReferencePlayer();

}  // namespace RaceView

}  // namespace Tarvik
