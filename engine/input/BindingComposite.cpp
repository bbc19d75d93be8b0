/*
 * Combines the parts of a composite binding into one value and one display text, and keeps the
 * named factories that create composites. Values are built from the magnitudes of the parts, read
 * through the context. The factories sit in one shared list, where names match regardless of case.
 */
#include "engine/input/BindingComposite.h"

#include "engine/input/detail/Names.h"

#include <utility>

namespace Engine {

// Empty parts leave no stray separator: "W", "" and "S" give "W/S".
std::string InputBindingComposite::DisplayString(std::span<const std::string> partTexts) const {
    std::string text;
    for (const std::string& part : partTexts) {
        if (part.empty())
            continue;
        if (!text.empty())
            text += "/";
        text += part;
    }
    return text;
}

InputValue AxisComposite::ReadValue(const InputBindingCompositeContext& context) const {
    // Opposite parts cancel: 1 and 0.25 give 0.75, and both fully held give 0.
    return InputValue(context.ReadValue(Positive).Magnitude() - context.ReadValue(Negative).Magnitude());
}

InputValue Vector2Composite::ReadValue(const InputBindingCompositeContext& context) const {
    auto part = [&](int p) { return context.ReadValue(p).Magnitude(); };
    Vector2 v(part(Right) - part(Left), part(Up) - part(Down));
    const float length = v.Magnitude();
    // Keeps diagonals no faster than straight moves: (1, 1) becomes about (0.71, 0.71), while
    // shorter values such as (0.5, 0) pass unchanged.
    if (length > 1)
        v = v / length;
    return InputValue(v);
}

std::string Vector2Composite::DisplayString(std::span<const std::string> partTexts) const {
    // Read as up/left/down/right, the way the keys sit.
    if (partTexts.size() != 4)
        return InputBindingComposite::DisplayString(partTexts);
    const std::string ordered[] = {partTexts[Up], partTexts[Left], partTexts[Down], partTexts[Right]};
    return InputBindingComposite::DisplayString(ordered);
}

namespace BindingComposites {
namespace {

std::vector<std::pair<std::string, Factory>> Builtins() {
    std::vector<std::pair<std::string, Factory>> list;
    list.emplace_back(std::string(AxisComposite::CompositeName),
                      [] { return std::make_unique<AxisComposite>(); });
    list.emplace_back(std::string(Vector2Composite::CompositeName),
                      [] { return std::make_unique<Vector2Composite>(); });
    return list;
}

std::vector<std::pair<std::string, Factory>>& Registry() {
    // Built on first use, so registering from another file's static initialiser works too.
    static std::vector<std::pair<std::string, Factory>> registry = Builtins();
    return registry;
}

}  // namespace

void Register(std::string name, Factory factory) {
    auto& registry = Registry();
    for (auto& [n, f] : registry) {
        if (Detail::EqualsNoCase(n, name)) {
            // Replaces the existing entry, so a built-in can be overridden and names stay unique.
            f = std::move(factory);
            return;
        }
    }
    registry.emplace_back(std::move(name), std::move(factory));
}

bool IsRegistered(std::string_view name) {
    for (const auto& [n, f] : Registry()) {
        if (Detail::EqualsNoCase(n, name))
            return true;
    }
    return false;
}

// Gives null for an unknown name or an empty factory.
std::unique_ptr<InputBindingComposite> Create(std::string_view name) {
    for (const auto& [n, f] : Registry()) {
        if (Detail::EqualsNoCase(n, name))
            return f ? f() : nullptr;
    }
    return nullptr;
}

void Reset() {
    // Drops added composites and restores overridden built-ins.
    Registry() = Builtins();
}

}  // namespace BindingComposites
}  // namespace Engine
