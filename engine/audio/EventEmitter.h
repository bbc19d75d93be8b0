#pragma once
// A sound event on a scene object: it plays at the object's place, and its start and stop can follow the
// object's life. Parameters set before the event plays are kept for when it does.
//     {"type": "EventEmitter", "Event": "event:/Env/Wind", "PlayTrigger": 1, "StopTrigger": 3}

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace Engine {

enum class EmitterTrigger {
    None = 0,
    ObjectStart = 1,
    ObjectEnable = 2,
    ObjectDisable = 3,
    ObjectDestroy = 4
};

class EventEmitter : public Component {
    ENGINE_COMPONENT(EventEmitter)
public:
    std::string Event;  // event path; empty plays nothing
    EmitterTrigger PlayTrigger = EmitterTrigger::None;
    EmitterTrigger StopTrigger = EmitterTrigger::None;

    // Makes the instance of Event when there is none yet (an unknown event warns once and stays none).
    void Lookup();
    // Another event, stopping the old one's instance; the new one plays only when asked.
    void SetEvent(std::string_view path);
    void Play();
    void Stop();
    bool IsPlaying() const;
    bool SetParameter(ParameterId id, float value);
    bool SetParameter(std::string_view name, float value);
    float GetParameter(ParameterId id) const;
    // The instance (made by Lookup); empty while the event is unknown.
    EventInstance& Instance() { return instance_; }
    const EventInstance& Instance() const { return instance_; }

    template <class F>
    void Fields(F& f) {
        f("Event", Event);
        f("PlayTrigger", PlayTrigger);
        f("StopTrigger", StopTrigger);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    EventInstance instance_;
    std::string lookedUp_;  // the event the instance was made for
};

// Marks the object whose place a local player hears from; one per player.
class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener)
public:
    template <class F>
    void Fields(F&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Registers the sound layer's components and the bank asset type.
void RegisterAudioTypes();

}  // namespace Engine
