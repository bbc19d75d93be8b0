/*
 * Holds the car configs in memory and works out which one is selected. LoadConfigs fills the list
 * from files, SaveConfig brings list, menus and file up to date in that order, and
 * GetSelectedConfig checks the selected name against the game settings' cars and their
 * availability before using it.
 */
#include "game/progress/CarConfigsProgress.h"

#include "engine/platform/Log.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/GameSettings.h"
#include "game/core/OtherExtentions.h"
#include "game/progress/ProgressMenus.h"
#include "game/progress/SaveLoadProgressToFile.h"

#include <algorithm>
#include <memory>

namespace Tarvik {
namespace {

std::shared_ptr<CarDescription> FindCar(const std::string& carName) {
    for (const auto& car : B::GameSettings().AvailableCars) {
        if (car && car->CarName == carName)
            return car;
    }
    return nullptr;
}

// A car missing from AvailableCars is not owned, even if a config for it is still stored.
bool IsOwned(const std::string& carName) {
    const auto car = FindCar(carName);
    return car && OtherExtentions::IsAvailable(*car);
}

}  // namespace

void CarConfigsProgress::LoadConfigs(std::function<void()> onCompleteAction) {
    // A store owned through a shared pointer (the facade's) may be replaced before the files are read; the
    // delivery then goes nowhere. Any other store must outlive its load.
    std::weak_ptr<CarConfigsProgress> self = weak_from_this();
    // Noted now because an expired pointer inside the callback could mean either a store that was
    // never shared or one since destroyed.
    const bool shared = !self.expired();
    SaveLoadProgressToFile::Load(
        [this, self, shared, onCompleteAction = std::move(onCompleteAction)](std::vector<CarConfig> configs) {
            // Holding the lock result keeps a shared store alive until the completion action has
            // returned.
            const auto alive = self.lock();
            if (shared && !alive)
                return;
            // Replaces the whole list rather than merging into it.
            CarConfigs = std::move(configs);
            if (onCompleteAction)
                onCompleteAction();
        });
}

void CarConfigsProgress::SaveConfig(const CarConfig& config, std::function<void(bool)> onCompleteAction) {
    if (!config.IsValid()) {
        // Saving it would name a file "Config__.car" and match no car.
        SaveLoadProgressToFile::Save(config, std::move(onCompleteAction));
        return;
    }
    // The car name is the key: a stored config is overwritten and an unknown one appended, so
    // saving a car twice leaves one entry.
    const auto stored = std::find_if(CarConfigs.begin(), CarConfigs.end(),
                                     [&](const CarConfig& c) { return c.CarName == config.CarName; });
    if (stored == CarConfigs.end()) {
        CarConfigs.push_back(config);
    } else {
        *stored = config;
    }
    // Comes after the list update, so menus that read this store find the new config.
    ProgressMenus::Get().OnConfigSaved(config);
    SaveLoadProgressToFile::Save(config, std::move(onCompleteAction));
}

CarConfig CarConfigsProgress::GetOrCreateConfig(const std::string& carName) {
    CarConfig config;
    if (TryGetConfig(carName, config))
        return config;
    // The new config is not put into CarConfigs; it is stored only when passed to SaveConfig.
    CarConfig created(carName);
    Engine::Log::Info("Config for car [{0}] created", carName);
    return created;
}

bool CarConfigsProgress::TryGetConfig(const std::string& carName, CarConfig& config) const {
    for (const CarConfig& stored : CarConfigs) {
        if (stored.CarName == carName) {
            config = stored;
            return true;
        }
    }
    // On a miss the caller's object is overwritten too, so its earlier content is lost.
    config = CarConfig::Empty;
    return false;
}

// A selection the player does not own is dropped first, then the first owned car with a stored
// config takes its place and is remembered.
CarConfig CarConfigsProgress::GetSelectedConfig() {
    if (!SelectedCarName.empty() && !IsOwned(SelectedCarName)) {
        Engine::Log::Warning("The selected car [{0}] is not the player's", SelectedCarName);
        SelectedCarName.clear();
    }
    if (SelectedCarName.empty()) {
        const auto owned = std::find_if(CarConfigs.begin(), CarConfigs.end(),
                                        [](const CarConfig& c) { return IsOwned(c.CarName); });
        if (owned == CarConfigs.end()) {
            // With no stored config for an owned car, the first available car is returned with
            // zeros for its other arguments. SelectedCarName stays empty, so the next call
            // searches again.
            for (const auto& car : B::GameSettings().AvailableCars) {
                if (car && OtherExtentions::IsAvailable(*car))
                    return CarConfig(car, 0, 0, 0, 0, 0);
            }
            return CarConfig::Empty;
        }
        SelectedCarName = owned->CarName;
    }
    return GetOrCreateConfig(SelectedCarName);
}

}  // namespace Tarvik
