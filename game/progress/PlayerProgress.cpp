#include "game/progress/PlayerProgress.h"

#include "game/progress/InstanceSDK.h"

namespace Tarvik {

PlayerProgress::PlayerProgress(std::string playerID)
    : PlayerID(std::move(playerID)),
      PurchasedItems(SerializeStringList{}),
      TracksRecordList(SerializeTrackStatsSavList{}),
      LastNewGroupIndex(-1) {}

bool PlayerProgress::IsValid() const {
    return !PlayerID.empty() && PlayerID == InstanceSDK::ID();
}

}  // namespace Tarvik
