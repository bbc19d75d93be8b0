/*
 * Asks the platform back end for pointer visibility when there is one, else the remembered flag,
 * which SetVisible updates in either case.
 */
#include "engine/input/Cursor.h"

#include "engine/input/InputSystem.h"
#include "engine/input/detail/InputRuntime.h"

namespace Engine {

bool Cursor::Visible() {
    if (const InputBackend* backend = InputSystem::Backend())
        return backend->CursorVisible();
    return Detail::TheInput().cursorVisible;
}

void Cursor::SetVisible(bool visible) {
    Detail::TheInput().cursorVisible = visible;
    if (InputBackend* backend = InputSystem::Backend())
        backend->SetCursorVisible(visible);
}

}  // namespace Engine
