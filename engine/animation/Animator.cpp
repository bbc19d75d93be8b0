/*
 * Plays a small state machine whose states animate properties of scene objects. Each LateUpdate
 * adds the frame's time to the current state, then takes the first transition in list order whose
 * conditions hold, or else applies the state's tracks at the new time. Parameters are turned into
 * a hashed value table on first use, and setters, getters and conditions all go through that
 * table. State changes go through Enter, which orders the exit event, the first pose and the enter
 * event. Alpha and colour leave through hooks shared by the whole process, which must be installed
 * before those tracks have an effect.
 */
#include "engine/animation/Animator.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

struct PropertyHooks {
    std::function<bool(GameObject&, Color)> setColor;
    std::function<bool(GameObject&, float)> setAlpha;
};

PropertyHooks& Hooks() {
    static PropertyHooks hooks;
    return hooks;
}

// The value of a track at time t: linear between keys, the end keys held outside them.
std::vector<float> Sample(const std::vector<AnimatorKey>& keys, float t) {
    if (keys.empty())
        return {};
    if (t <= keys.front().Time)
        return keys.front().Value;
    // Takes the first key that is not earlier than t, so keys have to be in ascending time order.
    // Two keys at the same time make a step: the earlier one counts at exactly that time, the
    // later one just after it.
    for (size_t i = 1; i < keys.size(); i++) {
        const AnimatorKey& a = keys[i - 1];
        const AnimatorKey& b = keys[i];
        if (t > b.Time)
            continue;
        const float span = b.Time - a.Time;
        // With keys 1 at 0 s and 0 at 0.2 s, t = 0.05 gives f = 0.25 and the value 0.75.
        const float f = span > 0 ? (t - a.Time) / span : 1.0f;
        // The later key decides how many components come out. One that the earlier key lacks does
        // not blend but takes the later key's number: halfway from {1} to {3, 5} is {2, 5}.
        std::vector<float> v(b.Value.size());
        for (size_t k = 0; k < v.size(); k++) {
            const float from = k < a.Value.size() ? a.Value[k] : b.Value[k];
            v[k] = from + (b.Value[k] - from) * f;
        }
        return v;
    }
    return keys.back().Value;
}

float At(const std::vector<float>& v, size_t i, float fallback) {
    return i < v.size() ? v[i] : fallback;
}

// A single value spreads over all axes, so {2} becomes (2, 2, 2). With two values the missing z
// keeps the fallback, which callers pass as the transform's present value.
Vector3 AsVector(const std::vector<float>& v, Vector3 fallback) {
    if (v.size() == 1)
        return {v[0], v[0], v[0]};
    return {At(v, 0, fallback.x), At(v, 1, fallback.y), At(v, 2, fallback.z)};
}

}  // namespace

void AnimatedProperties::Install(std::function<bool(GameObject&, Color)> setColor,
                                 std::function<bool(GameObject&, float)> setAlpha) {
    Hooks().setColor = std::move(setColor);
    Hooks().setAlpha = std::move(setAlpha);
}

bool AnimatedProperties::SetColor(GameObject& object, Color color) {
    // Calling an empty std::function throws, so the hook is tested first; without one the result
    // is false.
    return Hooks().setColor && Hooks().setColor(object, color);
}

bool AnimatedProperties::SetAlpha(GameObject& object, float alpha) {
    return Hooks().setAlpha && Hooks().setAlpha(object, alpha);
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a, folded into an int.
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Fills the value table once per animator. Changes made to Parameters after the first lookup or
// enable are therefore not picked up.
void Animator::Build() const {
    if (built_)
        return;
    built_ = true;
    values_.clear();
    for (const AnimatorParameter& p : Parameters) {
        Value v;
        v.name = p.Name;
        v.id = StringToHash(p.Name);
        if (p.Type == "bool") {
            v.kind = Kind::Bool;
        } else if (p.Type == "trigger") {
            v.kind = Kind::Trigger;
        } else if (p.Type == "float") {
            v.kind = Kind::Float;
        } else if (p.Type == "int") {
            v.kind = Kind::Int;
        } else {
            Log::Error("Animator on {}: parameter {} has the unknown type \"{}\"", GetGameObject().Name(),
                       p.Name, p.Type);
            // The parameter stays out of the table: setters ignore it, getters return false or 0,
            // and conditions on it fail.
            continue;
        }
        // Defaults are brought into the form the setters store: a bool default of 0.3 becomes 1,
        // an int default of 2.5 becomes 3.
        if (v.kind == Kind::Bool || v.kind == Kind::Trigger)
            v.number = p.Default != 0 ? 1.0f : 0.0f;
        else if (v.kind == Kind::Int)
            v.number = std::round(p.Default);
        else
            v.number = p.Default;
        values_.push_back(std::move(v));
    }
}

// Builds the table on demand, so parameters can be set before the component is first enabled. Of
// two parameters with the same name the first is found.
Animator::Value* Animator::Find(int id) const {
    Build();
    for (Value& v : values_)
        if (v.id == id)
            return &v;
    return nullptr;
}

void Animator::SetBool(int id, bool value) {
    if (Value* v = Find(id); v && v->kind == Kind::Bool)
        v->number = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(int id) const {
    const Value* v = Find(id);
    // A trigger reads as true while it is pending; reading does not use it up.
    return v && (v->kind == Kind::Bool || v->kind == Kind::Trigger) && v->number != 0;
}

void Animator::SetTrigger(int id) {
    if (Value* v = Find(id); v && v->kind == Kind::Trigger)
        v->number = 1;
}

void Animator::ResetTrigger(int id) {
    if (Value* v = Find(id); v && v->kind == Kind::Trigger)
        v->number = 0;
}

void Animator::SetFloat(int id, float value) {
    if (Value* v = Find(id); v && v->kind == Kind::Float)
        v->number = value;
}

float Animator::GetFloat(int id) const {
    const Value* v = Find(id);
    // Ints can be read as floats, but GetInteger does not accept a float parameter.
    return v && (v->kind == Kind::Float || v->kind == Kind::Int) ? v->number : 0.0f;
}

void Animator::SetInteger(int id, int value) {
    if (Value* v = Find(id); v && v->kind == Kind::Int)
        v->number = static_cast<float>(value);
}

int Animator::GetInteger(int id) const {
    const Value* v = Find(id);
    return v && v->kind == Kind::Int ? static_cast<int>(v->number) : 0;
}

bool Animator::HasParameter(std::string_view name) const {
    return Find(StringToHash(name)) != nullptr;
}

std::string_view Animator::CurrentState() const {
    // The state is -1 before the first Enter and while OnStateExit runs. The returned view points
    // into the state's own name, so it lasts only as long as that entry of States stays unchanged.
    if (state_ < 0 || state_ >= static_cast<int>(States.size()))
        return {};
    return States[static_cast<size_t>(state_)].Name;
}

int Animator::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < States.size(); i++)
        if (States[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

void Animator::Play(std::string_view state) {
    const int index = StateIndex(state);
    // Naming the current state restarts it, with both the exit and the enter event.
    if (index >= 0)
        Enter(index);
}

// All conditions must hold; a transition with none holds as soon as its exit time, if wanted, is
// reached.
bool Animator::Holds(const AnimatorTransition& transition) const {
    // The state time is not wrapped for looping states, so once the first run-through is over this
    // test stays passed. With Length 0.2 it blocks at 0.15 and lets through at 0.2.
    if (transition.ExitTime && state_ >= 0 && stateTime_ < States[static_cast<size_t>(state_)].Length)
        return false;
    for (const AnimatorCondition& c : transition.Conditions) {
        const Value* v = Find(StringToHash(c.Parameter));
        if (!v)
            return false;  // a condition on a parameter the animator lacks never holds
        const float x = v->number;
        // Stays false for a mode that matches none of the names below, which blocks the
        // transition.
        bool holds = false;
        if (c.Mode == "if")
            holds = x != 0;
        else if (c.Mode == "ifnot")
            holds = x == 0;
        else if (c.Mode == "greater")
            holds = x > c.Threshold;
        else if (c.Mode == "less")
            holds = x < c.Threshold;
        else if (c.Mode == "equals")
            holds = x == c.Threshold;
        else if (c.Mode == "notequal")
            holds = x != c.Threshold;
        if (!holds)
            return false;
    }
    return true;
}

// Expects a valid index into States. The tracks are applied at time 0 before OnStateEnter is
// raised, so listeners see the objects in the new state's first pose.
void Animator::Enter(int state) {
    const Handle<Animator> self(this);
    if (state_ >= 0) {
        // Copies: a hook may change the states it is told about.
        const std::string left = States[static_cast<size_t>(state_)].Name;
        // No state is current while the exit listeners run, so a Play call from one of them does
        // not raise the exit event for the same state again.
        state_ = -1;
        OnStateExit(left);
        // A listener may have destroyed the animator, after which no member may be touched.
        if (!self)
            return;
    }
    state_ = state;
    stateTime_ = 0;
    const std::string entered = States[static_cast<size_t>(state)].Name;
    ApplyTracks();
    OnStateEnter(entered);
}

void Animator::ApplyTracks() {
    if (state_ < 0)
        return;
    const AnimatorState& state = States[static_cast<size_t>(state_)];
    float t = stateTime_;
    // With Length 2 a state time of 4.5 samples at 0.5. Without looping the time runs past the
    // last key, where Sample holds the end value.
    if (state.Loop && state.Length > 0)
        t = std::fmod(t, state.Length);
    for (const AnimatorTrack& track : state.Tracks) {
        GameObject* object = track.Target ? track.Target.Get() : &GetGameObject();
        if (!object)
            continue;
        const std::vector<float> v = Sample(track.Keys, t);
        if (v.empty())
            continue;
        Transform& transform = object->GetTransform();
        if (track.Property == "active") {
            const bool active = v[0] >= 0.5f;
            // The track is applied every frame, so SetActive is called only on a real change.
            if (object->ActiveSelf() != active)
                object->SetActive(active);
        } else if (track.Property == "scale") {
            transform.SetLocalScale(AsVector(v, transform.LocalScale()));
        } else if (track.Property == "position") {
            transform.SetLocalPosition(AsVector(v, transform.LocalPosition()));
        } else if (track.Property == "alpha") {
            AnimatedProperties::SetAlpha(*object, v[0]);
        } else if (track.Property == "color") {
            // Missing channels count as 1: {1, 0, 0} is opaque red.
            AnimatedProperties::SetColor(*object, Color(At(v, 0, 1), At(v, 1, 1), At(v, 2, 1), At(v, 3, 1)));
        }
    }
}

void Animator::OnEnable() {
    Build();
    if (States.empty())
        return;
    // Forgets the state from before disabling, so Enter raises no exit event for it.
    state_ = -1;
    const int named = DefaultState.empty() ? -1 : StateIndex(DefaultState);
    Enter(named >= 0 ? named : 0);
}

void Animator::OnDisable() {
    // Goes over the table without building it: before the first build no trigger can be pending.
    for (Value& v : values_)
        if (v.kind == Kind::Trigger)
            v.number = 0;
}

void Animator::LateUpdate() {
    if (States.empty())
        return;
    const Handle<Animator> self(this);
    stateTime_ += UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // List order is priority: later transitions are not looked at once one is taken.
    for (const AnimatorTransition& transition : Transitions) {
        const bool fromAny = transition.From.empty();
        if (!fromAny && transition.From != CurrentState())
            continue;
        const int to = StateIndex(transition.To);
        if (to < 0)
            continue;
        bool hasTrigger = false;
        for (const AnimatorCondition& c : transition.Conditions) {
            const Value* v = Find(StringToHash(c.Parameter));
            hasTrigger = hasTrigger || (v && v->kind == Kind::Trigger);
        }
        // An any-state transition would otherwise restart its own target every frame.
        if (fromAny && to == state_ && !hasTrigger)
            continue;
        if (!Holds(transition))
            continue;
        // Cleared before Enter, so a listener that sets the same trigger again leaves it pending
        // for the next frame. Triggers that this transition does not name stay set.
        for (const AnimatorCondition& c : transition.Conditions)
            if (Value* v = Find(StringToHash(c.Parameter)); v && v->kind == Kind::Trigger)
                v->number = 0;
        Enter(to);
        // Listeners may have changed Transitions or destroyed the animator, so neither the loop
        // nor a member is used again.
        return;
    }
    if (self)
        ApplyTracks();
}

}  // namespace Engine
