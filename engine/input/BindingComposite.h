#pragma once
// Binding composites: one value made from several parts, each part bound to any number of controls
// ("1DAxis" from "negative" and "positive", "2DVector" from "up", "down", "left" and "right"). The program
// may register its own kinds by name.

#include "engine/input/InputValue.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What a composite reads its parts through.
class InputBindingCompositeContext {
public:
    virtual ~InputBindingCompositeContext() = default;
    // The part's value: of its bound controls the one of largest magnitude; zero when none is bound.
    virtual InputValue ReadValue(int part) const = 0;
    float ReadFloat(int part) const { return ReadValue(part).v[0]; }
    Vector2 ReadVector2(int part) const { return ReadValue(part).AsVector2(); }
};

class InputBindingComposite {
public:
    virtual ~InputBindingComposite() = default;
    // The part names; a part binding names one of them, and is read by its index here.
    virtual std::vector<std::string> PartNames() const = 0;
    // 1 for an axis, 2 for a vector.
    virtual int ValueSize() const = 0;
    // A parameter written in the composite's path ("Name(scaleFactor=2)"); false when unknown.
    virtual bool SetParameter(std::string_view name, float value) {
        (void)name;
        (void)value;
        return false;
    }
    virtual InputValue ReadValue(const InputBindingCompositeContext& context) const = 0;
    // The text of the whole from the texts of its parts (in PartNames order, empty where unbound).
    virtual std::string DisplayString(std::span<const std::string> partTexts) const;
};

// Positive minus negative.
class AxisComposite : public InputBindingComposite {
public:
    static constexpr std::string_view CompositeName = "1DAxis";
    static constexpr int Negative = 0;
    static constexpr int Positive = 1;
    std::vector<std::string> PartNames() const override { return {"negative", "positive"}; }
    int ValueSize() const override { return 1; }
    InputValue ReadValue(const InputBindingCompositeContext& context) const override;
};

// (right - left, up - down), shortened to length 1 when longer.
class Vector2Composite : public InputBindingComposite {
public:
    static constexpr std::string_view CompositeName = "2DVector";
    static constexpr int Up = 0;
    static constexpr int Down = 1;
    static constexpr int Left = 2;
    static constexpr int Right = 3;
    std::vector<std::string> PartNames() const override { return {"up", "down", "left", "right"}; }
    int ValueSize() const override { return 2; }
    InputValue ReadValue(const InputBindingCompositeContext& context) const override;
    std::string DisplayString(std::span<const std::string> partTexts) const override;
};

namespace BindingComposites {

using Factory = std::function<std::unique_ptr<InputBindingComposite>()>;
// A later registration of a name replaces the earlier one. Names compare without case.
void Register(std::string name, Factory factory);
template <class T>
void Register() {
    Register(std::string(T::CompositeName), [] { return std::make_unique<T>(); });
}
bool IsRegistered(std::string_view name);
// None for an unknown name.
std::unique_ptr<InputBindingComposite> Create(std::string_view name);
// Back to the built-in kinds.
void Reset();

}  // namespace BindingComposites
}  // namespace Engine
