#pragma once
// Bindings and control schemes as an action set holds them. A binding's path is its default; an override
// path, when present, takes its place, and an empty override leaves the binding unbound (unlike no
// override). Composite bindings are followed directly by their parts; heads and parts each count as one
// binding position of their action.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct InputBinding {
    std::string name;  // empty on a plain binding; the composite's name on a head; the part's name on a part
    std::string id;
    std::string path;  // the default path; on a composite head the composite's kind ("2DVector")
    std::string interactions;
    std::string processors;  // "ScaleVector2(x=0.2,y=-0.2)"
    std::string groups;      // binding groups separated by ';'
    std::string action;      // the action's name
    bool isComposite = false;
    bool isPartOfComposite = false;
    std::optional<std::string> overridePath;

    const std::string& EffectivePath() const { return overridePath ? *overridePath : path; }
    // Whether one of the ';'-separated groups equals `group` (without case).
    bool InGroup(std::string_view group) const;
    // A mask matches a binding when each of its non-empty fields does (groups: any group of the mask).
    bool MatchesMask(const InputBinding& mask) const;
};

struct InputControlScheme {
    struct DeviceRequirement {
        std::string devicePath;  // "<Keyboard>"
        bool isOptional = false;
        bool isOR = false;
    };
    std::string name;
    std::string bindingGroup;
    std::vector<DeviceRequirement> devices;
};

}  // namespace Engine
