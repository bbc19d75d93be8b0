#pragma once
// The small animator: named parameters (bool, trigger, float, int), states with transitions on conditions,
// and per state an optional timed animation of simple properties of objects below it. Authored in scene
// files:
//
//     "Animator": {
//       "Parameters": [{"Name": "Hide", "Type": "trigger"}, {"Name": "Speed", "Type": "float", "Default":
//       1}], "States": [
//         {"Name": "Shown"},
//         {"Name": "Hidden", "Length": 0.2, "Tracks": [
//           {"Property": "alpha", "Keys": [{"Time": 0, "Value": [1]}, {"Time": 0.2, "Value": [0]}]}]}],
//       "Transitions": [{"From": "Shown", "To": "Hidden", "Conditions": [{"Parameter": "Hide", "Mode":
//       "if"}]}], "UnscaledTime": true
//     }
//
// Parameter types: "bool", "trigger", "float", "int". Condition modes: "if" and "ifnot" (bools and
// triggers), "greater", "less", "equals", "notequal" (numbers, against Threshold). A transition with an
// empty From leaves any state; it re-enters the state it starts from only when one of its conditions is a
// trigger. With ExitTime it waits until the state has played its Length. Triggers stay set until a
// transition takes them. At most one transition is taken per frame, after the frame's LateUpdate.
//
// Track properties: "active" (value >= 0.5 shows the object), "scale" (one or three values), "position"
// (the local position), "alpha" and "color" (through the UI layer's graphics; see AnimatedProperties).
// Values between keys are linear; before the first and after the last key the end keys hold. A looping
// state starts over after its Length. A track without a target animates the animator's own object.
//
// Unknown parameter names are ignored. Enabling the animator (again) starts it in its default state (the
// named DefaultState, else the first), keeping the parameter values; disabling it drops pending triggers.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct AnimatorParameter {
    std::string Name;
    std::string Type = "bool";
    float Default = 0;  // bools and triggers: set when not 0
    template <class F>
    void Fields(F& f) {
        f("Name", Name);
        f("Type", Type);
        f("Default", Default);
    }
};

struct AnimatorCondition {
    std::string Parameter;
    std::string Mode = "if";
    float Threshold = 0;
    template <class F>
    void Fields(F& f) {
        f("Parameter", Parameter);
        f("Mode", Mode);
        f("Threshold", Threshold);
    }
};

struct AnimatorTransition {
    std::string From;  // empty: from any state
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    bool ExitTime = false;
    template <class F>
    void Fields(F& f) {
        f("From", From);
        f("To", To);
        f("Conditions", Conditions);
        f("ExitTime", ExitTime);
    }
};

struct AnimatorKey {
    float Time = 0;
    std::vector<float> Value;
    template <class F>
    void Fields(F& f) {
        f("Time", Time);
        f("Value", Value);
    }
};

struct AnimatorTrack {
    Handle<GameObject> Target;  // none: the animator's object
    std::string Property;
    std::vector<AnimatorKey> Keys;
    template <class F>
    void Fields(F& f) {
        f("Target", Target);
        f("Property", Property);
        f("Keys", Keys);
    }
};

struct AnimatorState {
    std::string Name;
    float Length = 0;  // seconds
    bool Loop = false;
    std::vector<AnimatorTrack> Tracks;
    template <class F>
    void Fields(F& f) {
        f("Name", Name);
        f("Length", Length);
        f("Loop", Loop);
        f("Tracks", Tracks);
    }
};

// How the animator reaches UI graphics, which live in a layer above it. The UI layer installs these; without
// them alpha and colour tracks change nothing. Each returns whether the object had something to set.
struct AnimatedProperties {
    static void Install(std::function<bool(GameObject&, Color)> setColor,
                        std::function<bool(GameObject&, float)> setAlpha);
    static bool SetColor(GameObject& object, Color color);
    static bool SetAlpha(GameObject& object, float alpha);
};

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;
    std::string DefaultState;
    bool UnscaledTime = false;

    template <class F>
    void Fields(F& f) {
        f("Parameters", Parameters);
        f("States", States);
        f("Transitions", Transitions);
        f("DefaultState", DefaultState);
        f("UnscaledTime", UnscaledTime);
    }

    // The id of a parameter name, for callers that look a name up once.
    static int StringToHash(std::string_view name);

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    bool HasParameter(std::string_view name) const;

    // The state it is in; empty without states.
    std::string_view CurrentState() const;
    bool IsInState(std::string_view name) const { return CurrentState() == name; }
    // Seconds spent in the current state.
    float StateTime() const { return stateTime_; }
    // Enters a state by name at once (no conditions); an unknown name changes nothing.
    void Play(std::string_view state);

    // Raised with the state's name when it is entered and when it is left.
    Event<std::string_view> OnStateEnter;
    Event<std::string_view> OnStateExit;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    enum class Kind { Bool, Trigger, Float, Int };
    struct Value {
        std::string name;
        int id = 0;
        Kind kind = Kind::Bool;
        float number = 0;  // bools and triggers: 0 or 1
    };
    void Build() const;
    Value* Find(int id) const;
    bool Holds(const AnimatorTransition& transition) const;
    void Enter(int state);
    void ApplyTracks();
    int StateIndex(std::string_view name) const;

    mutable std::vector<Value> values_;
    mutable bool built_ = false;
    int state_ = -1;
    float stateTime_ = 0;
};

}  // namespace Engine
