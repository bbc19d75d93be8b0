/*
 * Turns descriptions of state fields into controls: each helper fills an InputControl::Spec, gives
 * it a reader and, where the value has storage of its own, a writer, and hands it to
 * InputDevice::AddControl. The lambdas capture offsets by value and receive the state block as an
 * argument, so they hold no state and stay valid after the helper returns. The new control comes
 * back by reference so that children can be hung on it, as AddVector2 does with its axes.
 */
#include "engine/input/ControlBuilder.h"

#include "engine/input/StateBlock.h"

#include <cmath>

namespace Engine::ControlBuilder {

InputControl& AddBit(InputDevice& device, InputControl* parent, std::string name, std::string displayName,
                     int offset, int bit, std::vector<std::string> usages) {
    InputControl::Spec spec;
    spec.name = std::move(name);
    spec.displayName = std::move(displayName);
    spec.type = ControlType::Button;
    spec.usages = std::move(usages);
    spec.reader = [offset, bit](const InputControl&, std::span<const std::byte> s) {
        return InputValue(static_cast<float>(StateBlock::GetBits(s, offset, bit, 1)));
    };
    // Storage is one bit, so a written value is cut at 0.5: 0.7 sets the bit and reads back as 1,
    // 0.4 clears it and reads back as 0.
    spec.writer = [offset, bit](std::span<std::byte> s, const InputValue& v) {
        StateBlock::SetBits(s, offset, bit, 1, v.v[0] >= 0.5f ? 1u : 0u);
    };
    return device.AddControl(parent, std::move(spec));
}

InputControl& AddFloat(InputDevice& device, InputControl* parent, std::string name, std::string displayName,
                       int offset, ControlType type) {
    InputControl::Spec spec;
    spec.name = std::move(name);
    spec.displayName = std::move(displayName);
    spec.type = type;
    spec.reader = [offset](const InputControl&, std::span<const std::byte> s) {
        return InputValue(StateBlock::GetF32(s, offset));
    };
    spec.writer = [offset](std::span<std::byte> s, const InputValue& v) {
        StateBlock::SetF32(s, offset, v.v[0]);
    };
    return device.AddControl(parent, std::move(spec));
}

InputControl& AddVector2(InputDevice& device, InputControl* parent, std::string name, std::string displayName,
                         int offsetX, int offsetY, Vector2Options options) {
    InputControl::Spec spec;
    spec.name = std::move(name);
    spec.displayName = std::move(displayName);
    spec.type = ControlType::Vector2;
    spec.noisy = options.noisy;
    spec.accumulates = options.accumulates;
    spec.reader = [offsetX, offsetY](const InputControl&, std::span<const std::byte> s) {
        return InputValue(Vector2(StateBlock::GetF32(s, offsetX), StateBlock::GetF32(s, offsetY)));
    };
    spec.writer = [offsetX, offsetY](std::span<std::byte> s, const InputValue& v) {
        StateBlock::SetF32(s, offsetX, v.v[0]);
        StateBlock::SetF32(s, offsetY, v.v[1]);
    };
    // The parent has to exist before its axes. They share its two floats, so writing "x" also
    // changes the vector's first component.
    InputControl& vector = device.AddControl(parent, std::move(spec));
    const std::string& base = vector.DisplayName();
    InputControl& x = AddFloat(device, &vector, "x", base + " X", offsetX);
    InputControl& y = AddFloat(device, &vector, "y", base + " Y", offsetY);
    (void)x;
    (void)y;
    return vector;
}

InputControl& AddDerived(InputDevice& device, InputControl* parent, std::string name, std::string displayName,
                         ControlType type, std::function<InputValue(std::span<const std::byte>)> read) {
    InputControl::Spec spec;
    spec.name = std::move(name);
    spec.displayName = std::move(displayName);
    spec.type = type;
    spec.synthetic = true;
    // The reader takes over the function object, which therefore lives as long as the reader does.
    spec.reader = [read = std::move(read)](const InputControl&, std::span<const std::byte> s) {
        return read(s);
    };
    return device.AddControl(parent, std::move(spec));
}

InputControl& AddDpad(InputDevice& device, InputControl* parent, std::string name, std::string displayName) {
    InputControl::Spec spec;
    spec.name = std::move(name);
    spec.displayName = std::move(displayName);
    spec.type = ControlType::Vector2;
    spec.reader = [](const InputControl& self, std::span<const std::byte> s) {
        auto part = [&](const char* n) {
            // Children are looked up at each read, so the caller can add them after the d-pad
            // itself. A missing child counts as not pressed.
            const InputControl* c = self.Child(n);
            return c != nullptr ? c->ReadValueFromState(s).v[0] : 0.0f;
        };
        Vector2 v(part("right") - part("left"), part("up") - part("down"));
        const float length = v.Magnitude();
        // Up and right together give (1, 1) of length about 1.41, shortened to about (0.71, 0.71).
        // Opposite directions cancel out, and the test keeps a zero vector from being divided by
        // its length.
        if (length > 1)
            v = v / length;
        return InputValue(v);
    };
    // The d-pad has no storage of its own; its value changes through the four children.
    spec.writer = nullptr;
    return device.AddControl(parent, std::move(spec));
}

}  // namespace Engine::ControlBuilder
