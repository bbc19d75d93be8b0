#pragma once
// The touchscreen: ten touch slots and the primary touch (the first finger down while no other was), each
// with id, position and delta in screen pixels (y up), start position, phase and press. "press",
// "position" and "delta" at the top read the primary touch.

#include "engine/input/InputDevice.h"

#include <cstdint>
#include <string_view>

namespace Engine {

enum class TouchPhase : std::uint8_t { None = 0, Began, Moved, Ended, Canceled, Stationary };

// A read-only view of one touch slot.
class TouchView {
public:
    explicit TouchView(const InputControl* touch) : touch_(touch) {}
    bool Valid() const { return touch_ != nullptr; }
    const InputControl* Control() const { return touch_; }
    int TouchId() const;
    Vector2 Position() const;
    Vector2 Delta() const;
    Vector2 StartPosition() const;
    TouchPhase Phase() const;
    // Began, moved or stationary: the finger is on the screen.
    bool IsInProgress() const;
    // The slot's press button: pressed and released this frame are latched.
    const InputControl* Press() const;

private:
    const InputControl* touch_;
};

class Touchscreen : public InputDevice {
public:
    static constexpr std::string_view LayoutName = "Touchscreen";
    static constexpr int MaxTouches = 10;
    static Touchscreen* Current();

    // Slot 0..MaxTouches-1; an invalid view (with an error logged) for another index.
    TouchView Touch(int index) const;
    TouchView PrimaryTouch() const;
    InputControl& Press() const { return *Control("press"); }
    InputControl& Position() const { return *Control("position"); }
    InputControl& Delta() const { return *Control("delta"); }

    // For the platform and tests: one change of a finger, in order. A new finger takes the first free slot;
    // changes of an unknown finger, or a finger beyond the slots, are dropped.
    void QueueTouch(int touchId, TouchPhase phase, Vector2 position, Vector2 delta = {});

    // The display touched last, in whose pixels the positions are: 0, the game window's, unless a second
    // display's window was touched.
    int DisplayIndex() const { return display_; }
    void SetDisplayIndex(int display) { display_ = display; }

protected:
    void MakeCurrent() override;
    void OnRemoved() override;

private:
    int display_ = 0;
};

}  // namespace Engine
