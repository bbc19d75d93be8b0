#pragma once
// Force feedback curves and the menus' control pictures: a picture per keyboard control path, and a set of
// pad button pictures for each of the two pad families. The pictures are named by address and loaded when
// first asked for, blocking (they are small); one that cannot be loaded is logged and reads as none. The
// input action set comes with the input layer.

#include "engine/assets/Asset.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Texture.h"
#include "game/core/AssetReferences.h"
#include "game/core/InputDeviceType.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik::GameBalance {

struct HintStringIcon {
    std::string HintPath;  // a control path
    SpriteAssetRef HintIcon;

    template <class F>
    void Fields(F& f) {
        f("HintPath", HintPath);
        f("HintIcon", HintIcon);
    }
};

// One picture per pad control of a pad family.
struct GamepadIcons {
    SpriteAssetRef buttonSouth;
    SpriteAssetRef buttonNorth;
    SpriteAssetRef buttonEast;
    SpriteAssetRef buttonWest;
    SpriteAssetRef startButton;
    SpriteAssetRef selectButton;
    SpriteAssetRef leftTrigger;
    SpriteAssetRef rightTrigger;
    SpriteAssetRef leftShoulder;
    SpriteAssetRef rightShoulder;
    SpriteAssetRef dpad;
    SpriteAssetRef dpadUp;
    SpriteAssetRef dpadDown;
    SpriteAssetRef dpadLeft;
    SpriteAssetRef dpadRight;
    SpriteAssetRef leftStick;
    SpriteAssetRef rightStick;
    SpriteAssetRef leftStickPress;
    SpriteAssetRef rightStickPress;

    // The picture of a pad control by its name ("buttonSouth", "start", "dpad/up" or "up", ...), matched
    // exactly; none for any other name.
    std::shared_ptr<Engine::Texture2D> GetSprite(std::string_view controlName) const;

    template <class F>
    void Fields(F& f) {
        f("buttonSouth", buttonSouth);
        f("buttonNorth", buttonNorth);
        f("buttonEast", buttonEast);
        f("buttonWest", buttonWest);
        f("startButton", startButton);
        f("selectButton", selectButton);
        f("leftTrigger", leftTrigger);
        f("rightTrigger", rightTrigger);
        f("leftShoulder", leftShoulder);
        f("rightShoulder", rightShoulder);
        f("dpad", dpad);
        f("dpadUp", dpadUp);
        f("dpadDown", dpadDown);
        f("dpadLeft", dpadLeft);
        f("dpadRight", dpadRight);
        f("leftStick", leftStick);
        f("rightStick", rightStick);
        f("leftStickPress", leftStickPress);
        f("rightStickPress", rightStickPress);
    }
};

class InputSettings final : public Engine::Asset {
    ENGINE_ASSET(InputSettings)
public:
    std::vector<HintStringIcon> KeyboardHints;
    GamepadIcons DualShockIcons;
    GamepadIcons XboxIcons;
    Engine::AnimationCurve FrictionCurve;              // force feedback friction by car speed
    Engine::AnimationCurve EffectMagnitudeSpeedCurve;  // effect strength by car speed
    Engine::AnimationCurve WheelsSlipMultiplier;       // constant-force share by the wheels' mean slip

    // The keyboard pictures by control path, loaded from KeyboardHints on first use and kept.
    std::map<std::string, std::shared_ptr<Engine::Texture2D>, std::less<>> IconsDict;

    // The picture of a control on a kind of device: the keyboard's from KeyboardHints, a pad's from its
    // family's set; none for other devices and for controls without one.
    std::shared_ptr<Engine::Texture2D> GetHintIcon(InputDeviceType deviceType, std::string_view pathString);

    template <class F>
    void Fields(F& f) {
        f("KeyboardHints", KeyboardHints);
        f("DualShockIcons", DualShockIcons);
        f("XboxIcons", XboxIcons);
        f("FrictionCurve", FrictionCurve);
        f("EffectMagnitudeSpeedCurve", EffectMagnitudeSpeedCurve);
        f("WheelsSlipMultiplier", WheelsSlipMultiplier);
    }

private:
    bool iconsDictBuilt_ = false;
};

}  // namespace Tarvik::GameBalance
