// The cars of a race: lent cars of the track entry, or the players' own cars and computer cars as strong as
// the stronger player.

#include "engine/assets/ObjectTemplate.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/CarTuningSettings.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/TechnicalPartList.h"
#include "game/core/ArrayExtensions.h"
#include "game/core/MathExtentions.h"
#include "game/race/GameController.h"
#include "game/race/WorldLoading.h"
#include "game/race/ai/BaseAIControl.h"
#include "game/race/ai/DriftAIControl.h"
#include "game/race/ai/RaceAIControl.h"
#include "game/settings/GameSettings.h"
#include "game/vehicle/CarController.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace Tarvik {

namespace {

// Without a difficulty profile the setting counts as 2, which is low enough for SpawnAI to weaken
// some of the opponents' parts.
int DifficultySetting() {
    const SettingsProfile::IntRangeProfile* difficulty = SettingsProfile::Game::Difficulty();
    return difficulty ? difficulty->Value() : 2;
}

// A car can race when it has a template and parts for the track's vehicle type.
bool CanRace(const CarDescription& description, VehicleTag type) {
    return description.CarPrefab.HasAsset() && description.TechnicalParts &&
           description.TechnicalParts->HasPartsForType(type);
}

// The three draws are separate statements because C++ leaves the evaluation order of call
// arguments open; this way red, green and blue take the random values in a fixed order.
ColorData RandomPaint() {
    const float r = Engine::Random::Value();
    const float g = Engine::Random::Value();
    const float b = Engine::Random::Value();
    return ColorData(HSVColor(Engine::Color(r, g, b, 1)), 0.5f, 0);
}

// Stands in where an opponent has no authored look: body and wheels get independent paints, and
// the decals are the car's own defaults.
GameBalance::AIVisualTuningConfig RandomTuning(const CarDescription& description) {
    GameBalance::AIVisualTuningConfig tuning;
    tuning.CarColor = RandomPaint();
    tuning.WheelColor = RandomPaint();
    tuning.Decals.assign(description.DefaultDecals.begin(), description.DefaultDecals.end());
    return tuning;
}

}  // namespace

// Works on a car that CreateCar has returned but that has no parts yet: both callers add the
// driver first and call InitParts afterwards. Race types other than drift and race get the driver
// that just moves forward.
void GameController::AddComputerDriver(CarController& car) {
    switch (WorldLoading::RaceType()) {
        case RaceTag::drift:
            car.GetGameObject().AddComponent<DriftAIControl>();
            break;
        case RaceTag::race:
            car.GetGameObject().AddComponent<RaceAIControl>();
            break;
        default:
            car.GetGameObject().AddComponent<ForwardMoveAIControl>();
            break;
    }
}

// Takes the configuration by value, since a coroutine keeps its own copy of such a parameter
// across the wait for the template. It fits no parts and adds no driver; the caller does both with
// its own configuration. A missing description, template or CarController ends in an exception, so
// a returned car is never null.
Engine::Task<CarController*> GameController::CreateCar(CarConfig config) {
    const std::shared_ptr<CarDescription> description = config.IsValid() ? config.CarDescription() : nullptr;
    if (!description)
        throw std::runtime_error(fmt::format("No car description for the car \"{0}\"", config.CarName));
    Engine::Operation<std::shared_ptr<Engine::ObjectTemplate>> load = description->LoadCarPrefab();
    const std::shared_ptr<Engine::ObjectTemplate> prefab = co_await load;
    if (!prefab)
        throw std::runtime_error(fmt::format("The car {0} has no object template", description->CarName));
    Engine::GameObject& copy = Engine::Instantiate(prefab->Root());
    copy.SetName(description->CarName);
    // The car is handed back inactive, so drivers and parts are added to a switched-off object;
    // nothing in these spawning steps switches it on.
    copy.SetActive(false);
    auto* car = copy.GetComponent<CarController>();
    if (!car) {
        // The copy is already in the scene at this point and would stay there as an inactive
        // leftover if the exception left without destroying it.
        Engine::Destroy(copy);
        throw std::runtime_error(
            fmt::format("The template of {0} has no CarController", description->CarName));
    }
    co_return car;
}

// Creates one car per preselected entry, in list order, so each car's place in Cars follows its
// entry. The two player indices only decide which cars become Player1Car and Player2Car; the
// remaining entries get a computer driver. Player 1's index must be valid, as there is no
// substitute for it.
Engine::Task<> GameController::SpawnPreselectedCars() {
    const TrackData& track = *WorldLoading::SelectedTrack;
    const int count = static_cast<int>(track.PreselectedCarsConfigs.size());
    const int player1 = track.PlayerCarIndex;
    if (player1 < 0 || player1 >= count) {
        throw std::runtime_error(
            fmt::format("PlayerCarIndex {0} is outside the {1} preselected cars", player1, count));
    }
    // Player 2 takes the first other entry when the indices are equal or out of range; with no other entry
    // the race runs for one player.
    int player2 = -1;
    // With three entries, indices 2 and 2 give player 2 entry 0, while 0 and 0 give entry 1. A
    // single entry leaves -1, which matches no position in the loop below and also clears
    // IsSplitScreen.
    if (IsSplitScreen) {
        player2 = track.Player2CarIndex;
        if (player2 == player1 || player2 < 0 || player2 >= count)
            player2 = player1 == 0 ? (count > 1 ? 1 : -1) : 0;
        if (player2 < 0)
            IsSplitScreen = false;
    }
    for (int i = 0; i < count; ++i) {
        const auto& asset = track.PreselectedCarsConfigs[static_cast<size_t>(i)];
        if (!asset)
            throw std::runtime_error(fmt::format("Preselected car {0} is empty", i));
        // A local copy, because the same configuration is needed again for InitParts after the
        // wait.
        const CarConfig config = asset->CarConfig;
        Engine::Task<CarController*> create = CreateCar(config);
        CarController* car = co_await create;
        if (i == player1) {
            Player1Car = car;
        } else if (i == player2) {
            Player2Car = car;
        } else {
            AddComputerDriver(*car);
        }
        car->InitParts(config);
        Cars.emplace_back(car);
    }
}

// The players' cars go into Cars before SpawnAI runs, since SpawnAI takes the size of Cars as the
// number of places already filled. Neither player's car gets a driver here.
Engine::Task<> GameController::SpawnSelectedCars() {
    {
        const CarConfig config = WorldLoading::Player1Car;
        Engine::Task<CarController*> create = CreateCar(config);
        CarController* car = co_await create;
        Player1Car = car;
        car->InitParts(config);
        Cars.emplace_back(car);
    }
    if (IsSplitScreen) {
        const CarConfig config = WorldLoading::Player2Car;
        Engine::Task<CarController*> create = CreateCar(config);
        CarController* car = co_await create;
        Player2Car = car;
        car->InitParts(config);
        Cars.emplace_back(car);
    }
    Engine::Task<> opponents = SpawnAI();
    co_await opponents;
}

// Fills Cars up to the track's MaxCars with opponents levelled after the stronger player. The
// levels, the list of suitable cars and the shuffled looks are worked out once; the loop then
// draws from them for each car. Without a track configuration the limit is 0 and no opponent
// appears.
Engine::Task<> GameController::SpawnAI() {
    const TrackConfig* config = SelectedConfig.Get();
    const int maxCars = config ? config->MaxCars : 0;
    if (static_cast<int>(Cars.size()) >= maxCars)
        co_return;

    int index = static_cast<int>(Cars.size());
    const CarConfig* reference = &WorldLoading::Player1Car;
    int minPowerLevel = 0, minControlLevel = 0, minFreeLevel = 0;
    reference->GetAVGTechnicalPartsLevel(minPowerLevel, minControlLevel, minFreeLevel);
    if (IsSplitScreen) {
        int p2 = 0, c2 = 0, f2 = 0;
        WorldLoading::Player2Car.GetAVGTechnicalPartsLevel(p2, c2, f2);
        // Whole-number averages are compared and a tie keeps player 1: sums of 120 and 122 both
        // give 40, so player 1 stays the reference. Only the reference player's part levels are
        // copied below, while the three group levels take the higher value of the two players one
        // by one.
        if ((minPowerLevel + minControlLevel + minFreeLevel) / 3 < (p2 + c2 + f2) / 3)
            reference = &WorldLoading::Player2Car;
        minPowerLevel = std::max(minPowerLevel, p2);
        minControlLevel = std::max(minControlLevel, c2);
        minFreeLevel = std::max(minFreeLevel, f2);
    }
    const int minTechLevel = WorldLoading::SelectedGroup ? WorldLoading::SelectedGroup->MinTechLevel : 0;
    std::vector<std::pair<TechTag, int>> PlayerPartLevels;
    // The group's minimum level is a floor for each copied part. The drive type is left out, so
    // SpawnAI sets no level for it and it stays as the new configuration has it.
    for (TechTag tag : B::CarTuningSettings().TechTagList()) {
        if (tag != TechTag::driveType)
            PlayerPartLevels.emplace_back(tag,
                                          std::max(reference->GetTechnicalPartsLevel(tag), minTechLevel));
    }
    // The floor is applied only after the reference player is chosen; earlier it could have hidden
    // the difference between two weak players.
    minPowerLevel = std::max(minPowerLevel, minTechLevel);
    minControlLevel = std::max(minControlLevel, minTechLevel);
    minFreeLevel = std::max(minFreeLevel, minTechLevel);

    const VehicleTag vehicleType = WorldLoading::VehicleType();
    // Power 50 and control 40 give a band value of 45. A car whose minimum levels average 35 and
    // maximum levels average 65 then fits; both ends are inclusive. The free level plays no part
    // in this choice.
    const float band = (static_cast<float>(minPowerLevel) + static_cast<float>(minControlLevel)) / 2;
    std::vector<std::shared_ptr<CarDescription>> availableCars;
    std::vector<std::shared_ptr<CarDescription>> anyBand;
    for (const auto& description : B::GameSettings().AvailableCars) {
        if (!description || !CanRace(*description, vehicleType))
            continue;
        // Noted before the level check, so that the fallback below has every car that can race on
        // this track.
        anyBand.push_back(description);
        const float low = (static_cast<float>(description->MinPowerLevel) +
                           static_cast<float>(description->MinControlLevel)) /
                          2;
        const float high = (static_cast<float>(description->MaxPowerLevel) +
                            static_cast<float>(description->MaxControlLevel)) /
                           2;
        if (low <= band && band <= high)
            availableCars.push_back(description);
    }
    // No car's band holds the players' level: any car of the vehicle type will do; with none, no opponents.
    if (availableCars.empty())
        availableCars = std::move(anyBand);
    if (availableCars.empty()) {
        Engine::Log::Warning("No car with a template has parts for the {0} type: the race has no opponents",
                             static_cast<int>(vehicleType));
        co_return;
    }
    // Shuffling works on a copy, so the order in the shared balance data stays as it was.
    std::vector<GameBalance::AiVisualData> aiDatas = B::VisualSettings().AIs;
    ArrayExtensions::RandomShuffle(aiDatas);

    const int difficulty = DifficultySetting();
    // Average group level as a share of 100: levels 60, 50 and 40 give 0.5. It picks the visual
    // tuning and the wheels further down.
    const float strength = std::clamp(
        static_cast<float>(minPowerLevel + minControlLevel + minFreeLevel) / 3.0f * 0.01f, 0.0f, 1.0f);
    while (static_cast<int>(Cars.size()) < maxCars) {
        // The list is not empty here, and a chosen car stays in it, so several opponents can drive
        // the same model.
        const std::shared_ptr<CarDescription> aiDescription = ArrayExtensions::RandomChoice(availableCars);
        CarConfig aiConfig(aiDescription, 0, 0, 0, 0, 0);
        Engine::Task<CarController*> create = CreateCar(aiConfig);
        CarController* car = co_await create;
        if (vehicleType == VehicleTag::drift) {
            aiConfig.SetABS(0);
            aiConfig.SetTCS(0);
        }
        for (const auto& [tag, level] : PlayerPartLevels) {
            int aiLevel = level;
            // The roll is made for each part on its own, so about one part in five is lowered.
            // Above difficulty 3 the parts keep the reference player's level.
            if (difficulty <= 3 && Engine::Random::Value() > 0.8f)
                aiLevel -= 2 * difficulty + 10;
            aiConfig.SetTechnicalPartsLevel(tag, aiLevel);
        }
        aiConfig.BodyPartsIndex = Engine::Random::Range(0, static_cast<int>(aiDescription->Bodies.size()));

        GameBalance::AIVisualTuningConfig tuning;
        // The index starts at the number of player cars and grows with Cars. With one player and
        // six looks, indices 1 to 5 use the list and later cars get a random tuning and no entry
        // in AiVisualTunings.
        if (index < static_cast<int>(aiDatas.size())) {
            const GameBalance::AiVisualData& data = aiDatas[static_cast<size_t>(index)];
            tuning = data.VisualTunings.empty()
                         ? RandomTuning(*aiDescription)
                         : ArrayExtensions::GetFromPercent(data.VisualTunings, strength);
            AiVisualTunings[car->Id()] = data;
        } else {
            tuning = RandomTuning(*aiDescription);
        }
        // The spread leans upwards for weak fields and downwards for strong ones: 0.05 lands
        // between 0 and 0.2, and 0.5 between 0.35 and 0.55. The sum is clamped to 0..1 before it
        // is scaled by the number of wheels.
        float jitter = 0;
        if (strength < 0.1f)
            jitter = Engine::Random::Range(-0.05f, 0.15f);
        else if (strength == 0.1f)
            jitter = Engine::Random::Range(-0.1f, 0.1f);
        else
            jitter = Engine::Random::Range(-0.15f, 0.05f);
        const float wheels = static_cast<float>(aiDescription->GetAllWheels().size());
        aiConfig.SelectedWheelsIndex =
            MathExtentions::RoundToInt(std::clamp(strength + jitter, 0.0f, 1.0f) * wheels);
        aiConfig.CarColor = tuning.CarColor;
        aiConfig.WheelColor = tuning.WheelColor;
        aiConfig.SetDecals(tuning.Decals);

        AddComputerDriver(*car);
        car->InitParts(aiConfig);
        // Adding the car is what brings the loop to its end, as its condition reads the size of
        // Cars.
        Cars.emplace_back(car);
        ++index;
    }
}

}  // namespace Tarvik
