/*
 * Builds the tag list on first call by doubling a bit from 1 through driveType, then reuses it.
 */
#include "game/Balance/CarTuningSettings.h"

namespace Tarvik::GameBalance {

const std::vector<TechTag>& CarTuningSettings::TechTagList() const {
    if (_TechTagList.empty()) {
        for (int bit = 1; bit <= static_cast<int>(TechTag::driveType); bit <<= 1) {
            _TechTagList.push_back(static_cast<TechTag>(bit));
        }
    }
    return _TechTagList;
}

}  // namespace Tarvik::GameBalance
