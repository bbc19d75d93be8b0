#include "game/Balance/PartDescriptions.h"

namespace Tarvik {

const std::string& DecalDescription::NameID() const {
    if (_NameID.empty()) {
        _NameID = std::string(ToString(DecalTag));
    }
    return _NameID;
}

}  // namespace Tarvik
