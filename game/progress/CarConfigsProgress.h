#pragma once
// The player's configuration of every car that has one, and the selected car. Filled at start-up from the
// car files; each change the garage applies is stored here and written to that car's file.

#include "game/Balance/CarConfig.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

class CarConfigsProgress : public std::enable_shared_from_this<CarConfigsProgress> {
public:
    // The selected car's name; empty: none chosen.
    std::string SelectedCarName;
    // At most one per car once saved through SaveConfig.
    std::vector<CarConfig> CarConfigs;

    // Replaces the list with the configurations read from disk, then runs the action.
    void LoadConfigs(std::function<void()> onCompleteAction);
    // Stores the configuration in place of the same car's (matched by car name) and starts writing its
    // file; the action gets the write's outcome. A configuration without a car name is refused.
    void SaveConfig(const CarConfig& config, std::function<void(bool)> onCompleteAction);
    // The stored configuration of the car, or a new default one (not stored).
    CarConfig GetOrCreateConfig(const std::string& carName);
    // True and the stored configuration; false and CarConfig::Empty when there is none.
    bool TryGetConfig(const std::string& carName, CarConfig& config) const;
    // The selected car's configuration. A selection the player does not own is dropped: then the first
    // stored configuration of an owned car, or else a new configuration of the first owned car.
    CarConfig GetSelectedConfig();
};

}  // namespace Tarvik
