/*
 * Turns SDL events into values queued on the engine's input devices, and sends rumble, force
 * feedback, pointer and cursor requests back to SDL. The constructor starts the SDL subsystems and
 * adds the keyboard, mouse and accelerometers; pads are added when SDL reports them and the
 * touchscreen at the first touch. Poll pumps SDL and passes each queued event through
 * State::Handle, which takes the input events out and leaves the others. Positions are flipped
 * from SDL's y down to y up on the way in, and back when the pointer is warped.
 */
#include "engine/sdl/SdlInputBackend.h"

#include "engine/input/Accelerometer.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Display.h"
#include "engine/platform/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// Used for both start and shutdown: SDL counts the users of each subsystem, so the two masks have
// to match.
constexpr Uint32 Subsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR | SDL_INIT_EVENTS;
// SDL ends a rumble after at most this long; a held speed is sent again well before.
constexpr Uint32 RumbleMs = 0xffff;
constexpr Uint32 RumbleRefreshMs = 30000;

const char* ButtonPath(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "buttonSouth";
        case SDL_CONTROLLER_BUTTON_B:
            return "buttonEast";
        case SDL_CONTROLLER_BUTTON_X:
            return "buttonWest";
        case SDL_CONTROLLER_BUTTON_Y:
            return "buttonNorth";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "select";
        case SDL_CONTROLLER_BUTTON_START:
            return "start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "leftStickPress";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "rightStickPress";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "leftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "rightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "dpad/up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "dpad/down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "dpad/left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "dpad/right";
        default:
            // Buttons without a path here give null, which Queue drops.
            return nullptr;
    }
}

// Axis path and value: sticks -1..1 with y up (SDL's points down), triggers 0..1.
std::pair<const char*, float> Axis(Uint8 axis, Sint16 raw) {
    // The raw range is lopsided: -32768 / 32767 is slightly below -1, so the result is clamped.
    const float v = Mathf::Clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return {"leftStick/x", v};
        case SDL_CONTROLLER_AXIS_LEFTY:
            return {"leftStick/y", -v};
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return {"rightStick/x", v};
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return {"rightStick/y", -v};
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return {"leftTrigger", Mathf::Clamp01(v)};
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return {"rightTrigger", Mathf::Clamp01(v)};
        default:
            return {nullptr, 0};
    }
}

std::string_view LayoutOf(SDL_GameController* controller) {
    switch (SDL_GameControllerGetType(controller)) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return Gamepad::DualShockLayoutName;
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE:
            return Gamepad::XInputLayoutName;
        default:
            // Types without a layout of their own, unknown ones included, use the general gamepad
            // layout.
            return Gamepad::LayoutName;
    }
}

void Queue(InputDevice* device, const char* path, InputValue value) {
    // Accepts a missing device, an unmapped path or a control the device lacks, so callers can
    // pass lookup results on unchecked.
    if (device == nullptr || path == nullptr)
        return;
    if (InputControl* c = device->Control(path))
        InputSystem::QueueValue(*c, value);
}

InputDeviceDescription Describe(const char* deviceClass, std::string product, std::string serial = {}) {
    InputDeviceDescription d;
    d.interfaceName = "SDL";
    d.deviceClass = deviceClass;
    d.product = std::move(product);
    d.serial = std::move(serial);
    return d;
}

}  // namespace

struct SdlInputBackend::State {
    struct Pad {
        // SDL's instance id, which stays the same while the pad is connected; later events name
        // the pad by it.
        SDL_JoystickID id = -1;
        SDL_GameController* controller = nullptr;
        Gamepad* device = nullptr;
        // Last requested motor speeds, 0 to 1, kept so that Poll can send them again.
        float low = 0;
        float high = 0;
        Uint32 sentAt = 0;
    };
    struct Sensor {
        SDL_SensorID id = -1;
        // The device index is what SDL needs to open the sensor, while id is what its events
        // carry.
        int index = -1;
        // Null while the sensor is disabled; SetDeviceEnabled opens and closes it.
        SDL_Sensor* open = nullptr;
        Accelerometer* device = nullptr;
    };

    // Set once SDL has started. While it is false, Poll does nothing and the destructor has
    // nothing to shut down.
    bool ready = false;
    bool cursorVisible = true;  // remembered while there is no video (no window)
    Keyboard* keyboard = nullptr;
    Mouse* mouse = nullptr;
    Touchscreen* touch = nullptr;
    std::vector<Pad> pads;
    std::vector<Sensor> sensors;
    // Fingers now on the screen, each SDL touch and finger pair with the id given to the engine.
    std::vector<std::pair<std::pair<SDL_TouchID, SDL_FingerID>, int>> fingers;
    // Starts at 1 because FingerId returns 0 for an unknown finger.
    int nextFinger = 1;
    std::optional<std::pair<int, int>> pendingWarp;  // window pixels of a warp whose motion is still to come

    // Force feedback: the wheel, each effect's id once made (-1 before) and whether it plays.
    SDL_Haptic* haptic = nullptr;
    bool hapticTried = false;
    // Indexed by the number of the ForceEffect value, like playing.
    int effects[4] = {-1, -1, -1, -1};
    bool playing[4] = {false, false, false, false};

    void CloseHaptic() {
        if (haptic != nullptr) {
            SDL_HapticClose(haptic);
            haptic = nullptr;
        }
        for (int i = 0; i < 4; ++i) {
            // Effect ids belong to the device just closed, so they must not be used with another
            // one.
            effects[i] = -1;
            playing[i] = false;
        }
    }

    Pad* FindPad(SDL_JoystickID id) {
        // The pointer goes into the vector, so it holds only until a pad is added or removed.
        for (auto& p : pads) {
            if (p.id == id)
                return &p;
        }
        return nullptr;
    }

    static Vector2 WindowSize(Uint32 windowId) {
        SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
        // An event without a window, or whose window is gone, is measured against the window under
        // the mouse. With none there either the size is 0 by 0.
        if (window == nullptr)
            window = SDL_GetMouseFocus();
        int w = 0;
        int h = 0;
        if (window != nullptr)
            SDL_GetWindowSize(window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    void AddPad(int index) {
        // The index is a place in SDL's current device list and can shift, so the lasting instance
        // id is read from the opened controller and kept instead.
        SDL_GameController* controller = SDL_GameControllerOpen(index);
        if (controller == nullptr) {
            Log::Warning("A game controller cannot be opened: {0}", SDL_GetError());
            return;
        }
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        // SDL counts repeated opens of one controller, so the close here gives back the extra one
        // and leaves the first entry's handle open.
        if (FindPad(id) != nullptr) {
            SDL_GameControllerClose(controller);  // reported twice
            return;
        }
        // 32 hex digits and the closing zero.
        char guid[33] = {};
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), guid, sizeof guid);
        const char* name = SDL_GameControllerName(controller);
        const char* serial = SDL_GameControllerGetSerial(controller);
        const char* path = SDL_GameControllerPath(controller);
        // The GUID is shared by pads of the same model; the serial and path, where SDL knows them,
        // tell two such pads apart.
        const std::string identity =
            std::string(guid) + "/" + (serial ? serial : "") + "/" + (path ? path : "");
        auto* device = dynamic_cast<Gamepad*>(
            InputSystem::AddDevice(Describe("Gamepad", name ? name : "", identity), LayoutOf(controller)));
        // A device that could not be made as a Gamepad leaves no entry, so the controller is
        // closed at once.
        if (device == nullptr) {
            SDL_GameControllerClose(controller);
            return;
        }
        pads.push_back({id, controller, device, 0, 0, 0});
        // The state it has now, since SDL reports only changes.
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; b++) {
            const auto button = static_cast<SDL_GameControllerButton>(b);
            if (const char* p = ButtonPath(static_cast<Uint8>(b)))
                Queue(device, p,
                      InputValue(static_cast<float>(SDL_GameControllerGetButton(controller, button))));
        }
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; a++) {
            const auto axis = static_cast<SDL_GameControllerAxis>(a);
            const auto [p, v] = Axis(static_cast<Uint8>(a), SDL_GameControllerGetAxis(controller, axis));
            Queue(device, p, InputValue(v));
        }
    }

    void RemovePad(SDL_JoystickID id) {
        auto it = std::find_if(pads.begin(), pads.end(), [&](const Pad& p) { return p.id == id; });
        if (it == pads.end())
            return;
        // Copied because the erase ends the entry's life. With the entry gone first, a
        // SetMotorSpeeds call during the removal would not find the pad; the SDL handle is closed
        // last.
        Pad pad = *it;
        pads.erase(it);
        if (pad.device != nullptr)
            InputSystem::RemoveDevice(*pad.device);
        SDL_GameControllerClose(pad.controller);
    }

    void AddSensors() {
        for (int i = 0; i < SDL_NumSensors(); i++) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL)
                continue;
            const char* name = SDL_SensorGetDeviceName(i);
            const SDL_SensorID id = SDL_SensorGetDeviceInstanceID(i);
            auto* device = dynamic_cast<Accelerometer*>(InputSystem::AddDevice(
                Describe("Sensor", name ? name : "", std::to_string(id)), Accelerometer::LayoutName));
            // Only listed here, not opened: readings start when SetDeviceEnabled turns the sensor
            // on.
            if (device != nullptr)
                sensors.push_back({id, i, nullptr, device});
        }
    }

    int FingerId(SDL_TouchID touchId, SDL_FingerID fingerId, bool begin) {
        const auto key = std::pair(touchId, fingerId);
        for (const auto& [k, id] : fingers) {
            if (k == key)
                return id;
        }
        // Only a touch-down creates an id. A move or lift of a finger whose start was not seen
        // gives 0, and Finger ignores it.
        if (!begin)
            return 0;
        fingers.emplace_back(key, nextFinger);
        // Ids are not reused: if fingers 1 and 2 are down and the first lifts and returns, it
        // becomes 3.
        return nextFinger++;
    }

    void Finger(const SDL_TouchFingerEvent& e) {
        if (touch == nullptr)
            touch = dynamic_cast<Touchscreen*>(
                InputSystem::AddDevice(Describe("Touchscreen", "Touchscreen"), Touchscreen::LayoutName));
        if (touch == nullptr)
            return;
        const Vector2 size = WindowSize(e.windowID);
        touch->SetDisplayIndex(Display::OfWindow(e.windowID));
        // SDL gives fractions of the window with y down. In an 800 by 600 window, (0.25, 0.25)
        // becomes (200, 450).
        const Vector2 at(e.x * size.x, (1 - e.y) * size.y);
        const Vector2 delta(e.dx * size.x, -e.dy * size.y);
        const bool begin = e.type == SDL_FINGERDOWN;
        const int id = FingerId(e.touchId, e.fingerId, begin);
        if (id == 0)
            return;
        const TouchPhase phase = begin                    ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        // Only a move carries a delta. The finger is forgotten after its end has been queued, so
        // that the last event still has the right id.
        touch->QueueTouch(id, phase, at, phase == TouchPhase::Moved ? delta : Vector2());
        if (phase == TouchPhase::Ended)
            std::erase_if(fingers, [&](const auto& f) { return f.second == id; });
    }

    void MouseMotion(const SDL_MouseMotionEvent& e) {
        // SDL also makes mouse events out of touches. Finger already reports those, so they are
        // skipped here and in the button and wheel handlers.
        if (e.which == SDL_TOUCH_MOUSEID || mouse == nullptr)
            return;
        // Compared in SDL's window pixels, before the flip, since WarpPointer stores the target
        // that way.
        if (pendingWarp && pendingWarp->first == e.x && pendingWarp->second == e.y) {
            pendingWarp.reset();  // our own warp: already in the position, and never a delta
            return;
        }
        const Vector2 size = WindowSize(e.windowID);
        mouse->SetDisplayIndex(Display::OfWindow(e.windowID));
        // With y up, a pointer at y 100 in a window 600 high is reported at 500; the delta's y
        // changes sign to match.
        Queue(mouse, "position",
              InputValue(Vector2(static_cast<float>(e.x), size.y - static_cast<float>(e.y))));
        Queue(mouse, "delta", InputValue(Vector2(static_cast<float>(e.xrel), -static_cast<float>(e.yrel))));
    }

    void MouseButton(const SDL_MouseButtonEvent& e) {
        if (e.which == SDL_TOUCH_MOUSEID)
            return;
        // Buttons beyond these five give a null path, and Queue drops them.
        const char* path = e.button == SDL_BUTTON_LEFT     ? "leftButton"
                           : e.button == SDL_BUTTON_RIGHT  ? "rightButton"
                           : e.button == SDL_BUTTON_MIDDLE ? "middleButton"
                           : e.button == SDL_BUTTON_X1     ? "backButton"
                           : e.button == SDL_BUTTON_X2     ? "forwardButton"
                                                           : nullptr;
        if (mouse != nullptr)
            mouse->SetDisplayIndex(Display::OfWindow(e.windowID));
        Queue(mouse, path, InputValue(e.state == SDL_PRESSED ? 1.0f : 0.0f));
    }

    void Wheel(const SDL_MouseWheelEvent& e) {
        if (e.which == SDL_TOUCH_MOUSEID)
            return;
        // With a flipped wheel SDL reports the opposite sign, so -1 brings back the usual
        // direction.
        const float flip = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Queue(mouse, "scroll",
              InputValue(Vector2(e.preciseX, e.preciseY) * (flip * Mouse::ScrollUnitsPerNotch)));
    }

    void Key(const SDL_KeyboardEvent& e) {
        if (e.repeat != 0)
            return;  // held keys repeat; the key is still just held
        // The scancode names the key's place, not its letter, so bindings do not move with the
        // keyboard layout. The cast needs Engine::Key to share SDL's scancode numbers, and the
        // qualifier is needed because this method hides the type's name.
        const std::string_view name = Keyboard::KeyName(static_cast<Engine::Key>(e.keysym.scancode));
        if (name.empty())
            return;
        // The view need not end in a zero, so a string is made from it; that temporary lives until
        // Queue returns.
        Queue(keyboard, std::string(name).c_str(), InputValue(e.state == SDL_PRESSED ? 1.0f : 0.0f));
    }

    // Handles an input event; false for events that belong to others.
    bool Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                Key(e.key);
                return true;
            case SDL_MOUSEMOTION:
                MouseMotion(e.motion);
                return true;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                MouseButton(e.button);
                return true;
            case SDL_MOUSEWHEEL:
                Wheel(e.wheel);
                return true;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                Finger(e.tfinger);
                return true;
            case SDL_CONTROLLERDEVICEADDED:
                // For an added device SDL puts a device index in this field; for a removed one it
                // is the instance id that FindPad and RemovePad use.
                AddPad(e.cdevice.which);
                return true;
            case SDL_CONTROLLERDEVICEREMOVED:
                RemovePad(e.cdevice.which);
                return true;
            case SDL_CONTROLLERAXISMOTION: {
                const Pad* pad = FindPad(e.caxis.which);
                const auto [path, value] = Axis(e.caxis.axis, e.caxis.value);
                // Events can name a pad that was never added or is already removed; the null
                // device makes Queue ignore them.
                Queue(pad ? pad->device : nullptr, path, InputValue(value));
                return true;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const Pad* pad = FindPad(e.cbutton.which);
                Queue(pad ? pad->device : nullptr, ButtonPath(e.cbutton.button),
                      InputValue(e.cbutton.state == SDL_PRESSED ? 1.0f : 0.0f));
                return true;
            }
            case SDL_SENSORUPDATE:
                for (const Sensor& s : sensors) {
                    if (s.id != e.sensor.which || s.device == nullptr)
                        continue;
                    // SDL reports metres per second squared; the division below turns that into
                    // multiples of StandardGravity.
                    const Vector3 g(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]);
                    InputSystem::QueueValue(s.device->Acceleration(),
                                            InputValue(g / Accelerometer::StandardGravity));
                }
                return true;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                    e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    InputSystem::SetFocus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
                return false;  // the window layer wants it too
            default:
                // Raw joystick events duplicate the controller events; other kinds are not input.
                return e.type >= SDL_JOYAXISMOTION && e.type < SDL_CONTROLLERAXISMOTION;
        }
    }

    // SDL's filter convention is the reverse of Handle's: 0 takes the event off the queue, 1
    // leaves it for others.
    static int Filter(void* self, SDL_Event* e) { return static_cast<State*>(self)->Handle(*e) ? 0 : 1; }
};

SdlInputBackend::SdlInputBackend() : state_(std::make_unique<State>()) {
    // Lets pads report while no window has focus. It is set before the subsystems start so that it
    // applies from the beginning.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(Subsystems) != 0) {
        Log::Error("The input back end cannot start SDL: {0}", SDL_GetError());
        return;
    }
    state_->ready = true;
    state_->keyboard = dynamic_cast<Keyboard*>(
        InputSystem::AddDevice(Describe("Keyboard", "Keyboard"), Keyboard::LayoutName));
    state_->mouse =
        dynamic_cast<Mouse*>(InputSystem::AddDevice(Describe("Mouse", "Mouse"), Mouse::LayoutName));
    state_->AddSensors();
}

SdlInputBackend::~SdlInputBackend() {
    if (!state_->ready)
        return;
    // Handles are closed before their subsystems quit, as quitting would leave them pointing at
    // freed devices.
    for (auto& pad : state_->pads)
        SDL_GameControllerClose(pad.controller);
    for (auto& sensor : state_->sensors) {
        if (sensor.open != nullptr)
            SDL_SensorClose(sensor.open);
    }
    if (state_->hapticTried) {
        state_->CloseHaptic();
        SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK);
    }
    SDL_QuitSubSystem(Subsystems);
}

bool SdlInputBackend::Ready() const {
    return state_->ready;
}

void SdlInputBackend::Poll() {
    if (!state_->ready)
        return;
    // Pumping moves the system's events into SDL's queue, and the filter then visits them in
    // order. Events that Handle does not claim remain for the next reader.
    SDL_PumpEvents();
    SDL_FilterEvents(&State::Filter, state_.get());
    // Held rumble outlasts SDL's longest one.
    const Uint32 now = SDL_GetTicks();
    for (auto& pad : state_->pads) {
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
        // 0x00000100 it gives 512 ms. Pads at rest are left alone.
        if ((pad.low > 0 || pad.high > 0) && now - pad.sentAt >= RumbleRefreshMs) {
            SDL_GameControllerRumble(pad.controller, static_cast<Uint16>(pad.low * 65535),
                                     static_cast<Uint16>(pad.high * 65535), RumbleMs);
            pad.sentAt = now;
        }
    }
}

void SdlInputBackend::SetMotorSpeeds(InputDevice& device, float lowFrequency, float highFrequency) {
    for (auto& pad : state_->pads) {
        if (pad.device != &device)
            continue;
        // Clamped before scaling, since a value outside 0 to 1 would not fit the 16 bits: 0.5 is
        // sent as 32767. Two zeros stop the motors and end the refresh in Poll.
        pad.low = Mathf::Clamp01(lowFrequency);
        pad.high = Mathf::Clamp01(highFrequency);
        pad.sentAt = SDL_GetTicks();
        SDL_GameControllerRumble(pad.controller, static_cast<Uint16>(pad.low * 65535),
                                 static_cast<Uint16>(pad.high * 65535), RumbleMs);
    }
}

namespace {

Sint16 Level16(float v) {
    // Scaling by 32767 keeps both signs alike: 1 gives 32767, -1 gives -32767 and 0.5 gives 16383.
    return static_cast<Sint16>(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
}

Uint16 Coefficient16(float v) {
    // Stops at 32767, not 65535, because SDL's coefficient fields are signed and MakeEffect casts
    // the result to Sint16.
    return static_cast<Uint16>(Mathf::Clamp01(v) * 32767.0f);
}

// One SDL effect description for our values; every effect lasts until it is stopped.
SDL_HapticEffect MakeEffect(ForceEffect effect, const ForceEffectValues& v) {
    // Zeroed first, so fields not set below, such as delay and the attack and fade times, are 0.
    SDL_HapticEffect e{};
    switch (effect) {
        case ForceEffect::Constant:
            e.type = SDL_HAPTIC_CONSTANT;
            e.constant.direction.type = SDL_HAPTIC_CARTESIAN;
            // The direction points along the first axis alone, so the sign of level decides which
            // way it pushes.
            e.constant.direction.dir[0] = 1;
            e.constant.length = SDL_HAPTIC_INFINITY;
            e.constant.level = Level16(v.level);
            break;
        case ForceEffect::Periodic:
            e.type = SDL_HAPTIC_SINE;
            e.periodic.direction.type = SDL_HAPTIC_CARTESIAN;
            e.periodic.direction.dir[0] = 1;
            e.periodic.length = SDL_HAPTIC_INFINITY;
            // Seconds to milliseconds, 0.05 becoming 50. The lower limit keeps the period from
            // being 0, the upper one fits the field.
            e.periodic.period = static_cast<Uint16>(std::clamp(v.period * 1000.0f, 1.0f, 65535.0f));
            e.periodic.magnitude = Level16(v.level);
            e.periodic.offset = Level16(v.offset);
            // SDL counts phase in hundredths of a degree, so 0.25 gives 8999, a quarter turn; 1
            // stays just below the full 36000.
            e.periodic.phase = static_cast<Uint16>(Mathf::Clamp01(v.phase) * 35999.0f);
            break;
        case ForceEffect::Friction:
        case ForceEffect::Spring: {
            e.type = effect == ForceEffect::Friction ? SDL_HAPTIC_FRICTION : SDL_HAPTIC_SPRING;
            e.condition.length = SDL_HAPTIC_INFINITY;
            const Uint16 c = Coefficient16(v.level);
            const Uint16 saturation = static_cast<Uint16>(Mathf::Clamp01(v.saturation) * 65535.0f);
            // Both sides get the same limit and coefficient, so the effect resists equally in
            // either direction around its centre.
            e.condition.right_sat[0] = e.condition.left_sat[0] = saturation;
            e.condition.right_coeff[0] = e.condition.left_coeff[0] = static_cast<Sint16>(c);
            e.condition.deadband[0] = static_cast<Uint16>(Mathf::Clamp01(v.deadBand) * 65535.0f);
            e.condition.center[0] = Level16(v.offset);
            break;
        }
    }
    return e;
}

// Gives the same constants that MakeEffect uses as types, for testing against SDL's mask of
// supported effects. A value outside the enum gives 0 and so counts as unsupported.
unsigned EffectBit(ForceEffect effect) {
    switch (effect) {
        case ForceEffect::Constant:
            return SDL_HAPTIC_CONSTANT;
        case ForceEffect::Periodic:
            return SDL_HAPTIC_SINE;
        case ForceEffect::Friction:
            return SDL_HAPTIC_FRICTION;
        case ForceEffect::Spring:
            return SDL_HAPTIC_SPRING;
    }
    return 0;
}

}  // namespace

bool SdlInputBackend::OpenForceFeedback() {
    State& s = *state_;
    if (s.haptic != nullptr)
        return true;
    // The search runs once in the life of the back end. After that the answer is true only while
    // the device found is open.
    if (!s.ready || s.hapticTried)
        return false;
    s.hapticTried = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK) != 0) {
        Log::Warning("Force feedback is not available: {0}", SDL_GetError());
        return false;
    }
    // The first joystick that plays a constant force: a wheel's, not a pad's rumble.
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h == nullptr)
            continue;
        if ((SDL_HapticQuery(h) & SDL_HAPTIC_CONSTANT) != 0) {
            s.haptic = h;
            Log::Info("Force feedback on \"{0}\"", SDL_HapticName(i) ? SDL_HapticName(i) : "wheel");
            return true;
        }
        // Devices that were opened only to ask about their effects are given back.
        SDL_HapticClose(h);
    }
    return false;
}

void SdlInputBackend::UpdateForceEffect(ForceEffect effect, const ForceEffectValues& values) {
    State& s = *state_;
    // The device was chosen for its constant force alone, so the other effects may be lacking and
    // are checked each time.
    if (s.haptic == nullptr || (SDL_HapticQuery(s.haptic) & EffectBit(effect)) == 0)
        return;
    const int slot = static_cast<int>(effect);
    SDL_HapticEffect e = MakeEffect(effect, values);
    // The first call creates the effect with these values and later ones change it in place, so an
    // effect that is playing does not have to be restarted. A failed creation leaves -1, and the
    // next call tries again.
    if (s.effects[slot] < 0) {
        s.effects[slot] = SDL_HapticNewEffect(s.haptic, &e);
        if (s.effects[slot] < 0)
            Log::Warning("A force effect cannot be made: {0}", SDL_GetError());
        return;
    }
    SDL_HapticUpdateEffect(s.haptic, s.effects[slot], &e);
}

void SdlInputBackend::PlayForceEffect(ForceEffect effect, bool play) {
    State& s = *state_;
    const int slot = static_cast<int>(effect);
    if (s.haptic == nullptr || s.playing[slot] == play)
        return;
    // Reached only when starting, since an effect that was never made is not playing. It is
    // created with default values, which a later update can change.
    if (s.effects[slot] < 0)
        UpdateForceEffect(effect, {});
    // Still missing means unsupported or refused. The playing flag stays false, so a later call
    // tries again.
    if (s.effects[slot] < 0)
        return;
    // One run is enough because every effect has infinite length; it lasts until the stop below.
    if (play)
        SDL_HapticRunEffect(s.haptic, s.effects[slot], 1);
    else
        SDL_HapticStopEffect(s.haptic, s.effects[slot]);
    s.playing[slot] = play;
}

void SdlInputBackend::SetAutoCentre(bool on) {
    // SDL takes a strength in percent, so this is either full centring or none. Devices without
    // the feature are left as they are.
    if (state_->haptic != nullptr && (SDL_HapticQuery(state_->haptic) & SDL_HAPTIC_AUTOCENTER) != 0)
        SDL_HapticSetAutocenter(state_->haptic, on ? 100 : 0);
}

void SdlInputBackend::CloseForceFeedback() {
    state_->CloseHaptic();
}

void SdlInputBackend::SetDeviceEnabled(InputDevice& device, bool enabled) {
    for (auto& sensor : state_->sensors) {
        if (sensor.device != &device)
            continue;
        if (enabled && sensor.open == nullptr) {
            // SDL sends readings only for open sensors. After a failed open the pointer stays
            // null, so enabling again makes another attempt.
            sensor.open = SDL_SensorOpen(sensor.index);
            if (sensor.open == nullptr)
                Log::Warning("The accelerometer cannot be opened: {0}", SDL_GetError());
        } else if (!enabled && sensor.open != nullptr) {
            SDL_SensorClose(sensor.open);
            sensor.open = nullptr;
        }
    }
}

void SdlInputBackend::WarpPointer(Vector2 position) {
    // The window under the mouse is preferred, then the one with keyboard focus; with neither
    // there is nothing to measure the position against.
    SDL_Window* window = SDL_GetMouseFocus();
    if (window == nullptr)
        window = SDL_GetKeyboardFocus();
    if (window == nullptr)
        return;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const int x = static_cast<int>(position.x);
    // Back to SDL's y down: in a window 600 high, y 450 becomes 150.
    const int y = h - static_cast<int>(position.y);
    // Noted before the warp, so that MouseMotion can tell the resulting event from a movement by
    // the player.
    state_->pendingWarp = std::pair(x, y);
    SDL_WarpMouseInWindow(window, x, y);
}

bool SdlInputBackend::CursorVisible() const {
    // Without the video subsystem SDL has no cursor to ask about, so the last requested value is
    // returned.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return state_->cursorVisible;
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void SdlInputBackend::SetCursorVisible(bool visible) {
    // Remembered in either case, so CursorVisible gives the requested state even when there is no
    // video to apply it to.
    state_->cursorVisible = visible;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace Engine
