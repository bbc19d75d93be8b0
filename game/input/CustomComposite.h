#pragma once
// A two-dimensional binding composite: the stick's vector scaled by the multiplier's value and a factor.

#include "engine/input/BindingComposite.h"

#include <string_view>

class CustomComposite : public Engine::Vector2Composite {
public:
    static constexpr std::string_view CompositeName = "CustomComposite";

    int multiplier = 0;  // part index: a control of the "Axis" layout
    int stick = 1;       // part index: a control of the "Vector2" layout
    float scaleFactor = 1;

    // Registers the composite under its class name (once, after the first scene has loaded).
    static void Register();

    std::vector<std::string> PartNames() const override { return {"multiplier", "stick"}; }
    bool SetParameter(std::string_view name, float value) override;
    Engine::InputValue ReadValue(const Engine::InputBindingCompositeContext& context) const override;
    // The multiplier's text, an asterisk, then the stick's.
    std::string DisplayString(std::span<const std::string> partTexts) const override;
};
