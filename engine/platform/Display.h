#pragma once
// The monitors the platform reports, in its order. Display 0 is the one the game's window is on and is always
// active. Any other display stays dark until it is activated: that opens a borderless full-screen window on
// it, drawn with the game window's context, which shows what the cameras aimed at that display draw. Off
// screen, or before the window opens, there is one display. A display whose activation failed reports the
// same failure once, however often it is asked for again.

#include <cstdint>
#include <string>

namespace Engine {

class Display {
public:
    static int Count();
    static bool IsActive(int index);
    // Opens the window of display `index` (nothing to do for an active one). False, with `error`, for a
    // display the platform does not report, without the game's window, or when the platform refuses.
    static bool Activate(int index, std::string* error = nullptr);
    // Closes the window of display `index`, which goes dark again (nothing to do for display 0 or an
    // inactive one).
    static void Deactivate(int index);
    // The display whose window has the platform's window id `windowId`: 0 for the game window's and for an
    // id of no window of ours. Pointer positions are in that display's pixels.
    static int OfWindow(std::uint32_t windowId);
    // The size of what is drawn on the display in pixels: the game window's for display 0, the full-screen
    // window's for another active one, 0 x 0 for an inactive one.
    static int Width(int index);
    static int Height(int index);
    // Makes the drawing context draw into the display's window; false for an inactive display.
    static bool MakeCurrent(int index);
    // Shows what was drawn into the display's window.
    static void Present(int index);
};

}  // namespace Engine
