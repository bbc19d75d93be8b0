#pragma once

namespace Tarvik {

// Registers the input components by type name (scene files, templates, copies).
void RegisterInputTypes();

}  // namespace Tarvik
