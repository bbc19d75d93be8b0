// The SDL back end against SDL's own virtual controllers and pushed events: no display is needed.

#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/sdl/SdlInputBackend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace Engine;

// Holds the values of the latest rumble call and the number of calls. SDL gets its address as
// userdata, so it has to outlive the attached pad.
struct Rumble {
    int calls = 0;
    Uint16 low = 0;
    Uint16 high = 0;
};

// SDL calls this in place of driving motors. Returning 0 reports success.
int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    auto* r = static_cast<Rumble*>(userdata);
    r->calls++;
    r->low = low;
    r->high = high;
    return 0;
}

// The input system owns the back end once it is set; backend_ is a borrowed pointer.
class SdlInputBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        InputSystem::Reset();
        auto backend = std::make_unique<SdlInputBackend>();
        backend_ = backend.get();
        InputSystem::SetBackend(std::move(backend));
        // A skip in SetUp keeps the test body from running, while TearDown still resets the input
        // system.
        if (!backend_->Ready())
            GTEST_SKIP() << "SDL cannot start here";
    }
    void TearDown() override { InputSystem::Reset(); }

    // A PlayStation 4 pad made of SDL's virtual controller, triggers at rest (raw -32768: raw 0 is half way).
    int AttachPad(Rumble& rumble) {
        SDL_VirtualJoystickDesc desc;
        // Clears the callbacks that are not set below, so SDL finds null there and not garbage.
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
        desc.vendor_id = 0x054c;
        desc.product_id = 0x09cc;
        desc.name = "Virtual Pad";
        desc.userdata = &rumble;
        desc.Rumble = RecordRumble;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        // The test's own handle, through which it moves the controls. It is closed before the pad
        // is detached.
        joystick_ = SDL_JoystickOpen(index);
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
        return index;
    }

    SdlInputBackend* backend_ = nullptr;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SdlInputBackendTest, VirtualControllersArriveMoveRumbleAndLeave) {
    Rumble rumble;
    const int index = AttachPad(rumble);
    InputSystem::Update();
    InputSystem::Update();
    Gamepad* pad = Gamepad::Current();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->Name(), "DualShockGamepad");
    // The name given to SDL arrives as the product, not as the name of the device.
    EXPECT_EQ(pad->Description().product, "Virtual Pad");
    EXPECT_EQ(pad->LeftTrigger().ReadFloat(), 0);

    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: up
    // The full raw range maps to 0..1: -32768 read as 0 above, and 32767 reads as 1.
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    InputSystem::Update();
    EXPECT_TRUE(pad->ButtonSouth().IsPressed());
    EXPECT_FLOAT_EQ(pad->Control("leftStick/up")->ReadFloat(), 1);
    EXPECT_FLOAT_EQ(pad->RightTrigger().ReadFloat(), 1);

    pad->SetMotorSpeeds(0.5f, 1);
    EXPECT_EQ(rumble.calls, 1);
    // 0.5 * 65535 is 32767.5, cut to 32767. Both motors are set by a single call.
    EXPECT_EQ(rumble.low, 32767);
    EXPECT_EQ(rumble.high, 65535);

    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index);
    InputSystem::Update();
    // The pad object outlives its removal, so a held pointer can still be asked whether the device
    // is there.
    EXPECT_FALSE(pad->Added());
    EXPECT_EQ(Gamepad::Current(), nullptr);
}

TEST_F(SdlInputBackendTest, KeysByScancodeWithoutRepeatsAndMouseWithYUp) {
    Keyboard* keyboard = Keyboard::Current();
    Mouse* mouse = Mouse::Current();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_NE(mouse, nullptr);
    // Only the scancode is filled in and the key symbol stays zero, so the key has to be found by
    // its position. SDL copies the pushed event, which is why a local is enough.
    auto key = [](Uint32 type, SDL_Scancode code, Uint8 repeat) {
        SDL_Event e;
        SDL_zero(e);
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    };
    key(SDL_KEYDOWN, SDL_SCANCODE_W, 0);
    key(SDL_KEYUP, SDL_SCANCODE_W, 0);  // a tap within one frame
    key(SDL_KEYDOWN, SDL_SCANCODE_KP_8, 0);
    InputSystem::Update();
    // Press and release arrive in one update, and both must be reported though the key ends up
    // released.
    EXPECT_TRUE(keyboard->KeyControl(Key::W)->WasPressedThisFrame());
    EXPECT_TRUE(keyboard->KeyControl(Key::W)->WasReleasedThisFrame());
    EXPECT_TRUE(keyboard->KeyControl(Key::Numpad8)->IsPressed());
    // The key is still down from the previous update, so a repeat must not count as a new press.
    key(SDL_KEYDOWN, SDL_SCANCODE_KP_8, 1);  // auto-repeat of the held key
    InputSystem::Update();
    EXPECT_FALSE(keyboard->KeyControl(Key::Numpad8)->WasPressedThisFrame());

    SDL_Event motion;
    SDL_zero(motion);
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 3;
    motion.motion.yrel = 4;  // down the screen
    SDL_PushEvent(&motion);
    SDL_Event wheel;
    SDL_zero(wheel);
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1;
    SDL_PushEvent(&wheel);
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    InputSystem::Update();
    // SDL counts y downwards, so a yrel of 4 becomes -4, while x keeps its sign.
    EXPECT_EQ(mouse->Delta().ReadVector2(), Vector2(3, -4));
    // One wheel notch reads as 120.
    EXPECT_EQ(mouse->Control("scroll/y")->ReadFloat(), 120);
    // Events that are no input stay for the window layer.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
    // The event queue is shared by the whole process, so the quit event is removed before another
    // test can meet it.
    SDL_FlushEvent(SDL_QUIT);
}

}  // namespace
