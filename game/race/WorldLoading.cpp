#include "game/race/WorldLoading.h"

namespace Tarvik {

VehicleTag WorldLoading::VehicleType() {
    return SelectedTrack && SelectedTrack->Track ? SelectedTrack->VehicleType() : VehicleTag::race;
}

RaceTag WorldLoading::RaceType() {
    return SelectedTrack && SelectedTrack->Track ? SelectedTrack->RaceType() : RaceTag::free;
}

}  // namespace Tarvik
