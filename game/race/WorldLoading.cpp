/*
 * Answers questions about the menu selection from static fields, with fixed fallbacks when nothing
 * is selected.
 */
#include "game/race/WorldLoading.h"

namespace Tarvik {

int WorldLoading::SelectedGroupIndex() {
    return SelectedGroup ? SelectedGroup->GroupIndex() : -1;
}

VehicleTag WorldLoading::VehicleType() {
    // A selection whose Track is empty counts as no selection.
    return SelectedTrack && SelectedTrack->Track ? SelectedTrack->VehicleType() : VehicleTag::race;
}

RaceTag WorldLoading::RaceType() {
    return SelectedTrack && SelectedTrack->Track ? SelectedTrack->RaceType() : RaceTag::free;
}

void WorldLoading::SetPlayersCar(const CarConfig& config) {
    Player1Car = config;
    Player2Car = config;
}

}  // namespace Tarvik
