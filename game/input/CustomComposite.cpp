/*
 * Scales a two-dimensional input by a second control and a settable factor, so one control can
 * weaken or strengthen another. Once Register has made the type known to the engine, SetParameter
 * can change scaleFactor, ReadValue combines the two parts with it, and DisplayString builds the
 * matching label. ReadValue and DisplayString both find their parts through the indices multiplier
 * and stick, whose defaults of 0 and 1 follow the order given by PartNames.
 */
#include "game/input/CustomComposite.h"

void CustomComposite::Register() {
    Engine::BindingComposites::Register<CustomComposite>();
}

// The name must match exactly, case included. Any other name returns false and leaves the factor
// as it was.
bool CustomComposite::SetParameter(std::string_view name, float value) {
    if (name != "scaleFactor")
        return false;
    // The value is stored without a range check: 0 silences the composite and a negative value
    // turns the vector round.
    scaleFactor = value;
    return true;
}

// Nothing is clamped or normalized. With the stick at (0.5, -1), the multiplier at 0.5 and
// scaleFactor 3, the factor is 1.5 and the result (0.75, -1.5). A multiplier that reads 0 gives a
// zero vector wherever the stick is.
Engine::InputValue CustomComposite::ReadValue(const Engine::InputBindingCompositeContext& context) const {
    const Engine::Vector2 v = context.ReadVector2(stick);
    const float m = context.ReadFloat(multiplier);
    return Engine::InputValue(v * (m * scaleFactor));
}

std::string CustomComposite::DisplayString(std::span<const std::string> partTexts) const {
    // The two lookups below are unchecked, so any count other than two yields an empty text
    // instead of an index past the end.
    if (partTexts.size() != 2)
        return {};
    // With the default indices, the texts "Trigger" and "Stick" give "Trigger*Stick". The order is
    // set by the indices, not by the position in partTexts.
    return partTexts[static_cast<std::size_t>(multiplier)] + "*" + partTexts[static_cast<std::size_t>(stick)];
}
