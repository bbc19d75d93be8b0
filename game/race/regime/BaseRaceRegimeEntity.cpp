/*
 * Builds one record per car at the start, steps them all, and re-sorts the list when a later
 * record outranks the one before it, so a car's place is simply its index plus one. The derived
 * regimes share the naming and player assignment through one loop and differ in the record type
 * they add and in whether they step. Records are shared, so the player pointers and the list refer
 * to the same objects. The records must be built before any lookup can find a car.
 */
#include "game/race/regime/BaseRaceRegimeEntity.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/Balance/B.h"
#include "game/Balance/VisualSettings.h"
#include "game/core/ArrayExtensions.h"
#include "game/race/GameController.h"
#include "game/race/WorldLoading.h"
#include "game/race/positioning/CarPositioning.h"
#include "game/vehicle/CarController.h"

#include <fmt/format.h>
#include <algorithm>

namespace Tarvik {

namespace {

bool IsPreselectedTrack() {
    return WorldLoading::SelectedTrack && WorldLoading::SelectedTrack->PreselectedCar;
}

std::string BotName(int number) {
    return fmt::format("Bot{0}", number);
}

// The name of a computer car in a race or drift regime. The pool of a preselected track may run short;
// the cars beyond it are named like those without visual data.
std::string ComputerName(const GameController& game, const CarController& car,
                         const std::vector<std::string>& pool, int& counter) {
    if (IsPreselectedTrack()) {
        // The counter moves for each computer car, whether the pool still has a name or not: with
        // two names in the pool the third car has index 2 and becomes Bot3.
        const int index = counter++;
        if (index < static_cast<int>(pool.size()))
            return pool[static_cast<std::size_t>(index)];
        return BotName(index + 1);
    }
    if (const GameBalance::AiVisualData* visual = game.AiVisualTuning(car))
        return visual->AiName;
    // Only cars without visual data use up a number here, so if the second of three computer cars
    // has a name of its own, the others are Bot1 and Bot2.
    return BotName(++counter);
}

std::vector<std::string> NamePool() {
    std::vector<std::string> pool;
    if (!IsPreselectedTrack())
        return pool;
    for (const auto& ai : B::VisualSettings().AIs)
        pool.push_back(ai.AiName);
    // Shuffling once and then reading by index hands out each pool entry at most once per race.
    ArrayExtensions::RandomShuffle(pool);
    return pool;
}

}  // namespace

BaseRaceRegimeEntity& BaseRaceRegimeEntity::AddRegime(Engine::GameObject& host, RaceTag raceType) {
    switch (raceType) {
        case RaceTag::drift:
            return host.AddComponent<DriftRegimeEntity>();
        case RaceTag::race:
            return host.AddComponent<BaseRaceRegimeEntity>();
        default:
            return host.AddComponent<FreeRegimeEntity>();
    }
}

// Compares addresses, not names. The empty result matters to ForEachRacer, which takes it as the
// sign that the car needs a computer name.
std::string BaseRaceRegimeEntity::PlayerName(const CarController& car) {
    const GameController* game = GameController::Instance();
    if (!game)
        return {};
    if (game->Player1Car.Get() == &car)
        return "Player1";
    if (game->Player2Car.Get() == &car)
        return "Player2";
    return {};
}

void BaseRaceRegimeEntity::AssignPlayers(const CarController& car,
                                         const std::shared_ptr<CarStatistics>& record) {
    const GameController* game = GameController::Instance();
    if (!game)
        return;
    if (game->Player1Car.Get() == &car)
        P1Statistics = record;
    else if (game->Player2Car.Get() == &car)
        P2Statistics = record;
}

void BaseRaceRegimeEntity::ForEachRacer(bool namesFromPool,
                                        const std::function<void(CarController&, std::string)>& add) {
    StatisticsList.clear();
    // The player records are dropped together with the list, since their shared ownership would
    // otherwise keep records of the previous setup alive.
    P1Statistics = P2Statistics = nullptr;
    const GameController* game = GameController::Instance();
    if (!game)
        return;
    const std::vector<std::string> pool = namesFromPool ? NamePool() : std::vector<std::string>{};
    // Shared by the whole loop so that numbering continues from car to car; players and empty
    // handles don't advance it.
    int counter = 0;
    for (const auto& handle : game->Cars) {
        CarController* car = handle.Get();
        if (!car)
            continue;
        std::string name = PlayerName(*car);
        if (name.empty())
            name = namesFromPool ? ComputerName(*game, *car, pool, counter) : BotName(++counter);
        add(*car, std::move(name));
    }
}

void BaseRaceRegimeEntity::InitStatistics() {
    ForEachRacer(true, [this](CarController& car, std::string name) {
        auto record = std::make_shared<CarStatistics>(car, std::move(name));
        // The callback holds a handle and not the reference, so a finish raised after the car is
        // gone does nothing.
        const Engine::Handle<CarController> finished = &car;
        record->CarPosition->OnFinishRaceAction.Add([finished] {
            if (CarController* c = finished.Get())
                c->IsFinished = true;
        });
        // Has to come before the move below, which leaves `record` empty.
        AssignPlayers(car, record);
        StatisticsList.push_back(std::move(record));
    });
}

void BaseRaceRegimeEntity::Update() {
    // A copy: a subscriber may re-sort or look up records while the step runs.
    const auto records = StatisticsList;
    for (const auto& record : records)
        record->UpdateStatistics();
    // Runs after all records have been stepped, so neighbours are compared with values of the same
    // physics step.
    CheckRatingOfPlayers();
}

void BaseRaceRegimeEntity::SortStandings() {
    // CompareTo has to return 0 for equal records and opposite signs for swapped ones, as the sort
    // needs a strict order.
    std::stable_sort(StatisticsList.begin(), StatisticsList.end(),
                     [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
}

void BaseRaceRegimeEntity::CheckRatingOfPlayers() {
    for (std::size_t i = 1; i < StatisticsList.size(); ++i) {
        // Strictly greater, so a tie causes neither a sort nor an event.
        if (StatisticsList[i]->OrderValue() > StatisticsList[i - 1]->OrderValue()) {
            SortStandings();
            OnChangedRatingOfPlayers.SafeInvoke();
            // One sort covers the whole list, so the remaining pairs need no look and the event
            // goes out at most once per call.
            return;
        }
    }
}

// Searches by the car's address, because the list changes order during the race and an index can't
// be kept for a car.
std::shared_ptr<CarStatistics> BaseRaceRegimeEntity::GetStatistics(const CarController& car) const {
    for (const auto& record : StatisticsList)
        if (record && record->Car.Get() == &car)
            return record;
    return nullptr;
}

std::shared_ptr<CarStatistics> BaseRaceRegimeEntity::TryGetCarStatistics(const CarController& car) const {
    auto record = GetStatistics(car);
    if (!record)
        Engine::Log::Error("Statistics for car:[{0}] not found", car.GetGameObject().Name());
    return record;
}

int BaseRaceRegimeEntity::GetPlace(const CarController& car) const {
    const auto record = TryGetCarStatistics(car);
    return record ? GetPlace(*record) : -1;
}

// The place is only as fresh as the last sort: the record at index 0 is first, whatever its values
// have become since.
int BaseRaceRegimeEntity::GetPlace(const CarStatistics& record) const {
    for (std::size_t i = 0; i < StatisticsList.size(); ++i)
        if (StatisticsList[i].get() == &record)
            return static_cast<int>(i) + 1;
    return -1;
}

// Records that finished on their own keep their times. The sort waits until the others are
// extrapolated, because a comparison halfway would mix final and running values. The event is
// raised even if no place changed.
void BaseRaceRegimeEntity::ForceEndGame() {
    for (const auto& record : StatisticsList)
        if (!record->CarPosition->IsFinished)
            record->ForceEndGame();
    // The extrapolated times and scores decide the final places.
    SortStandings();
    OnChangedRatingOfPlayers.SafeInvoke();
}

void DriftRegimeEntity::InitStatistics() {
    // ForEachRacer clears only the base pointers, so the drift ones are cleared here. Each then
    // points to the same record as its base counterpart, with the score's own type.
    P1DriftStatistics = P2DriftStatistics = nullptr;
    ForEachRacer(true, [this](CarController& car, std::string name) {
        auto record = std::make_shared<DriftStatistics>(car, std::move(name));
        AssignPlayers(car, record);
        // Needs no null test: ForEachRacer calls this function only after it has found a
        // controller.
        const GameController* game = GameController::Instance();
        if (game->Player1Car.Get() == &car)
            P1DriftStatistics = record;
        else if (game->Player2Car.Get() == &car)
            P2DriftStatistics = record;
        StatisticsList.push_back(std::move(record));
    });
}

void FreeRegimeEntity::InitStatistics() {
    // Without the pool the computer cars are numbered Bot1, Bot2 and so on in car order, and the
    // empty step leaves the list in that order.
    ForEachRacer(false, [this](CarController& car, std::string name) {
        auto record = std::make_shared<CarStatistics>(car, std::move(name));
        AssignPlayers(car, record);
        StatisticsList.push_back(std::move(record));
    });
}

}  // namespace Tarvik
