/*
 * Lets a test watch hooks and act inside them: a hook that records does so first and then calls
 * the function the test supplied, so its entry precedes whatever that function causes. Probes
 * share one static journal, which tests empty with Take.
 */
#pragma once
// A component that writes each hook it receives into a shared journal as "<object>.<Hook>".

#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace Testing {

class Probe : public Engine::Component {
    ENGINE_COMPONENT(Probe)
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    static std::vector<std::string> Take() {
        auto out = std::move(Journal());
        // A moved-from vector is valid but its content is unspecified; clearing makes sure the
        // next stretch starts empty.
        Journal().clear();
        return out;
    }

    // Name alone, or name and tag: hud with tag a gives hud/a.
    std::string Label() const { return GetGameObject().Name() + (tag.empty() ? "" : "/" + tag); }
    std::string tag;  // tells two probes on one object apart
    template <class F>
    void Fields(F& f) {
        // Only the tag is listed, so an instantiated copy starts without functions, with zero
        // counters and with logUpdates off.
        f("tag", tag);
    }
    std::function<void(Probe&)> onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onDisable,
        onDestroy;
    bool logUpdates = false;  // Update and FixedUpdate would drown the other hooks
    int updates = 0;
    int fixedUpdates = 0;

    void Awake() override { Hook("Awake", onAwake); }
    void OnEnable() override { Hook("OnEnable", onEnable); }
    void Start() override { Hook("Start", onStart); }
    void FixedUpdate() override {
        fixedUpdates++;
        if (logUpdates)
            Journal().push_back(Label() + ".FixedUpdate");
        if (onFixedUpdate)
            onFixedUpdate(*this);
    }
    void Update() override {
        updates++;
        if (logUpdates)
            Journal().push_back(Label() + ".Update");
        if (onUpdate)
            onUpdate(*this);
    }
    // Writes no entry, whatever logUpdates says; a test that needs one adds it through
    // onLateUpdate.
    void LateUpdate() override {
        if (onLateUpdate)
            onLateUpdate(*this);
    }
    void OnDisable() override { Hook("OnDisable", onDisable); }
    void OnDestroy() override { Hook("OnDestroy", onDestroy); }

private:
    void Hook(const char* name, const std::function<void(Probe&)>& extra) {
        Journal().push_back(Label() + "." + name);
        if (extra)
            extra(*this);
    }
};

}  // namespace Testing
