#pragma once
// One rating bar of the car rating panel: the current value as a filled strip, the reachable range as a
// second strip, a preview as a gain or loss part, and the value as a number on a 0..10 scale. Strips and
// number move a fifth of the remaining way each rendered frame.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <map>

namespace Tarvik {

class CarStateSlider_UI final : public Engine::Component {
    ENGINE_COMPONENT(CarStateSlider_UI)

public:
    Engine::Handle<Engine::Image> CurrentLevelImage;
    Engine::Handle<Engine::Image> LessLevelImage;
    Engine::Handle<Engine::Image> MoreLevelImage;
    Engine::Handle<Engine::Image> MaxValueImage;
    Engine::Handle<Engine::TextLabel> ValueText;
    float CurrentValue = 0;
    float DisplayValue = 0;

    template <class F>
    void Fields(F& f) {
        f("CurrentLevelImage", CurrentLevelImage);
        f("LessLevelImage", LessLevelImage);
        f("MoreLevelImage", MoreLevelImage);
        f("MaxValueImage", MaxValueImage);
        f("ValueText", ValueText);
    }

    void SetCurrentValue(float value);
    void SetMinMaxValue(float min, float max);
    void SetValues(float current, float minValue, float maxValue);
    void SetTempValue(float tempValue);
    void StopAllAnimations();

    void OnDisable() override;

private:
    void MoveImage(Engine::Image* image, float minValue, float maxValue, bool jump);
    Engine::Routine AnimateImage(Engine::Handle<Engine::Image> image, float minValue, float maxValue);
    void AnimateNumber(float target);
    Engine::Routine CountTo(float target);
    void ShowNumber(float value);

    std::map<Engine::ObjectId, Engine::RoutineHandle> animations_;  // by image
    Engine::RoutineHandle textAnimation_;
    bool counting_ = false;
};

}  // namespace Tarvik
