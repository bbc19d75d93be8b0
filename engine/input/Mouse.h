#pragma once
// The mouse: position in screen pixels with y pointing up, motion and scroll deltas that add up within a
// frame (120 scroll units per wheel notch), and five buttons.

#include "engine/input/InputDevice.h"

#include <string_view>

namespace Engine {

class Mouse : public InputDevice {
public:
    static constexpr std::string_view LayoutName = "Mouse";
    static constexpr float ScrollUnitsPerNotch = 120;
    static Mouse* Current();

    InputControl& Position() const { return *Control("position"); }
    InputControl& Delta() const { return *Control("delta"); }
    InputControl& Scroll() const { return *Control("scroll"); }
    InputControl& LeftButton() const { return *Control("leftButton"); }
    InputControl& RightButton() const { return *Control("rightButton"); }
    InputControl& MiddleButton() const { return *Control("middleButton"); }

    // Moves the pointer; the move shows in the position but never as a delta.
    void WarpCursorPosition(Vector2 position);

protected:
    void MakeCurrent() override;
    void OnRemoved() override;
};

}  // namespace Engine
