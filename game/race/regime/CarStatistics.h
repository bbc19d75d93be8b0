#pragma once
// What the race keeps about one racer: its name, race clock, lap times and track positioning. The regime
// makes one per car, steps it every physics step of the race and sorts the records into the standings.

#include "engine/scene/Object.h"

#include <memory>
#include <string>

namespace Tarvik {

class CarController;
class CarPositioning;
class GameController;

class CarStatistics {
public:
    // Makes the car's positioning, whose lap event this record hears first.
    CarStatistics(CarController& car, std::string name);
    virtual ~CarStatistics();
    CarStatistics(const CarStatistics&) = delete;
    CarStatistics& operator=(const CarStatistics&) = delete;

    std::string Name;  // "Player1", "Player2", a computer driver's name, Bot1 ...
    Engine::Handle<CarController> Car;
    std::unique_ptr<CarPositioning> CarPosition;
    float CurrentTime = 0;     // s of race clock; frozen at the finish
    float CurrentLapTime = 0;  // s of the lap in progress
    float BestLapTime = 0;     // s; 0 until a lap is completed
    bool IsAI = false;         // a computer drove the car when the record was made

    bool IsWrongDirection() const;
    static Tarvik::GameController* GameController();

    // Standings order: negative when this record ranks ahead of `other`, positive behind, 0 for a tie.
    // Finished race cars lead by finishing time; everyone else follows by OrderValue, larger first.
    virtual int CompareTo(const CarStatistics& other) const;
    // Progress along the track, or before any progress minus the distance to the first path point.
    virtual float OrderValue() const;
    // Once per physics step of the running race.
    virtual void UpdateStatistics();
    // The race ended before this car finished: finish it with the time extrapolated to the full distance.
    virtual void ForceEndGame();

    void OnFinishLap(int lap);

protected:
    bool IsFinished() const;
    float FixedStep() const;
};

}  // namespace Tarvik
