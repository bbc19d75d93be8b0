// The control pictures of the menus' hints: which picture a device kind and a control name give, and that
// the shipped settings have one for every control the bottom bar names.

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "game/Balance/InputSettings.h"
#include "tests/game/Balance/BalanceFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Tarvik {
namespace {

using GameBalance::GamepadIcons;
using GameBalance::InputSettings;
using Picture = std::shared_ptr<Engine::Texture2D>;

// The pictures the build bakes, beside the test programs.
class InputSettingsTest : public Testing::BalanceTest {
protected:
    // The content folder is found from the running program, not from the working directory: a
    // program at build/bin/tests reads build/content. The error-code form of read_symlink does not
    // throw; on failure it gives an empty path, and the root becomes plain "content".
    void SetUp() override {
        BalanceTest::SetUp();
        Engine::Graphics::RegisterTypes();  // pictures
        std::error_code ec;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
        Engine::Assets::SetContentRoot(program.parent_path().parent_path() / "content");
    }
    static std::string Key(const char* name) {
        return std::string("Textures/Hints/Keyboard/") + name + ".png";
    }
    // The last part of the address is the name of the icon field, which is not always the
    // control's name: the control "start" has its picture under startButton.
    static std::string Pad(const char* family, const char* field) {
        return std::string("Textures/Hints/") + family + "/" + field + ".png";
    }
    // Reports a picture that does not load at once. Without this check a null expected picture
    // would equal a null result, and the comparison would pass with nothing shown. It is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    static Picture Loaded(const std::string& address) {
        Picture picture = Engine::Assets::Load<Engine::Texture2D>(address);
        EXPECT_TRUE(picture) << address;
        return picture;
    }
};

// Sets up a small keyboard table and two partly filled pad sets, then asks for one picture at a
// time. Results are compared as pointers, so a lookup must give the very object that loading the
// same address gives.
TEST_F(InputSettingsTest, AHintPictureComesFromTheKeyTableOrThePadFamilysSet) {
    InputSettings settings;
    settings.KeyboardHints = {{"enter", SpriteAssetRef(Key("enter"))},
                              {"ctrl", {}},                                          // no picture: left out
                              {"shift", SpriteAssetRef("Textures/Hints/None.png")},  // a picture not there
                              {"escape", SpriteAssetRef(Key("escape"))},
                              {"escape", SpriteAssetRef(Key("q"))}};
    // Both families get a picture for buttonSouth, from different files, so an answer taken from
    // the wrong set shows up. The other fields stay empty and have to give null.
    settings.DualShockIcons.buttonSouth = SpriteAssetRef(Pad("DualShock", "buttonSouth"));
    settings.DualShockIcons.dpadUp = SpriteAssetRef(Pad("DualShock", "dpadUp"));
    settings.XboxIcons.buttonSouth = SpriteAssetRef(Pad("Xbox", "buttonSouth"));
    settings.XboxIcons.startButton = SpriteAssetRef(Pad("Xbox", "startButton"));
    const Picture enter = Loaded(Key("enter")), escape = Loaded(Key("escape"));
    const Picture cross = Loaded(Pad("DualShock", "buttonSouth")), up = Loaded(Pad("DualShock", "dpadUp"));
    const Picture a = Loaded(Pad("Xbox", "buttonSouth")), menu = Loaded(Pad("Xbox", "startButton"));

    // One question and its answer; a null picture means that the device has nothing to show for
    // that control.
    struct Case {
        InputDeviceType device;
        const char* control;
        Picture expected;
    };
    // Names are matched with regard to case, and only within the table of the device asked for. A
    // pad direction is found both with and without its "dpad/" prefix, while wheels and touch
    // screens get no picture even for names that other devices know.
    const Case cases[] = {
        {InputDeviceType::Keyboard, "enter", enter},
        {InputDeviceType::Keyboard, "escape", escape},  // the first entry of a path
        {InputDeviceType::Keyboard, "ctrl", nullptr},
        {InputDeviceType::Keyboard, "shift", nullptr},
        {InputDeviceType::Keyboard, "Enter", nullptr},
        {InputDeviceType::Keyboard, "buttonSouth", nullptr},  // pads' names are not keys
        {InputDeviceType::DualShock, "buttonSouth", cross},
        {InputDeviceType::DualShock, "dpad/up", up},
        {InputDeviceType::DualShock, "up", up},
        {InputDeviceType::DualShock, "Up", nullptr},
        {InputDeviceType::DualShock, "buttonEast", nullptr},  // no picture in the set
        {InputDeviceType::DualShock, "enter", nullptr},
        {InputDeviceType::XBoxGamepad, "buttonSouth", a},
        {InputDeviceType::XBoxGamepad, "start", menu},
        {InputDeviceType::XBoxGamepad, "startButton", nullptr},  // the field's name is not the control's
        {InputDeviceType::WheelDevice, "buttonSouth", nullptr},
        {InputDeviceType::Touchscreen, "enter", nullptr},
    };
    // The capture starts before the first lookup because that lookup makes the keyboard table, and
    // the error for the missing file is logged then.
    Engine::LogCapture log;
    for (const Case& c : cases)
        EXPECT_EQ(settings.GetHintIcon(c.device, c.control), c.expected)
            << static_cast<int>(c.device) << " " << c.control;
    // Five entries leave two: "ctrl" has no picture, the one for "shift" does not load, and the
    // second "escape" gives way to the first.
    EXPECT_EQ(settings.IconsDict.size(), 2u);
    // The missing picture is told once, when the table is made, naming its file.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Control picture not loaded"), 1);
    EXPECT_TRUE(log.Contains("Textures/Hints/None.png"));
}

// Guards the mapping from control names to fields, where two swapped entries would be easy to
// miss. Every field in the table gets a different file, so a name that reaches the wrong field
// gives a wrong picture.
TEST_F(InputSettingsTest, EveryPadControlNameFindsItsOwnPicture) {
    // The name is what a caller asks for, the field is the file's name, and the member pointer
    // says where the reference is stored. Keeping the three apart lets a row such as "start" and
    // startButton state the difference.
    struct Entry {
        const char* name;
        const char* field;
        SpriteAssetRef GamepadIcons::*member;
    };
    const Entry entries[] = {
        {"buttonSouth", "buttonSouth", &GamepadIcons::buttonSouth},
        {"buttonNorth", "buttonNorth", &GamepadIcons::buttonNorth},
        {"buttonEast", "buttonEast", &GamepadIcons::buttonEast},
        {"buttonWest", "buttonWest", &GamepadIcons::buttonWest},
        {"start", "startButton", &GamepadIcons::startButton},
        {"select", "selectButton", &GamepadIcons::selectButton},
        {"leftTrigger", "leftTrigger", &GamepadIcons::leftTrigger},
        {"rightTrigger", "rightTrigger", &GamepadIcons::rightTrigger},
        {"leftShoulder", "leftShoulder", &GamepadIcons::leftShoulder},
        {"rightShoulder", "rightShoulder", &GamepadIcons::rightShoulder},
        {"dpad", "dpad", &GamepadIcons::dpad},
        {"dpad/down", "dpadDown", &GamepadIcons::dpadDown},
        {"left", "dpadLeft", &GamepadIcons::dpadLeft},
        {"dpad/right", "dpadRight", &GamepadIcons::dpadRight},
        {"leftStick", "leftStick", &GamepadIcons::leftStick},
        {"rightStick", "rightStick", &GamepadIcons::rightStick},
        {"leftStickPress", "leftStickPress", &GamepadIcons::leftStickPress},
        {"rightStickPress", "rightStickPress", &GamepadIcons::rightStickPress},
    };
    GamepadIcons icons;
    // All the fields are filled before the first lookup. A name that leads to a neighbour's field
    // then finds that neighbour's picture, and the failure tells more than a null would.
    for (const Entry& e : entries)
        icons.*e.member = SpriteAssetRef(Pad("Xbox", e.field));
    for (const Entry& e : entries)
        EXPECT_EQ(icons.GetSprite(e.name), Loaded(Pad("Xbox", e.field))) << e.name;
}

// Works on the real content, so it fails when a picture is dropped from the settings or its file
// is not baked. The capture begins after the load and counts only errors raised by the lookups.
TEST_F(InputSettingsTest, TheShippedSettingsPictureTheBarsKeysAndEveryPadControl) {
    LoadShippedSettings();
    InputSettings& settings = B::InputSettings();
    Engine::LogCapture log;
    for (const char* key : {"enter", "escape", "ctrl", "upArrow", "downArrow", "leftArrow", "rightArrow"}) {
        const Picture picture = settings.GetHintIcon(InputDeviceType::Keyboard, key);
        // This has to stop the test, since the next line reads the picture's height through the
        // pointer.
        ASSERT_TRUE(picture) << key;
        EXPECT_EQ(picture->Height(), 64) << key;
    }
    // The same control names are asked of both families, so a gap in just one of them is found.
    // The directions are asked for in their short form here.
    for (const GamepadIcons* icons : {&settings.DualShockIcons, &settings.XboxIcons}) {
        for (const char* control :
             {"buttonSouth", "buttonNorth", "buttonEast", "buttonWest", "start", "select", "leftTrigger",
              "rightTrigger", "leftShoulder", "rightShoulder", "dpad", "up", "down", "left", "right",
              "leftStick", "rightStick", "leftStickPress", "rightStickPress"})
            EXPECT_TRUE(icons->GetSprite(control)) << control;
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    // The two families look different.
    EXPECT_NE(settings.DualShockIcons.GetSprite("buttonSouth")->Pixels(),
              settings.XboxIcons.GetSprite("buttonSouth")->Pixels());
}

}  // namespace
}  // namespace Tarvik
