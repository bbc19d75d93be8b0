/*
 * Parses control paths and matches them against the control trees of devices, in both directions:
 * from a path to its controls (Resolve, Find) and from a control to a path (Matches, LayoutPath).
 * Both matching directions share Parse, DeviceMatches and ComponentMatches, so a change to the
 * syntax there reaches them together. LayoutPath and DisplayText use the layout templates of
 * InputSystem, so they need no connected device of that layout.
 */
#include "engine/input/ControlPath.h"

#include "engine/input/InputSystem.h"
#include "engine/input/detail/Names.h"

namespace Engine::ControlPath {
namespace {

// The components are views, not copies, so a Parsed must not outlive the text it was parsed from.
struct Parsed {
    bool valid = false;
    bool anyDevice = false;
    std::string layout;
    std::vector<std::string_view> components;
};

// "<Gamepad>/dpad/up" gives the layout "Gamepad" and the components "dpad" and "up". A path
// without a control part, or whose head is neither "*" nor a non-empty name in angle brackets,
// stays invalid. A valid result has at least one component, which Walk relies on.
Parsed Parse(std::string_view path) {
    Parsed p;
    path = Detail::Trim(path);
    const auto parts = Detail::SplitPath(path);
    if (parts.size() < 2)
        return p;
    const std::string_view head = parts.front();
    if (head == "*") {
        p.anyDevice = true;
    } else if (head.size() > 2 && head.front() == '<' && head.back() == '>') {
        p.layout = std::string(head.substr(1, head.size() - 2));
    } else {
        return p;
    }
    p.components.assign(parts.begin() + 1, parts.end());
    p.valid = true;
    return p;
}

bool ComponentMatches(std::string_view component, const InputControl& control) {
    if (component.size() > 2 && component.front() == '{' && component.back() == '}')
        return control.HasUsage(component.substr(1, component.size() - 2));
    return Detail::GlobMatchNoCase(component, control.Name());
}

bool DeviceMatches(const Parsed& p, const InputDevice& device) {
    return p.anyDevice || device.IsLayoutBasedOn(p.layout);
}

// Each component is matched against one level of the tree, and only controls matching the last one
// are collected: "dpad/up" yields "up", not "dpad". Recursing at once into each match keeps the
// results in layout order.
void Walk(const Parsed& p, std::size_t depth, const std::vector<InputControl*>& level,
          std::vector<InputControl*>& out) {
    for (InputControl* c : level) {
        if (!ComponentMatches(p.components[depth], *c))
            continue;
        if (depth + 1 == p.components.size())
            out.push_back(c);
        else
            Walk(p, depth + 1, c->Children(), out);
    }
}

}  // namespace

std::vector<InputControl*> Resolve(std::string_view path, std::span<InputDevice* const> devices) {
    std::vector<InputControl*> out;
    const Parsed p = Parse(path);
    if (!p.valid)
        return out;
    for (InputDevice* d : devices) {
        if (d != nullptr && DeviceMatches(p, *d))
            Walk(p, 0, d->Controls(), out);
    }
    return out;
}

InputControl* Find(std::string_view path, const InputDevice& device) {
    // The cast only fits the device to Resolve's parameter; nothing is modified here.
    InputDevice* d = const_cast<InputDevice*>(&device);
    const auto found = Resolve(path, std::span<InputDevice* const>(&d, 1));
    return found.empty() ? nullptr : found.front();
}

bool Matches(std::string_view path, const InputControl& control) {
    const Parsed p = Parse(path);
    if (!p.valid || !DeviceMatches(p, control.Device()))
        return false;
    std::vector<const InputControl*> chain;
    for (const InputControl* c = &control; c != nullptr; c = c->Parent())
        chain.insert(chain.begin(), c);
    // The depth must agree exactly, so a path to "leftStick" does not match its child "x".
    if (chain.size() != p.components.size())
        return false;
    for (std::size_t i = 0; i < chain.size(); i++) {
        if (!ComponentMatches(p.components[i], *chain[i]))
            return false;
    }
    return true;
}

std::string LayoutPath(const InputControl& control) {
    const std::string inDevice = control.PathInDevice();
    std::vector<std::string> chain;
    std::string at = control.Device().Layout();
    // Collects the layout and its bases, most general first. The limit of 32 ends the walk even if
    // base layouts form a circle.
    for (int depth = 0; depth < 32 && !at.empty(); depth++) {
        chain.insert(chain.begin(), at);
        const InputLayout* layout = InputSystem::FindLayout(at);
        if (layout == nullptr)
            break;
        at = layout->baseLayout;
    }
    // The first template that has the control wins, so the path reaches as many kinds of device as
    // possible.
    for (const std::string& layout : chain) {
        const InputDevice* t = InputSystem::LayoutTemplate(layout);
        if (t != nullptr && t->Control(inDevice) != nullptr)
            return "<" + layout + ">/" + inDevice;
    }
    return "<" + control.Device().Layout() + ">/" + inDevice;
}

std::string DisplayText(std::string_view path) {
    const Parsed p = Parse(path);
    if (Detail::Trim(path).empty())
        return {};
    if (p.valid && !p.anyDevice) {
        if (const InputDevice* t = InputSystem::LayoutTemplate(p.layout)) {
            InputDevice* d = const_cast<InputDevice*>(t);
            const auto found = Resolve(path, std::span<InputDevice* const>(&d, 1));
            if (!found.empty()) {
                const InputControl& c = *found.front();
                return c.ShortDisplayName().empty() ? c.DisplayName() : c.ShortDisplayName();
            }
        }
    }
    if (!p.valid)
        return std::string(Detail::Trim(path));
    // A usage, or a control of an unknown layout: its own words.
    std::string text;
    for (std::string_view c : p.components) {
        if (c.size() > 2 && c.front() == '{' && c.back() == '}')
            c = c.substr(1, c.size() - 2);
        if (!text.empty())
            text += "/";
        text += c;
    }
    return text;
}

}  // namespace Engine::ControlPath
