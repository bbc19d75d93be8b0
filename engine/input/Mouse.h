#pragma once
// The mouse: position in screen pixels with y pointing up, motion and scroll deltas that add up within a
// frame (120 scroll units per wheel notch), and five buttons. The position is in the pixels of the display
// whose window the pointer is in.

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

    // The display the pointer is on: 0, the game window's, unless a second display's window has it.
    int DisplayIndex() const { return display_; }
    void SetDisplayIndex(int display) { display_ = display; }

protected:
    void MakeCurrent() override;
    void OnRemoved() override;

private:
    int display_ = 0;
};

}  // namespace Engine
