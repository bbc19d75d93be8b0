#pragma once
// Registers the components of the vehicle folder, so that scene files, prefabs and copies can make them by
// name. Called once by the game's start-up, before any car content is read.

namespace Tarvik {

void RegisterVehicleTypes();

}  // namespace Tarvik
