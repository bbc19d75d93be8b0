#pragma once
// A canvas with an event system and its input module, fed by virtual keyboard, mouse, pad and touchscreen on
// a stepped clock, and a recorder component that logs every UI event it gets.

#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiInputModule.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

namespace Testing {

// Logs "enter Name", "click Name", ... into a shared list.
class EventRecorder : public Engine::Component,
                      public Engine::IPointerEnterHandler,
                      public Engine::IPointerExitHandler,
                      public Engine::IPointerDownHandler,
                      public Engine::IPointerUpHandler,
                      public Engine::IPointerClickHandler,
                      public Engine::ISelectHandler,
                      public Engine::IDeselectHandler,
                      public Engine::ISubmitHandler,
                      public Engine::ICancelHandler {
    ENGINE_COMPONENT(EventRecorder)
public:
    std::vector<std::string>* Log = nullptr;
    template <class F>
    void Fields(F&) {}

    void OnPointerEnter(Engine::PointerEventData&) override { Add("enter"); }
    void OnPointerExit(Engine::PointerEventData&) override { Add("exit"); }
    void OnPointerDown(Engine::PointerEventData&) override { Add("down"); }
    void OnPointerUp(Engine::PointerEventData&) override { Add("up"); }
    void OnPointerClick(Engine::PointerEventData&) override { Add("click"); }
    void OnSelect(Engine::BaseEventData&) override { Add("select"); }
    void OnDeselect(Engine::BaseEventData&) override { Add("deselect"); }
    void OnSubmit(Engine::BaseEventData&) override { Add("submit"); }
    void OnCancel(Engine::BaseEventData&) override { Add("cancel"); }

private:
    void Add(const char* what) {
        if (Log)
            Log->push_back(std::string(what) + " " + GetGameObject().Name());
    }
};

class UiInputTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::InputSystem::Reset();
        Engine::InputSystem::Install();
        keyboard = Engine::InputSystem::AddDevice<Engine::Keyboard>(Engine::Keyboard::LayoutName);
        mouse = Engine::InputSystem::AddDevice<Engine::Mouse>(Engine::Mouse::LayoutName);
        pad = Engine::InputSystem::AddDevice<Engine::Gamepad>(Engine::Gamepad::LayoutName);
        canvas = &AddCanvas();
        Engine::GameObject& o = Engine::GameObject::Create("EventSystem");
        system = &o.AddComponent<Engine::EventSystem>();
        module = &o.AddComponent<Engine::UiInputModule>();
        // The module has seen the devices at rest, so that the first move is a move.
        RunFrames(1);
    }
    void TearDown() override {
        UiTest::TearDown();
        Engine::InputSystem::Reset();
    }

    // Queues a control's value for the next frame.
    static void Set(Engine::InputDevice& device, std::string_view path, float value) {
        Engine::InputControl* c = device.Control(path);
        ASSERT_NE(c, nullptr) << path;
        Engine::InputSystem::QueueValue(*c, value);
    }
    static void Set(Engine::InputDevice& device, std::string_view path, Engine::Vector2 value) {
        Engine::InputControl* c = device.Control(path);
        ASSERT_NE(c, nullptr) << path;
        Engine::InputSystem::QueueValue(*c, Engine::InputValue(value));
    }
    void Key(Engine::Key key, bool down) {
        Engine::InputSystem::QueueValue(*keyboard->KeyControl(key), down ? 1.0f : 0.0f);
    }
    // Presses and lets go of a key over two frames.
    void Tap(Engine::Key key) {
        Key(key, true);
        RunFrames(1);
        Key(key, false);
        RunFrames(1);
    }
    void MoveMouse(Engine::Vector2 p) {
        Set(*mouse, "position", p);
        RunFrames(1);
    }
    void MouseButton(bool down) {
        Set(*mouse, "leftButton", down ? 1.0f : 0.0f);
        RunFrames(1);
    }

    // A button with a background image, a box of `size` centred `position` pixels from the output's centre.
    Engine::Button& AddButton(const std::string& name, Engine::Vector2 position,
                              Engine::Vector2 size = {100, 40}, Engine::Component* parent = nullptr) {
        Engine::RectTransform& rt = AddBox(name, parent ? *parent : *canvas, position, size);
        Add<Engine::Image>(rt);
        return Add<Engine::Button>(rt);
    }
    EventRecorder& Record(Engine::Component& c) {
        auto& r = Add<EventRecorder>(c);
        r.Log = &events;
        return r;
    }
    Engine::GameObject* Selected() const { return system->CurrentSelectedGameObject(); }

    Engine::Keyboard* keyboard = nullptr;
    Engine::Mouse* mouse = nullptr;
    Engine::Gamepad* pad = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::EventSystem* system = nullptr;
    Engine::UiInputModule* module = nullptr;
    std::vector<std::string> events;
};

}  // namespace Testing
