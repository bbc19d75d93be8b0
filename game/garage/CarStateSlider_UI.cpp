/*
 * Drives the strips of a rating bar by moving their anchors and counts its number towards the
 * shown value. Public setters go through MoveImage, which keeps at most one running routine per
 * image in animations_, while the number has its own routine guarded by counting_. CurrentValue is
 * the reference that a preview is compared with, so it has to be set before SetTempValue is
 * called.
 */
#include "game/garage/CarStateSlider_UI.h"

#include "game/Balance/B.h"
#include "game/Balance/VisualSettings.h"
#include "game/garage/PartItem_UI.h"

#include <fmt/format.h>

namespace Tarvik {

namespace {

// Applied per frame without regard to frame time, so a higher frame rate finishes sooner.
constexpr float Step = 0.2f;
// Compared with squared distances, so it stands for a distance of 0.00001 in anchor units.
constexpr float Snap = 1e-10f;

float SquaredDistance(Engine::Vector2 a, Engine::Vector2 b) {
    const Engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

// A value of 0.75 is written as "7.5".
void CarStateSlider_UI::ShowNumber(float value) {
    if (Engine::TextLabel* text = ValueText.Get())
        text->SetText(fmt::format("{:.1f}", value * 10.0f));
}

void CarStateSlider_UI::SetCurrentValue(float value) {
    CurrentValue = value;
    MoveImage(CurrentLevelImage.Get(), 0, value, false);
    ShowNumber(value);
}

void CarStateSlider_UI::SetMinMaxValue(float min, float max) {
    MoveImage(MaxValueImage.Get(), min, max, false);
}

void CarStateSlider_UI::SetValues(float current, float minValue, float maxValue) {
    SetCurrentValue(current);
    SetMinMaxValue(minValue, maxValue);
}

void CarStateSlider_UI::SetTempValue(float tempValue) {
    if (tempValue <= 0) {
        MoveImage(LessLevelImage.Get(), 0, 0, false);
        MoveImage(CurrentLevelImage.Get(), 0, CurrentValue, false);
        MoveImage(MoreLevelImage.Get(), 0, 0, false);
    } else if (tempValue < CurrentValue) {
        // Jumps to full length at once, so that the loss strip already spans the old value while
        // the current strip shrinks.
        MoveImage(LessLevelImage.Get(), 0, CurrentValue, true);
        MoveImage(MoreLevelImage.Get(), 0, 0, false);
        MoveImage(CurrentLevelImage.Get(), 0, tempValue, false);
    } else {
        MoveImage(CurrentLevelImage.Get(), 0, CurrentValue, false);
        MoveImage(MoreLevelImage.Get(), 0, tempValue, false);
        MoveImage(LessLevelImage.Get(), 0, 0, true);
    }
    AnimateNumber(tempValue > 0 ? tempValue : CurrentValue);
}

void CarStateSlider_UI::MoveImage(Engine::Image* image, float minValue, float maxValue, bool jump) {
    if (!image)
        return;
    // The earlier routine has to stop first, or two routines would pull the same anchors towards
    // different targets.
    const auto running = animations_.find(image->Id());
    if (running != animations_.end()) {
        StopRoutine(running->second);
        animations_.erase(running);
    }
    auto* rect = image->GetGameObject().GetComponent<Engine::RectTransform>();
    if (!rect)
        return;
    if (!GetGameObject().ActiveInHierarchy() || jump) {
        // Only x carries the value; y from 0 to 1 spans the full height of the parent.
        SetAnchorsKeepOffsets(*rect, {minValue, 0}, {maxValue, 1});
        return;
    }
    animations_[image->Id()] = StartRoutine(AnimateImage(image, minValue, maxValue));
}

Engine::Routine CarStateSlider_UI::AnimateImage(Engine::Handle<Engine::Image> image, float minValue,
                                                float maxValue) {
    const Engine::Vector2 targetMax{maxValue, 1};
    const Engine::Vector2 targetMin{minValue, 0};
    // The handle is resolved again after every wait, so the loop ends once the image is gone.
    while (Engine::Image* current = image.Get()) {
        auto* rect = current->GetGameObject().GetComponent<Engine::RectTransform>();
        if (!rect)
            break;
        const Engine::Vector2 anchorMax = rect->AnchorMax();
        const Engine::Vector2 anchorMin = rect->AnchorMin();
        // Each step leaves four fifths of the way, so the end is snapped to: a distance of 1 falls
        // below the limit after 52 steps.
        if (SquaredDistance(anchorMax, targetMax) < Snap && SquaredDistance(anchorMin, targetMin) < Snap) {
            SetAnchorsKeepOffsets(*rect, targetMin, targetMax);
            animations_.erase(current->Id());
            co_return;
        }
        SetAnchorsKeepOffsets(*rect, anchorMin + (targetMin - anchorMin) * Step,
                              anchorMax + (targetMax - anchorMax) * Step);
        co_await Engine::Wait::NextFrame();
    }
}

void CarStateSlider_UI::AnimateNumber(float target) {
    if (counting_) {
        StopRoutine(textAnimation_);
        counting_ = false;
    }
    if (!GetGameObject().ActiveInHierarchy()) {
        DisplayValue = target;
        ShowNumber(target);
        return;
    }
    counting_ = true;
    textAnimation_ = StartRoutine(CountTo(target));
}

// The label stays white when there is nothing to compare: a negative target, a current value of 0
// or an unchanged value.
Engine::Routine CarStateSlider_UI::CountTo(float target) {
    if (Engine::TextLabel* text = ValueText.Get()) {
        Engine::Color color = Engine::Color::White();
        if (!(target < 0 || CurrentValue == 0 || CurrentValue == target)) {
            const auto& visual = B::VisualSettings();
            color = target > CurrentValue ? visual.PositiveColor : visual.NegativeColor;
        }
        text->SetColor(color);
    }
    while (true) {
        if (DisplayValue == target) {
            ShowNumber(target);
            counting_ = false;
            co_return;
        }
        DisplayValue += (target - DisplayValue) * Step;
        ShowNumber(DisplayValue);
        co_await Engine::Wait::NextFrame();
    }
}

// Strips and number stay where they were when stopped; only the routines and their bookkeeping go.
void CarStateSlider_UI::StopAllAnimations() {
    for (const auto& [image, routine] : animations_)
        StopRoutine(routine);
    animations_.clear();
    if (counting_) {
        StopRoutine(textAnimation_);
        counting_ = false;
    }
}

void CarStateSlider_UI::OnDisable() {
    StopAllAnimations();
}

}  // namespace Tarvik
