/*
 * Turns a device kind and a control path into a picture. Keyboard pictures are loaded together on
 * the first request of any device and kept in IconsDict, while pad pictures are looked up by name
 * in the set of their family and requested anew each time. Both ways load through one helper,
 * which gives null when there is no picture.
 */
#include "game/Balance/InputSettings.h"

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"

namespace Tarvik::GameBalance {

namespace {

// A reference without an asset gives null silently; only a failed load is logged.
std::shared_ptr<Engine::Texture2D> Picture(const SpriteAssetRef& reference) {
    if (!reference.HasAsset())
        return nullptr;
    std::string error;
    std::shared_ptr<Engine::Texture2D> picture =
        Engine::Assets::Load<Engine::Texture2D>(reference.Asset(), &error);
    if (!picture)
        Engine::Log::Error("Control picture not loaded: {0}", error.empty() ? reference.Asset() : error);
    return picture;
}

}  // namespace

std::shared_ptr<Engine::Texture2D> GamepadIcons::GetSprite(std::string_view name) const {
    struct Entry {
        std::string_view name;
        SpriteAssetRef GamepadIcons::*picture;
    };
    // The entries hold member pointers rather than pictures, so one static table serves both pad
    // sets. Two names may share a picture, as "dpad/up" and "up" do.
    static constexpr Entry table[] = {
        {"buttonSouth", &GamepadIcons::buttonSouth},
        {"buttonNorth", &GamepadIcons::buttonNorth},
        {"buttonEast", &GamepadIcons::buttonEast},
        {"buttonWest", &GamepadIcons::buttonWest},
        {"start", &GamepadIcons::startButton},
        {"select", &GamepadIcons::selectButton},
        {"leftTrigger", &GamepadIcons::leftTrigger},
        {"rightTrigger", &GamepadIcons::rightTrigger},
        {"leftShoulder", &GamepadIcons::leftShoulder},
        {"rightShoulder", &GamepadIcons::rightShoulder},
        {"dpad", &GamepadIcons::dpad},
        {"dpad/up", &GamepadIcons::dpadUp},
        {"up", &GamepadIcons::dpadUp},
        {"dpad/down", &GamepadIcons::dpadDown},
        {"down", &GamepadIcons::dpadDown},
        {"dpad/left", &GamepadIcons::dpadLeft},
        {"left", &GamepadIcons::dpadLeft},
        {"dpad/right", &GamepadIcons::dpadRight},
        {"right", &GamepadIcons::dpadRight},
        {"leftStick", &GamepadIcons::leftStick},
        {"rightStick", &GamepadIcons::rightStick},
        {"leftStickPress", &GamepadIcons::leftStickPress},
        {"rightStickPress", &GamepadIcons::rightStickPress},
    };
    for (const Entry& entry : table) {
        if (entry.name == name)
            return Picture(this->*entry.picture);
    }
    return nullptr;
}

std::shared_ptr<Engine::Texture2D> InputSettings::GetHintIcon(InputDeviceType deviceType,
                                                              std::string_view pathString) {
    // A separate flag marks the build as done, because the map can stay empty; testing for
    // emptiness would repeat failed loads on each call.
    if (!iconsDictBuilt_) {
        // The first entry of a path wins; the content keeps the paths unique.
        for (const HintStringIcon& hint : KeyboardHints) {
            // Only loaded pictures are stored, so a path whose picture failed has no entry and
            // later reads as null.
            if (std::shared_ptr<Engine::Texture2D> picture = Picture(hint.HintIcon))
                IconsDict.emplace(hint.HintPath, std::move(picture));
        }
        iconsDictBuilt_ = true;
    }
    switch (deviceType) {
        case InputDeviceType::Keyboard: {
            // The map's transparent comparator lets the string_view be searched without building a
            // string.
            const auto it = IconsDict.find(pathString);
            return it == IconsDict.end() ? nullptr : it->second;
        }
        case InputDeviceType::DualShock:
            return DualShockIcons.GetSprite(pathString);
        case InputDeviceType::XBoxGamepad:
            return XboxIcons.GetSprite(pathString);
        default:
            return nullptr;
    }
}

}  // namespace Tarvik::GameBalance
