#include "engine/audio/EventEmitter.h"

#include "engine/assets/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {

void EventEmitter::Lookup() {
    if (instance_.IsValid() && lookedUp_ == Event)
        return;
    if (lookedUp_ == Event && !Event.empty())
        return;  // unknown; warned already
    instance_.Stop();
    lookedUp_ = Event;
    instance_ = Audio::CreateInstance(Event);
    instance_.Follow(Handle<GameObject>(GetGameObject()));
}

void EventEmitter::SetEvent(std::string_view path) {
    if (path == Event && instance_.IsValid())
        return;
    instance_.Stop();
    instance_ = {};
    lookedUp_.clear();
    Event = std::string(path);
    Lookup();
}

void EventEmitter::Play() {
    Lookup();
    instance_.Follow(Handle<GameObject>(GetGameObject()));
    instance_.Start();
}

void EventEmitter::Stop() {
    instance_.Stop();
}

bool EventEmitter::IsPlaying() const {
    return instance_.IsPlaying();
}

bool EventEmitter::SetParameter(ParameterId id, float value) {
    Lookup();
    return instance_.SetParameter(id, value);
}

bool EventEmitter::SetParameter(std::string_view name, float value) {
    return SetParameter(ParameterId::FromName(name), value);
}

float EventEmitter::GetParameter(ParameterId id) const {
    return instance_.GetParameter(id);
}

void EventEmitter::Start() {
    if (PlayTrigger == EmitterTrigger::ObjectStart)
        Play();
}

void EventEmitter::OnEnable() {
    if (PlayTrigger == EmitterTrigger::ObjectEnable)
        Play();
}

void EventEmitter::OnDisable() {
    if (StopTrigger == EmitterTrigger::ObjectDisable)
        Stop();
}

void EventEmitter::OnDestroy() {
    // An emitter's sound never outlives it, whatever its stop trigger says.
    instance_.Stop();
    instance_ = {};
}

void AudioListener::OnEnable() {
    Audio::AddListener(Handle<GameObject>(GetGameObject()));
}

void AudioListener::OnDisable() {
    Audio::RemoveListener(Handle<GameObject>(GetGameObject()));
}

void RegisterAudioTypes() {
    ComponentTypes::Register<EventEmitter>();
    ComponentTypes::Register<AudioListener>();
    Assets::RegisterType<AudioBank>();
}

}  // namespace Engine
