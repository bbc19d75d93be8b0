/*
 * Keeps one reverb emitter at the marker position closest to the car. Initialize turns the tagged
 * markers into a plain list of positions, Start looks up the force parameter, and Update calls
 * Search on a timer. Search picks the position, starts or stops the sound and leaves
 * NearestPosition for Update to move the emitter towards on each frame.
 */
#include "game/vehicle/sound/FMODReverbController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/vehicle/CarController.h"

namespace Tarvik {

bool FMODReverbController::Initialize(CarController* car) {
    const bool bound = InitializePlayer::Initialize(car);
    const std::vector<Engine::GameObject*> markers = Engine::FindGameObjectsWithTag("ReverbObject");
    if (markers.empty()) {
        SetEnabled(false);
        return false;
    }
    for (Engine::GameObject* marker : markers) {
        // A marker that is inactive in the hierarchy adds no position, but it is destroyed like
        // the others.
        if (marker->ActiveInHierarchy())
            ReverbPositions.push_back(marker->GetTransform().Position());
        Engine::Destroy(marker);
    }
    return bound;
}

void FMODReverbController::Start() {
    if (Engine::EventEmitter* emitter = EffectEmitter.Get()) {
        emitter->Lookup();
        FORCEID = emitter->Instance().FindParameter("Force");
    }
}

std::optional<Engine::Vector3> FMODReverbController::Nearest(const std::vector<Engine::Vector3>& positions,
                                                             Engine::Vector3 probe) {
    std::optional<Engine::Vector3> nearest;
    // Squared distances are compared, so no root is needed. The limit starts at 40 * 40 = 1600 and
    // shrinks with each closer marker. The strict test leaves out a marker exactly 40 m away and
    // keeps the earlier of two equally near ones.
    float best = Reach * Reach;
    for (const Engine::Vector3& p : positions) {
        const float d = (p - probe).SqrMagnitude();
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    return nearest;
}

void FMODReverbController::Search() {
    CarController* car = Car.Get();
    Engine::EventEmitter* emitter = EffectEmitter.Get();
    if (!car || !emitter)
        return;
    const Engine::Transform& t = car->GetTransform();
    const std::optional<Engine::Vector3> found =
        Nearest(ReverbPositions, t.Position() + t.Forward() * ProbeAhead);
    if (found) {
        NearestPosition = *found;
        if (!emitter->IsPlaying())
            emitter->Play();
        emitter->GetTransform().SetPosition(NearestPosition);
    } else if (emitter->IsPlaying()) {
        emitter->Stop();
    }
    emitter->SetParameter(FORCEID, car->CurrentSpeedNorm);
}

void FMODReverbController::Update() {
    if (!IsInitialized)
        return;
    if (Timer <= SearchInterval) {
        Timer += Engine::Time::DeltaTime();
    } else {
        Timer = 0;
        Search();
    }
    if (Engine::EventEmitter* emitter = EffectEmitter.Get()) {
        Engine::Transform& t = emitter->GetTransform();
        t.SetPosition(Engine::Vector3::LerpUnclamped(t.Position(), NearestPosition, 0.5f));
    }
}

}  // namespace Tarvik
