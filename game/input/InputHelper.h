#pragma once
// Input queries several parts of the game share: any key or tap, the menu arrows, a touch over the
// interface, the accelerometer.

#include "engine/input/Touchscreen.h"

class InputHelper {
public:
    // True in the frame in which, on the current device of each kind, one of these went down: any key; the
    // left mouse button; a gamepad's face button; Button1 to Button4 of the current steering wheel.
    static bool AnyKeyOnDown();
    // True while any touch of the current touchscreen is held.
    static bool AnyTap();

    // The arrows of the menu set's "Input" map: pressed in this frame, held, released in this frame. All
    // false while that map is off.
    static bool LeftArrowOnDown();
    static bool RightArrowOnDown();
    static bool UpArrowOnDown();
    static bool DownArrowOnDown();
    static bool LeftArrowIsPressed();
    static bool RightArrowIsPressed();
    static bool UpArrowIsPressed();
    static bool DownArrowIsPressed();
    static bool LeftArrowOnUp();
    static bool RightArrowOnUp();
    static bool UpArrowOnUp();
    static bool DownArrowOnUp();

    // True when the touch lies over any element of the interface (a button of the race display, say);
    // false without an event system.
    static bool IsPointerOverUIObject(const Engine::TouchView& touch);

    // Switch the current accelerometer on or off; nothing without one.
    static void EnableAccelerometer();
    static void DisableAccelerometer();
};
