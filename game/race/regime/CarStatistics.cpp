/*
 * Keeps a car's race and lap times, drives its positioning once per step and supplies the
 * comparison that orders the standings. The record owns the positioning and listens to its lap
 * event, so a single progress update can close a lap from within. Once the positioning is
 * finished, stepping stops and the time stays as it was.
 */
#include "game/race/regime/CarStatistics.h"
#include "game/race/regime/DriftStatistics.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/race/GameController.h"
#include "game/race/ai/BaseAIControl.h"
#include "game/race/positioning/CarPositioning.h"
#include "game/vehicle/CarController.h"

namespace Tarvik {

CarStatistics::CarStatistics(CarController& car, std::string name) : Name(std::move(name)), Car(&car) {
    IsAI = car.GetGameObject().GetComponent<BaseAIControl>() != nullptr;
    // Created before the subscription, which needs it. The callback may hold `this` because the
    // positioning, and its event with it, belongs to this record.
    CarPosition = std::make_unique<CarPositioning>(car, *this);
    CarPosition->OnFinishLapAction.Add([this](int lap) { OnFinishLap(lap); });
}

// Defined where CarPositioning is a complete type, which deleting it through the unique_ptr
// requires.
CarStatistics::~CarStatistics() = default;

bool CarStatistics::IsWrongDirection() const {
    return CarPosition && CarPosition->IsWrongDirection;
}

GameController* CarStatistics::GameController() {
    return GameController::Instance();
}

bool CarStatistics::IsFinished() const {
    return CarPosition && CarPosition->IsFinished;
}

float CarStatistics::FixedStep() const {
    return Engine::Time::FixedDeltaTime();
}

// A negative result places this record first. Two finished race cars compare by time, 92.4 s
// before 95.1 s, and a finished one precedes an unfinished one; drift records skip this and go by
// OrderValue alone.
int CarStatistics::CompareTo(const CarStatistics& other) const {
    const bool drift = dynamic_cast<const DriftStatistics*>(this) != nullptr;
    if (!drift) {
        const bool finished = IsFinished();
        const bool otherFinished = other.IsFinished();
        if (finished && otherFinished) {
            if (CurrentTime != other.CurrentTime)
                return CurrentTime < other.CurrentTime ? -1 : 1;
            return 0;
        }
        if (finished != otherFinished)
            return finished ? -1 : 1;
    }
    const float mine = OrderValue();
    const float theirs = other.OrderValue();
    if (mine == theirs)
        return 0;
    return mine > theirs ? -1 : 1;
}

float CarStatistics::OrderValue() const {
    if (!CarPosition)
        return 0;
    // Before any progress the value is a negative distance, so a car 5 m from its point (-5) ranks
    // ahead of one at 20 m (-20), and any car with progress outranks both.
    return CarPosition->ProgressDistance > 0 ? CarPosition->ProgressDistance : CarPosition->DistanceToStart();
}

void CarStatistics::UpdateStatistics() {
    if (!CarPosition || CarPosition->IsFinished)
        return;
    if (const auto* game = GameController(); game && game->RaceIsStarted) {
        // The clocks move before the progress update, because that update may complete the lap and
        // read the lap time; the last step would otherwise fall into the next lap.
        CurrentTime = game->RaceTime;
        CurrentLapTime += FixedStep();
    }
    CarPosition->UpdateProgress();
}

void CarStatistics::ForceEndGame() {
    if (!CarPosition)
        return;
    CarPosition->IsFinished = true;
    // Adds the share still to drive, applied to the time so far: 100 s at 0.75 of the race becomes
    // 125 s. The flag is set directly, so no finish event is raised.
    CurrentTime = CurrentTime + CurrentTime * (1 - CarPosition->ProgressPercent);
}

void CarStatistics::OnFinishLap(int) {
    // Zero stands for no lap yet, so the first lap is taken as it is; laps of 62, 60 and 61 s
    // leave 60.
    if (Engine::Mathf::Approximately(BestLapTime, 0) || CurrentLapTime < BestLapTime)
        BestLapTime = CurrentLapTime;
    CurrentLapTime = 0;
}

}  // namespace Tarvik
