#pragma once
// The rule set of one race: one statistics record per car, stepped every physics step of the running race
// and kept sorted into the standings, first place first. The race scene holds exactly one, chosen by the
// race kind: drift races score drifts, races count progress and finishing times, and every other kind
// (free ride, drag, time) only names the cars.

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/core/Tags.h"
#include "game/race/regime/CarStatistics.h"
#include "game/race/regime/DriftStatistics.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Tarvik {

class BaseRaceRegimeEntity : public Engine::Component {
    ENGINE_COMPONENT(BaseRaceRegimeEntity)

public:
    // Adds the regime of the race kind to `host`.
    static BaseRaceRegimeEntity& AddRegime(Engine::GameObject& host, RaceTag raceType);

    std::vector<std::shared_ptr<CarStatistics>> StatisticsList;  // standing order after every re-sort
    std::shared_ptr<CarStatistics> P1Statistics;
    std::shared_ptr<CarStatistics> P2Statistics;
    Engine::Event<> OnChangedRatingOfPlayers;  // the standings were re-sorted

    // One record per car of GameController::Cars, in car order. Called once, with every car on the grid.
    virtual void InitStatistics();
    // Once per physics step of the running race.
    void Update() override;
    // Re-sorts when a record has overtaken the one before it, then raises OnChangedRatingOfPlayers.
    virtual void CheckRatingOfPlayers();

    // Logs an error when the car has no record.
    std::shared_ptr<CarStatistics> TryGetCarStatistics(const CarController& car) const;
    // The same without the error.
    std::shared_ptr<CarStatistics> GetStatistics(const CarController& car) const;
    int GetPlace(const CarController& car) const;     // 1-based, -1 without a record
    int GetPlace(const CarStatistics& record) const;  // 1-based, -1 when not in the list
    // Finishes every unfinished record by extrapolation and sorts the final standings.
    void ForceEndGame();

    template <class F>
    void Fields(F& f) {
        (void)f;
    }

protected:
    // The regime is stepped by the race's physics steps alone; disabled, it never gets the frame hook
    // that shares the name of its step.
    void Awake() override { SetEnabled(false); }

    // The standings: finished race cars by time, then the rest by OrderValue; ties keep their order.
    void SortStandings();
    // "Player1", "Player2", or empty for a computer car.
    static std::string PlayerName(const CarController& car);
    void AssignPlayers(const CarController& car, const std::shared_ptr<CarStatistics>& record);
    // Empties the records and calls `add` for every car of the race with its name: "Player1"/"Player2", then
    // computer names from the visual settings' pool, or "Bot{n}" without it.
    void ForEachRacer(bool namesFromPool, const std::function<void(CarController&, std::string)>& add);
};

class DriftRegimeEntity : public BaseRaceRegimeEntity {
    ENGINE_COMPONENT(DriftRegimeEntity)

public:
    std::shared_ptr<DriftStatistics> P1DriftStatistics;
    std::shared_ptr<DriftStatistics> P2DriftStatistics;

    // Records are DriftStatistics; the standings follow the score and ignore the finish.

    void InitStatistics() override;

    template <class F>
    void Fields(F& f) {
        BaseRaceRegimeEntity::Fields(f);
    }
};

// Free rides, drag and time races: names every car and never changes a record.
class FreeRegimeEntity : public BaseRaceRegimeEntity {
    ENGINE_COMPONENT(FreeRegimeEntity)

public:
    void InitStatistics() override;
    void Update() override {}
    void CheckRatingOfPlayers() override {}

    template <class F>
    void Fields(F& f) {
        BaseRaceRegimeEntity::Fields(f);
    }
};

}  // namespace Tarvik
