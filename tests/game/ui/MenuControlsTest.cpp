// Menu controls and window-bound objects: a button selected as it appears makes no select sound, a control
// hint shows the picture of the key or pad button of the device in use, and an object shown with some windows
// grows in with them and shrinks away with the others.

#include "engine/audio/Audio.h"
#include "engine/audio/EventEmitter.h"
#include "engine/input/Gamepad.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/Balance/BalanceTypes.h"
#include "game/Balance/InputSettings.h"
#include "game/audio/OneShotSounds.h"
#include "game/ui/controls/ControlIcon.h"
#include "game/ui/controls/CustomButton.h"
#include "game/ui/windows/AnimatedCodeWindow.h"
#include "game/ui/windows/ShowHideObjectsWithWindows.h"
#include "tests/game/ui/UiFixture.h"

#include <string>
#include <vector>

namespace {

using namespace Tarvik;
using Engine::GameObject;

class MenuControlsTest : public Testing::UiTest {};

TEST_F(MenuControlsTest, AButtonSelectedAsItAppearsMakesNoSelectSoundLaterItDoes) {
    std::vector<std::string> played;
    const auto previous = FMODExtentions::SetPlayer([&](const EventReference& e, float, Engine::Vector3) {
        played.push_back(e);
        return true;
    });
    GameObject& object = GameObject::Create("Button");
    object.SetActive(false);
    CustomButton& button = object.AddComponent<CustomButton>();
    button.EnableSounds = true;
    button.OnSelectEventRef = "event:/UI/Select";
    object.SetActive(true);
    button.Select();  // a window reselecting its control as it opens
    EXPECT_TRUE(played.empty());
    Engine::EventSystem::Current()->SetSelectedGameObject(nullptr);
    Frames(12);  // 0.24 s
    button.Select();
    FMODExtentions::SetPlayer(previous);
    EXPECT_EQ(played, (std::vector<std::string>{"event:/UI/Select"}));
}

TEST_F(MenuControlsTest, ButtonsAndWindowsAreHeardThroughTheShippedSounds) {
    Engine::RegisterAudioTypes();
    Engine::Audio::Init(Engine::AudioOutput::Silent);
    std::string error;
    const auto bank =
        Engine::Assets::Load<Engine::AudioBank>("Assets/Velmora_Assets/Audio/Master.asset", &error);
    ASSERT_TRUE(bank) << error;
    Engine::Audio::LoadBank(*bank);
    const auto previous = FMODExtentions::SetPlayer({});
    OneShotSounds::PlugIn();

    GameObject& object = GameObject::Create("Button");
    CustomButton& button = object.AddComponent<CustomButton>();
    button.EnableSounds = true;
    button.OnClickEventRef = "event:/UI/Click";
    GameObject& w = GameObject::Create("Window");
    w.SetActive(false);
    auto& window = w.AddComponent<AnimatedCodeWindow>();
    window.OpenEventRef = "event:/UI/Open";
    window.CloseEventRef = "event:/UI/Nowhere";

    Engine::LogCapture log;
    Engine::BaseEventData submit(Engine::EventSystem::Current());
    button.OnSubmit(submit);
    EXPECT_EQ(Engine::Audio::PlayingInstanceCount(), 1);
    WindowsController::OpenWindow(&window);
    EXPECT_EQ(Engine::Audio::PlayingInstanceCount(), 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    Frames(20);
    WindowsController::Back(false);  // an event the sounds lack: reported, nothing plays
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Event not found"), 1);

    FMODExtentions::SetPlayer(previous);
    Engine::Audio::Reset();
}

// A hint as the bar's buttons carry it: a picture, a key cap with its text, and what stands in on touch.
struct Hint {
    ControlIcon* icon = nullptr;
    GameObject* picture = nullptr;
    GameObject* cap = nullptr;
    Engine::TextLabel* text = nullptr;
    GameObject* instead = nullptr;
};

Hint MakeHint(const char* action) {
    GameObject& object = GameObject::Create(action);
    object.SetActive(false);
    Hint hint;
    auto child = [&](const char* name, GameObject& parent) -> GameObject& {
        GameObject& c = GameObject::Create(name);
        c.GetTransform().SetParent(&parent.GetTransform());
        return c;
    };
    hint.picture = &child("Picture", object);
    hint.cap = &child("Cap", object);
    hint.text = &child("Text", *hint.cap).AddComponent<Engine::TextLabel>();
    hint.instead = &child("Instead", object);
    hint.icon = &object.AddComponent<ControlIcon>();
    hint.icon->ActionName = action;
    hint.icon->KeyImage = &hint.picture->AddComponent<Engine::Image>();
    hint.icon->TextBackground = hint.cap;
    hint.icon->KeyText = hint.text;
    hint.icon->ObjectIfNotControll = hint.instead;
    object.SetActive(true);
    return hint;
}

TEST_F(MenuControlsTest, AControlHintShowsThePictureOfTheKeyOrPadButtonOfTheDeviceInUse) {
    // The shipped pictures.
    Engine::Graphics::RegisterTypes();
    GameBalance::RegisterBalanceTypes();
    Engine::Assets::ClearCache();  // the fixture's read of the root before the types were known
    B::Reset();
    std::string error;
    ASSERT_TRUE(B::TryLoad(error)) << error;
    // A pad connected: the actions' pad buttons are found as well.
    Engine::InputSystem::AddDevice<Engine::Gamepad>(Engine::Gamepad::XInputLayoutName);
    GameBalance::InputSettings& pictures = B::InputSettings();
    const Hint submit = MakeHint("Submit");
    const Hint additional = MakeHint("Additional");
    const Hint unknown = MakeHint("NoSuchAction");
    auto shown = [](const Hint& h) { return h.picture->GetComponent<Engine::Image>()->Sprite; };
    auto showsPicture = [&](const Hint& h, const std::shared_ptr<Engine::Texture2D>& expected) {
        EXPECT_TRUE(expected);
        EXPECT_TRUE(h.picture->ActiveSelf());
        EXPECT_FALSE(h.cap->ActiveSelf());
        EXPECT_FALSE(h.instead->ActiveSelf());
        EXPECT_EQ(shown(h), expected);
    };

    // The keys' pictures from the shipped settings.
    showsPicture(submit, pictures.GetHintIcon(InputDeviceType::Keyboard, "enter"));
    showsPicture(additional, pictures.GetHintIcon(InputDeviceType::Keyboard, "ctrl"));
    EXPECT_FALSE(unknown.picture->ActiveSelf());
    EXPECT_FALSE(unknown.cap->ActiveSelf());
    EXPECT_TRUE(unknown.instead->ActiveSelf());

    // The pad takes over with its family's pictures, each hint at once.
    MenuInputController::OnChangeDevice()(InputDeviceType::XBoxGamepad);
    showsPicture(submit, pictures.XboxIcons.GetSprite("buttonSouth"));
    showsPicture(additional, pictures.XboxIcons.GetSprite("buttonWest"));
    MenuInputController::OnChangeDevice()(InputDeviceType::DualShock);
    showsPicture(submit, pictures.DualShockIcons.GetSprite("buttonSouth"));
    EXPECT_NE(shown(submit), pictures.XboxIcons.GetSprite("buttonSouth"));

    // A key without a picture is written on the cap, short where a short form is known.
    pictures.IconsDict.erase("ctrl");
    MenuInputController::OnChangeDevice()(InputDeviceType::Keyboard);
    EXPECT_FALSE(additional.picture->ActiveSelf());
    EXPECT_TRUE(additional.cap->ActiveSelf());
    EXPECT_EQ(additional.text->Text(), "Ctrl");
    showsPicture(submit, pictures.GetHintIcon(InputDeviceType::Keyboard, "enter"));

    // A touch screen has no control for a menu action.
    submit.icon->ShowFor(InputDeviceType::Touchscreen);
    EXPECT_FALSE(submit.picture->ActiveSelf());
    EXPECT_FALSE(submit.cap->ActiveSelf());
    EXPECT_TRUE(submit.instead->ActiveSelf());

    // A hidden hint does not follow the device; shown again, it catches up with the one in use.
    additional.icon->GetGameObject().SetActive(false);
    MenuInputController::OnChangeDevice()(InputDeviceType::Touchscreen);
    EXPECT_TRUE(additional.cap->ActiveSelf());
    additional.icon->GetGameObject().SetActive(true);
    EXPECT_EQ(MenuInputController::CurrentDevice(), InputDeviceType::Keyboard);
    EXPECT_EQ(additional.text->Text(), "Ctrl");

    // A pad button without a picture and no keyboard to name it on: neither picture nor cap.
    pictures.XboxIcons.buttonWest = {};
    Engine::InputSystem::RemoveDevice(*keyboard);
    keyboard = nullptr;
    additional.icon->ShowFor(InputDeviceType::XBoxGamepad);
    EXPECT_FALSE(additional.picture->ActiveSelf());
    EXPECT_FALSE(additional.cap->ActiveSelf());
    EXPECT_FALSE(additional.instead->ActiveSelf());
}

TEST_F(MenuControlsTest, AnObjectShownWithSomeWindowsFollowsTheTopWindow) {
    GameObject& a = GameObject::Create("Hub");
    a.SetActive(false);
    Window& hub = a.AddComponent<Window>();
    GameObject& b = GameObject::Create("Groups");
    b.SetActive(false);
    Window& groups = b.AddComponent<Window>();
    GameObject& panel = GameObject::Create("Rating");
    auto& follower = panel.AddComponent<ShowHideObjectsWithWindows>();
    follower.ShowInWindows = {&hub};
    Frames(1);
    EXPECT_FALSE(panel.ActiveSelf());  // none of its windows is shown: hidden at once

    WindowsController::OpenWindow(&hub);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 0.5f);
    Frames(20);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 1.0f);

    Engine::Time::SetTimeScale(0);  // real time
    WindowsController::OpenWindow(&groups);
    Frames(5);
    EXPECT_TRUE(panel.ActiveSelf());  // shrinking
    Frames(5);
    EXPECT_FALSE(panel.ActiveSelf());
    WindowsController::Back(true);
    EXPECT_TRUE(panel.ActiveSelf());
}

}  // namespace
