#pragma once
// Upgrade steps per part, every car's part list (the scale of the car rating panel) and the decals common
// to all cars, and the wheel hub model shown on the menu car.

#include "engine/assets/Asset.h"
#include "game/Balance/PartDescriptions.h"
#include "game/Balance/TechnicalPartList.h"
#include "game/core/AssetReferences.h"
#include "game/core/Tags.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tarvik::GameBalance {

class CarTuningSettings final : public Engine::Asset {
    ENGINE_ASSET(CarTuningSettings)
public:
    std::int32_t TechnicalLevelsForOneCar = 5;  // upgrade steps per part and car
    // The first letter is the Cyrillic capital Es (U+0421), as the content writes the key.
    std::vector<std::shared_ptr<TechnicalPartList>> СarsAllTechnicalParts;
    std::vector<std::shared_ptr<DecalDescription>> CarDecals;
    GameObjectAssetRef HubObject;  // the hub model of radius 1 shown behind the menu car's wheels

    // Every TechTag in increasing order, engine to driveType.
    const std::vector<TechTag>& TechTagList() const;

    template <class F>
    void Fields(F& f) {
        f("TechnicalLevelsForOneCar", TechnicalLevelsForOneCar);
        f("\u0421arsAllTechnicalParts", СarsAllTechnicalParts);
        f("CarDecals", CarDecals);
        f("HubObject", HubObject);
    }

private:
    mutable std::vector<TechTag> _TechTagList;
};

}  // namespace Tarvik::GameBalance
