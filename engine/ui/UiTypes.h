#pragma once
// Registration of the UI layer's components and assets (fonts), so that windows are authored in scene files.

namespace Engine {

void RegisterUiTypes();

}  // namespace Engine
