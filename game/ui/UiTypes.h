#pragma once
// Registers the menu component types for scene files and copies.

namespace Tarvik {

void RegisterUiTypes();

}  // namespace Tarvik
