/*
 * Samples one car's motion into the Replay member and writes it to disk on request.
 * StartRecordReplay picks the car and subscribes to its damage event; from then on FixedUpdate
 * counts physics steps and samples at multiples of SkipTicksCount, while hits arrive through the
 * event in between. Both paths share Tick, which stamps the hits and paces the samples. SaveReplay
 * serialises what has been gathered so far and leaves it in memory.
 */
#include "game/race/replay/ReplayRecorder.h"

#include "engine/physics/WheelCollider.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Files.h"
#include "game/core/ConvertExtentions.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"
#include "game/vehicle/damage/VehicleDamageController.h"
#include "game/vehicle/particles/VehicleVFX.h"

#include <fmt/format.h>

#include <string>

namespace Tarvik {

std::filesystem::path ReplayRecorder::ReplayPath() {
    return fmt::format("{0}/Record.record", Engine::Files::DataFolder().string());
}

void ReplayRecorder::OnEnable() {
    Tick = 0;
}

void ReplayRecorder::StartRecordReplay(CarController& car) {
    Replay = Tarvik::Replay(static_cast<int>(car.Wheels.size()));
    Car = &car;
    CarVFX = car.GetGameObject().GetComponentInChildren<VehicleVFX>(true);
    // The previous car's subscription goes first; otherwise its hits would keep landing in the new
    // car's record.
    if (damage_)
        damage_->OnDamageAction.Remove(damageToken_);
    damage_ = car.GetGameObject().GetComponentInChildren<VehicleDamageController>(true);
    if (auto* damage = damage_.Get()) {
        damageToken_ = damage->OnDamageAction.Add(*this, [this](const DamageData& d) { AddDamageData(d); });
    }
}

void ReplayRecorder::FixedUpdate() {
    ++Tick;
    // With SkipTicksCount at 12, samples fall on steps 12, 24, 36. The test for a positive count
    // also keeps the modulo from dividing by zero.
    if (Car && SkipTicksCount > 0 && Tick % SkipTicksCount == 0)
        TakeSample();
}

// Appends one entry to every per-sample list, so the same index means the same moment in all of
// them. A missing wheel, collider or view therefore adds a zero instead of being skipped, which
// would shift later entries.
void ReplayRecorder::TakeSample() {
    const CarController& car = *Car;
    const Engine::Transform& t = car.GetTransform();
    Replay.TimesOfRecords.push_back(Engine::Time::TimeSinceLevelLoad());
    Replay.CarPositions.emplace_back(t.Position());
    Replay.CarRotations.emplace_back(t.Rotation());
    auto collider = [&](std::size_t i) -> const Engine::WheelCollider* {
        const Wheel* w = i < car.Wheels.size() ? car.Wheels[i].Get() : nullptr;
        return w ? w->WheelCollider.Get() : nullptr;
    };
    // Wheel 0 speaks for the front axle and wheel 2 for the rear, matching the FL, FR, RL, RR
    // order used for the trails below.
    const auto* front = collider(0);
    const auto* rear = collider(2);
    Replay.FrontAxleRPM.push_back(front ? front->Rpm() : 0.0f);
    Replay.SteeringAngle.push_back(front ? front->SteerAngle() : 0.0f);
    Replay.RearAxleRPM.push_back(rear ? rear->Rpm() : 0.0f);
    for (std::size_t i = 0; i < Replay.WheelsPositions.size(); ++i) {
        const Wheel* w = i < car.Wheels.size() ? car.Wheels[i].Get() : nullptr;
        const Engine::GameObject* view = w ? w->WheelView.Get() : nullptr;
        Replay.WheelsPositions[i].Postions.emplace_back(view ? view->GetTransform().LocalPosition()
                                                             : Engine::Vector3::Zero());
    }
    FXData fx;
    fx.EngineRPM = car.EngineRPM;
    if (const VehicleVFX* vfx = CarVFX.Get()) {
        auto trail = [&](std::size_t i) {
            return i < vfx->ActiveTrails.size() && vfx->ActiveTrails[i].second;
        };
        fx.FLWheelTrail = trail(0);
        fx.FRWheelTrail = trail(1);
        fx.RLWheelTrail = trail(2);
        fx.RRWheelTrail = trail(3);
    }
    Replay.FXs.push_back(fx);
}

// Hits are kept in the car's own space, so they can be applied to a car in another pose. The point
// needs the position taken out as well, the force and normal only the orientation.
void ReplayRecorder::AddDamageData(const DamageData& data) {
    if (!Car)
        return;
    const Engine::Transform& t = Car->GetTransform();
    DamageRecordData record;
    record.Tick = Tick;
    record.DamagePoint = t.InverseTransformPoint(data.DamagePoint);
    record.DamageForce = t.InverseTransformDirection(data.DamageForce);
    record.SurfaceNormal = t.InverseTransformDirection(data.SurfaceNormal);
    record.MassFactor = data.MassFactor;
    record.DamageMultiplier = 0;
    Replay.DamageRecords.push_back(record);
}

bool ReplayRecorder::SaveReplay() {
    const auto bytes = ConvertExtentions::ConvertToByteArray(Replay);
    std::string error;
    const auto path = ReplayPath();
    if (!Engine::Files::WriteAtomic(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
        Engine::Log::Error("Save replay error: {0}: {1}", path.string(), error);
        return false;
    }
    return true;
}

}  // namespace Tarvik
