#pragma once

namespace Tarvik {

// Registers the race components by type name (scene files, templates, copies).
void RegisterRaceTypes();

}  // namespace Tarvik
