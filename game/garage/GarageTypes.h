#pragma once

namespace Tarvik {

// Registers the garage's windows, tiles, rating panel and paint widgets for scene files.
void RegisterGarageTypes();

}  // namespace Tarvik
