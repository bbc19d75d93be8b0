/*
 * Plays a saved run back on a ghost car. SetUp gets a car, either the one already assigned or a
 * new copy of a template, strips it of its own driving in MakeGhost and reads the file in Load.
 * From then on Update places the car between two samples by the level clock, while FixedUpdate
 * repeats the recorded hits by counting physics steps. Both depend on the indices that Load
 * resets, and both do nothing more to the car once ReplayIsEnded is set.
 */
#include "game/race/replay/ReplayPlayer.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Files.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/LayerSettings.h"
#include "game/Balance/ResourcesSettings.h"
#include "game/core/ConvertExtentions.h"
#include "game/core/OtherExtentions.h"
#include "game/race/replay/GhostObject.h"
#include "game/race/replay/ReplayRecorder.h"
#include "game/ui/hud/MinimapArrow.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"
#include "game/vehicle/damage/VehicleDamageController.h"
#include "game/vehicle/particles/VehicleVFX.h"
#include "game/vehicle/sound/VehicleSFX.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace Tarvik {

namespace {

// Degrees a wheel turns in a second per revolution a minute.
constexpr float kDegreesPerSecondPerRpm = 6;

// A quaternion and its negative are the same rotation, so b is flipped when the dot product is
// negative, to turn the short way. Blending (0,0,0,1) and (0,0,0,-1) halfway without the flip
// would give zero, which cannot be normalized. The straight blend of two unit quaternions is
// shorter than 1, hence the normalizing at the end.
Engine::Quaternion Nlerp(Engine::Quaternion a, Engine::Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float sign = Engine::Quaternion::Dot(a, b) < 0 ? -1.0f : 1.0f;
    const Engine::Quaternion q(a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                               a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t);
    return q.Normalized();
}

// The arrow is optional: without an asset nothing happens, and a failed load is logged while the
// replay goes on.
void MakeMinimapArrow(CarController& car) {
    auto& prefab = B::ResourcesSettings().MinimapArrowForReplayPrefab;
    if (!prefab.HasAsset())
        return;
    std::string error;
    const auto loaded = Engine::Assets::Load<Engine::ObjectTemplate>(prefab.Asset(), &error);
    if (!loaded) {
        Engine::Log::Error("{0}", error);
        return;
    }
    Engine::GameObject& copy = Engine::Instantiate(loaded->Root());
    if (auto* arrow = copy.GetComponent<MinimapArrow>())
        arrow->Initialize(&car, 1);
}

}  // namespace

Engine::Operation<bool> ReplayPlayer::StartPlayReplay(CarConfig carConfig) {
    return Engine::StartTask(this, SetUp(std::move(carConfig)));
}

// The configuration is taken by value so that it lives in the coroutine and is still there after
// the wait for the template.
Engine::Task<bool> ReplayPlayer::SetUp(CarConfig carConfig) {
    const std::filesystem::path path = ReplayRecorder::ReplayPath();
    std::error_code missing;
    // With no recording the result is false before any car is touched or created.
    if (!std::filesystem::is_regular_file(path, missing))
        co_return false;

    CarController* car = nullptr;
    // The assigned car is used only when the configuration is not valid; a valid one leads to a
    // new copy even if ReplayCar is set.
    if (!carConfig.IsValid() && ReplayCar) {
        car = ReplayCar.Get();
        MakeGhost(*car);
        car->GetGameObject().SetActive(true);
    } else {
        const std::shared_ptr<CarDescription> description = carConfig.CarDescription();
        if (!description)
            throw std::runtime_error(
                fmt::format("No car description for the replay car \"{0}\"", carConfig.CarName));
        Engine::Operation<std::shared_ptr<Engine::ObjectTemplate>> load = description->LoadCarPrefab();
        const std::shared_ptr<Engine::ObjectTemplate> prefab = co_await load;
        if (!prefab)
            throw std::runtime_error(fmt::format("The car {0} has no object template", description->CarName));
        Engine::GameObject& copy = Engine::Instantiate(prefab->Root());
        // Stays inactive until InitParts and MakeGhost are done, so that it comes up as a ghost
        // already.
        copy.SetActive(false);
        car = copy.GetComponent<CarController>();
        if (!car) {
            // Removed before the throw, or the unusable copy would stay in the scene.
            Engine::Destroy(copy);
            throw std::runtime_error(
                fmt::format("The template of {0} has no CarController", description->CarName));
        }
        car->InitParts(carConfig);
        copy.SetName(fmt::format("Replay_{0}: {1}", 1, description->CarName));
        MakeGhost(*car);
        copy.SetActive(true);
    }
    co_return Load(*car);
}

void ReplayPlayer::MakeGhost(CarController& car) {
    Engine::GameObject& root = car.GetGameObject();
    const auto& layers = B::LayerSettings();
    const int carLayer = layers.CarLayer;
    // Only objects on the car layer are moved, the rest keep their layers. Off that layer the
    // ghost no longer counts as a car in GhostObject::Counts.
    OtherExtentions::SetLayerRecursively(
        root, [carLayer](const Engine::GameObject& o) { return o.Layer() == carLayer; }, layers.GhostLayer);
    car.SetEnabled(false);
    // Update sets the position directly, so forces must not move the body as well.
    if (Engine::Rigidbody* body = root.GetComponent<Engine::Rigidbody>())
        body->SetIsKinematic(true);
    Car = &car;
    DamageController = root.GetComponentInChildren<VehicleDamageController>(true);
    CarSFX = root.GetComponentInChildren<Tarvik::CarSFX>(true);
    CarVFX = root.GetComponentInChildren<Tarvik::CarVFX>(true);
    // The sound and effects components are disabled, but Update still calls them directly with
    // recorded values.
    if (CarSFX)
        CarSFX->SetEnabled(false);
    if (CarVFX)
        CarVFX->SetEnabled(false);
    for (Engine::Collider* collider : root.GetComponentsInChildren<Engine::Collider>(true))
        if (!collider->IsTrigger())
            collider->SetEnabled(false);
    for (Wheel* wheel : root.GetComponentsInChildren<Wheel>(true)) {
        wheel->SetEnabled(false);
        if (Engine::WheelCollider* collider = wheel->WheelCollider.Get())
            collider->SetEnabled(false);
    }
}

// On failure this destroys the car it was given, the assigned ReplayCar included, and clears Car
// so that Update and FixedUpdate stop at their first checks.
bool ReplayPlayer::Load(CarController& car) {
    const std::filesystem::path path = ReplayRecorder::ReplayPath();
    std::string reason;
    try {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (error)
            throw std::runtime_error(error.message());
        // The size is checked before reading, so an oversized file is never loaded into memory.
        if (size > MaxFileBytes)
            throw std::runtime_error("larger than any replay");
        std::string readError;
        const auto bytes = Engine::Files::ReadAll(path, &readError);
        if (!bytes)
            throw std::runtime_error(readError);
        Replay = ConvertExtentions::ConvertBytesArrayToObject<Tarvik::Replay>(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    } catch (const std::exception& e) {
        reason = e.what();
        // Back to an empty replay, so that the IsLoaded test below handles every kind of failure.
        Replay = Tarvik::Replay();
    }
    if (!Replay.IsLoaded()) {
        Engine::Log::Warning("{0}: {1}", path.string(), reason);
        Engine::Log::Error("Load replay error: {0}", path.string());
        Engine::Destroy(car.GetGameObject());
        Car = {};
        return false;
    }
    Tick = 0;
    CurrentIndex = 0;
    NextIndex = 1;
    CurrentDamageIndex = 0;
    CurrentFrontAxleRotation = CurrentRearAxleRotation = 0;
    ReplayIsEnded = false;
    car.GetGameObject().AddComponent<GhostObject>().Init(true, 0.3f, true);
    MakeMinimapArrow(car);
    return true;
}

void ReplayPlayer::Update() {
    CarController* car = Car.Get();
    if (!car || ReplayIsEnded || Replay.Samples() < 2)
        return;
    const auto& times = Replay.TimesOfRecords;
    const float now = Engine::Time::TimeSinceLevelLoad();
    // Moves on by at most one sample a frame. If the clock is further ahead, t exceeds 1 and the
    // clamp holds the car at the next sample until the index has caught up.
    if (now > times[static_cast<std::size_t>(NextIndex)]) {
        ++CurrentIndex;
        NextIndex = CurrentIndex + 1;
        if (NextIndex >= Replay.Samples()) {
            // The last sample has no successor to blend towards, so the car stays where the
            // previous frame put it.
            ReplayIsEnded = true;
            return;
        }
    }
    const auto c = static_cast<std::size_t>(CurrentIndex);
    const auto n = static_cast<std::size_t>(NextIndex);
    // Between samples at 2.0 and 2.1 s, a clock of 2.05 gives 0.5. Before the first sample t is
    // negative and clamps to 0, which holds the first pose.
    const float t = (now - times[c]) / (times[n] - times[c]);
    // Two samples with the same time, met at exactly that time, give 0 / 0. Clamping does not
    // remove a NaN, so the frame is skipped.
    if (std::isnan(t))
        return;
    const float a = std::clamp(t, 0.0f, 1.0f);
    auto lerp = [a](float x, float y) { return x + (y - x) * a; };

    car->GetTransform().SetPositionAndRotation(
        Engine::Vector3::Lerp(Replay.CarPositions[c], Replay.CarPositions[n], a),
        Nlerp(Replay.CarRotations[c], Replay.CarRotations[n], t));
    const float dt = Engine::Time::DeltaTime();
    // The wheel angle is not recorded but summed up from the axle speed: 60 revolutions a minute
    // turn it 360 degrees a second, or 7.2 degrees in 0.02 s.
    CurrentFrontAxleRotation +=
        dt * lerp(Replay.FrontAxleRPM[c], Replay.FrontAxleRPM[n]) * kDegreesPerSecondPerRpm;
    CurrentRearAxleRotation +=
        dt * lerp(Replay.RearAxleRPM[c], Replay.RearAxleRPM[n]) * kDegreesPerSecondPerRpm;
    // Drops whole turns, since a steadily growing float would lose the precision of small steps.
    // The sign is kept for wheels turning backwards.
    CurrentFrontAxleRotation = std::fmod(CurrentFrontAxleRotation, 360.0f);
    CurrentRearAxleRotation = std::fmod(CurrentRearAxleRotation, 360.0f);

    // Four is the limit because FXData has trails for four wheels and the recording holds one
    // speed for each of two axles.
    const std::size_t wheels = std::min({car->Wheels.size(), Replay.WheelsPositions.size(), std::size_t{4}});
    for (std::size_t i = 0; i < wheels; ++i) {
        Wheel* wheel = car->Wheels[i].Get();
        if (!wheel)
            continue;
        const bool front = i < 2;
        if (Engine::GameObject* view = wheel->WheelView.Get()) {
            const auto& positions = Replay.WheelsPositions[i].Postions;
            view->GetTransform().SetLocalPosition(Engine::Vector3::Lerp(positions[c], positions[n], a));
            view->GetTransform().SetLocalRotation(Engine::Quaternion::AngleAxis(
                front ? CurrentFrontAxleRotation : CurrentRearAxleRotation, Engine::Vector3::Right()));
        }
        if (front)
            wheel->GetTransform().SetLocalRotation(Engine::Quaternion::AngleAxis(
                lerp(Replay.SteeringAngle[c], Replay.SteeringAngle[n]), Engine::Vector3::Up()));
    }
    if (Tarvik::CarSFX* sfx = CarSFX.Get())
        sfx->UpdateEngine(lerp(Replay.FXs[c].EngineRPM, Replay.FXs[n].EngineRPM), 1);
    if (Tarvik::CarVFX* vfx = CarVFX.Get()) {
        for (std::size_t i = 0; i < wheels; ++i)
            if (Wheel* wheel = car->Wheels[i].Get())
                vfx->UpdateTrail(*wheel, Replay.FXs[c].Trail(static_cast<int>(i)));
    }
}

void ReplayPlayer::FixedUpdate() {
    // Counted ahead of the checks, so the step number keeps running while there is nothing to
    // damage.
    ++Tick;
    CarController* car = Car.Get();
    VehicleDamageController* damage = DamageController.Get();
    if (ReplayIsEnded || !car || !damage)
        return;
    const Engine::Transform& t = car->GetTransform();
    bool applied = false;
    // Takes every hit that is due, so several in one step or a late one are not lost: ticks 10, 10
    // and 14 apply two hits at step 10 and one at step 14.
    while (CurrentDamageIndex < static_cast<std::int32_t>(Replay.DamageRecords.size()) &&
           Replay.DamageRecords[static_cast<std::size_t>(CurrentDamageIndex)].Tick <= Tick) {
        const DamageRecordData& record = Replay.DamageRecords[static_cast<std::size_t>(CurrentDamageIndex)];
        DamageData data;
        // Hits are stored in the car's frame and are turned back to the world with its present
        // pose: the point with position and rotation, the force and normal as directions only.
        data.DamagePoint = t.TransformPoint(record.DamagePoint);
        data.DamageForce = t.TransformDirection(record.DamageForce);
        data.SurfaceNormal = t.TransformDirection(record.SurfaceNormal);
        data.MassFactor = record.MassFactor;
        damage->DoSetDamage(data);
        ++CurrentDamageIndex;
        applied = true;
    }
    // Runs once after all hits of the step rather than once per hit.
    if (applied)
        damage->FinalizeDamage();
}

}  // namespace Tarvik
