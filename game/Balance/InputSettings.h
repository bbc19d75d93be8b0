#pragma once
// Force feedback curves and keyboard hint paths. The input action set and the control pictures come with
// the input layer and the renderer.

#include "engine/assets/Asset.h"
#include "engine/math/AnimationCurve.h"

#include <string>
#include <vector>

namespace Tarvik::GameBalance {

struct HintStringIcon {
    std::string HintPath;  // a control path

    template <class F>
    void Fields(F& f) {
        f("HintPath", HintPath);
    }
};

class InputSettings final : public Engine::Asset {
    ENGINE_ASSET(InputSettings)
public:
    std::vector<HintStringIcon> KeyboardHints;
    Engine::AnimationCurve FrictionCurve;              // force feedback friction by car speed
    Engine::AnimationCurve EffectMagnitudeSpeedCurve;  // effect strength by car speed
    Engine::AnimationCurve WheelsSlipMultiplier;       // constant-force share by the wheels' mean slip

    template <class F>
    void Fields(F& f) {
        f("KeyboardHints", KeyboardHints);
        f("FrictionCurve", FrictionCurve);
        f("EffectMagnitudeSpeedCurve", EffectMagnitudeSpeedCurve);
        f("WheelsSlipMultiplier", WheelsSlipMultiplier);
    }
};

}  // namespace Tarvik::GameBalance
