// The car's set-up: a content description and a player's configuration become part records, wheel set-up,
// mass, centre of mass, paint and decals. Everything runs on the main thread; the wheel model and the decal
// pictures arrive later, and only the latest request of each is shown.

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/ArrayExtensions.h"
#include "game/race/GameController.h"
#include "game/race/WorldLoading.h"
#include "game/vehicle/BodyCarPart.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"
#include "game/vehicle/sound/VehicleSFX.h"

#include <algorithm>
#include <utility>

namespace Tarvik {

namespace {

constexpr int WheelCount = 4;
// Percent levels below this leave traction control and ABS off, whatever the tuning says.
constexpr int AssistMinLevel = 3;

bool IsFront(int index) {
    return index < 2;
}

// Destruction waits for the end of the frame; a kit or wheel already on its way out counts as gone.
template <class T>
bool Gone(const ::Engine::Handle<T>& handle) {
    const T* component = handle.Get();
    return component == nullptr || component->IsDestroying() || component->GetGameObject().IsDestroying();
}

// The car's own tyres at their first step, front and rear: the grip its brake torques are authored for.
std::pair<float, float> StockTyreGrip(CarController& car) {
    const auto description = car.CarDescription();
    if (!description || !description->TechnicalParts)
        return {0.0f, 0.0f};
    for (const auto& part : description->TechnicalParts->GetAllParts()) {
        if (const auto* tires = dynamic_cast<const TiresDescription*>(part.get())) {
            const float level = description->GetMinLerpLevel(TechTag::tires);
            return {tires->FrontWheels(level).ForwardFriction.extremumValue,
                    tires->RearWheels(level).ForwardFriction.extremumValue};
        }
    }
    return {0.0f, 0.0f};
}

// Brake torques are authored for the car at its own weight on its own tyres, where they already brake at
// the edge of grip. A lighter car gets them in proportion, so that the lighter body brakes as hard as before
// instead of locking its wheels; grippier tyres raise them as far as the extra grip carries. So neither
// losing weight nor better tyres lengthen the stop, whichever part is fitted first.
void ApplyBrakeTorques(CarController& car) {
    const auto [stockFront, stockRear] = StockTyreGrip(car);
    for (int i = 0; i < WheelCount && i < static_cast<int>(car.Wheels.size()); ++i) {
        Wheel* wheel = car.Wheels[static_cast<size_t>(i)].Get();
        if (!wheel)
            continue;
        const float stock = IsFront(i) ? stockFront : stockRear;
        const ::Engine::WheelCollider* collider = wheel->WheelCollider.Get();
        const float grip = collider ? collider->ForwardFriction().extremumValue : 0.0f;
        const float gripScale = stock > 0 && grip > stock ? grip / stock : 1.0f;
        wheel->SetBrakeConfig((IsFront(i) ? car.Brakes.FrontBrakeTorque : car.Brakes.RearBrakeTorque) *
                              car.MassMultiplier * gripScale);
    }
}

}  // namespace

// --- Whole configurations ---

void CarController::InitParts(const CarConfig& config) {
    const auto description = CarDescription();
    if (!description) {
        ::Engine::Log::Error("CarDescription not found");
        return;
    }
    // The configuration file is plain text: a body index it names may not exist.
    const int bodyCount = static_cast<int>(BodyParts.size());
    SetBodyPart(config.BodyPartsIndex >= 0 && config.BodyPartsIndex < bodyCount ? config.BodyPartsIndex : 0);
    SetWheelPart(ArrayExtensions::GetSafe(description->GetAllWheels(), config.SelectedWheelsIndex));

    const auto& partList = description->TechnicalParts;
    const VehicleTag vehicleType = WorldLoading::VehicleType();
    const bool inMenu = WorldLoading::MainMenuActiveOrInLoad;
    if (!partList || (!inMenu && !partList->HasPartsForType(vehicleType))) {
        ::Engine::Log::Error("TechnicalParts for {0} type not found", ToString(vehicleType));
        return;
    }

    const float grip = vehicleType == VehicleTag::drift ? config.GripD() : config.GripR();
    const auto parts = inMenu ? partList->GetAllParts() : partList->GetAllParts(vehicleType, grip);
    for (const auto& part : parts) {
        if (part) {
            SetTechnicalPart(*part, config.GetTechnicalPartsLerpLevel(part->Tag()));
        }
    }

    // A damaged file can name any drive type level; the first one stands in for an unknown level.
    const int driveLevel = config.GetTechnicalPartsLevel(TechTag::driveType);
    const auto& driveTypes = partList->DriveTypes;
    const int driveIndex =
        driveLevel >= 0 && driveLevel < static_cast<int>(driveTypes.size()) ? driveLevel : 0;
    if (const auto driveType = ArrayExtensions::GetSafe(driveTypes, driveIndex)) {
        SetDriveType(*driveType, config.AxisTorquePrecent());
    } else {
        UpdateTransmissionConfig();  // no drive type in the content: the authored drive wheels stay
    }

    const bool suspensionAllowsTCS = config.GetTechnicalPartsLevel(TechTag::suspension) >= AssistMinLevel;
    TCSPower = vehicleType == VehicleTag::drift || !suspensionAllowsTCS ? 0.0f : config.TCS();
    AbsPower = config.GetTechnicalPartsLevel(TechTag::brakes) >= AssistMinLevel ? config.ABS() : 0.0f;

    SetSuspensionHeight(config.SysHeight());
    SetFCamberPercent(config.FCamber());
    SetRCamberPercent(config.RCamber());
    SetColors(config);
}

void CarController::InitParts() {
    const auto description = CarDescription();
    if (!description) {
        ::Engine::Log::Error("CarDescription not found");
        return;
    }
    SetBodyPart(0);
    SetWheelPart(ArrayExtensions::GetSafe(description->GetAllWheels(), description->DefaultWheelIndex));

    const auto& partList = description->TechnicalParts;
    const VehicleTag vehicleType = WorldLoading::VehicleType();
    if (!partList || (!WorldLoading::MainMenuActiveOrInLoad && !partList->HasPartsForType(vehicleType))) {
        ::Engine::Log::Error("TechnicalParts for {0} type not found", ToString(vehicleType));
        return;
    }
    for (const auto& part : partList->GetAllParts()) {
        if (part) {
            SetTechnicalPart(*part, description->GetMinLerpLevel(part->Tag()));
        }
    }
    if (const auto driveType = ArrayExtensions::GetSafe(partList->DriveTypes, 0)) {
        SetDriveType(*driveType, 0.5f);
    } else {
        UpdateTransmissionConfig();
    }
    SetSuspensionHeight(0.5f);
    SetColors(description->DefaultColor, description->DefaultWheelColor, description->DefaultDecals);
}

// --- Body kit and wheel model ---

void CarController::SetBodyPart(int index) {
    const int count = static_cast<int>(BodyParts.size());
    const bool inRace = GameController::Instance() != nullptr;
    for (int i = 0; i < count; ++i) {
        BodyCarPart* part = BodyParts[static_cast<size_t>(i)].Get();
        if (part == nullptr) {
            continue;
        }
        ::Engine::GameObject& kit = part->GetGameObject();
        kit.SetActive(i == index);
        // A race never shows another kit, so it does not keep them.
        if (inRace && i != index) {
            ::Engine::Destroy(kit);
        }
    }
    if (index < 0 || index >= count) {
        return;
    }
    SelectedBody = BodyParts[static_cast<size_t>(index)];
    if (BodyCarPart* selected = SelectedBody.Get()) {
        selected->SetColor(BodyColor);
    }
    const auto description = CarDescription();
    if (!description || index >= static_cast<int>(description->Bodies.size())) {
        return;
    }
    const auto& body = description->Bodies[static_cast<size_t>(index)];
    for (int i = 0; i < WheelCount && i < static_cast<int>(Wheels.size()); ++i) {
        if (Wheel* wheel = Wheels[static_cast<size_t>(i)].Get()) {
            wheel->SetAdditionalBodyOffset(IsFront(i) ? body.AdditionalOffsetFrontWheels
                                                      : body.AdditionalOffsetRearWheels);
        }
    }
}

void CarController::SetWheelPart(std::shared_ptr<WheelDescription> wheel) {
    if (!wheel) {
        return;  // no wheel to show: the current model stays
    }
    if (SelectedWheels && SelectedWheels != wheel) {
        SelectedWheels->AssetRef.Unload();
    }
    SelectedWheels = wheel;
    // The completion is held by the description's own load, so it names the wheel only for comparison:
    // holding the description would keep both alive for ever when the load never ends.
    const WheelDescription* chosen = wheel.get();
    wheel->AssetRef.Load().OnCompleted(*this, [this, chosen](const auto& load) {
        // Of overlapping loads only the wheel still selected is shown.
        if (SelectedWheels.get() != chosen || !load.Succeeded() || !load.Result()) {
            return;
        }
        if (Wheels.size() < static_cast<size_t>(WheelCount) ||
            std::any_of(Wheels.begin(), Wheels.begin() + WheelCount, Gone<Wheel>)) {
            return;
        }
        const ::Engine::GameObject& model = load.Result()->Root();
        for (int i = 0; i < WheelCount; ++i) {
            Wheels[static_cast<size_t>(i)]->SetWheelView(model, i % 2 == 1);
        }
        SetWheelsColor(WheelsColor);
    });
}

// --- Technical parts ---

void CarController::SetTechnicalPart(const TechnicalPartDescription& part, float lerpLevel) {
    const auto eachWheel = [this](auto&& apply) {
        for (int i = 0; i < WheelCount && i < static_cast<int>(Wheels.size()); ++i) {
            if (Wheel* wheel = Wheels[static_cast<size_t>(i)].Get()) {
                apply(*wheel, i);
            }
        }
    };

    if (const auto* engine = dynamic_cast<const EngineDescription*>(&part)) {
        Engine = engine->EngineConfig(lerpLevel);
        const auto description = CarDescription();
        const auto sounds = description ? description->EngineSoundsList : nullptr;
        if (sounds && !sounds->EngineSounds.empty()) {
            float minLevel = 0;
            float maxLevel = 0;
            description->GetMinMaxLerpLevels(TechTag::engine, minLevel, maxLevel);
            SetEngineSFX(sounds->GetEngineSound(::Engine::Mathf::InverseLerp(minLevel, maxLevel, lerpLevel)));
        }
    } else if (const auto* gearbox = dynamic_cast<const GearboxDescription*>(&part)) {
        SetGearboxConfig(gearbox->GearboxConfig(lerpLevel));
    } else if (const auto* turbo = dynamic_cast<const TurboDescription*>(&part)) {
        Turbo = turbo->TurboConfig(lerpLevel);
    } else if (const auto* boost = dynamic_cast<const BoostDescription*>(&part)) {
        SetBoostConfig(boost->BoostConfig(lerpLevel));
    } else if (const auto* ecu = dynamic_cast<const ECUDescription*>(&part)) {
        ECUMultiplier = ecu->AdditionalPowerMultiplier(lerpLevel);
    } else if (const auto* clutch = dynamic_cast<const ClutchDescription*>(&part)) {
        Clutch = clutch->Clutch(lerpLevel);
    } else if (const auto* mass = dynamic_cast<const MassDescription*>(&part)) {
        if (::Engine::Rigidbody* body = RB.Get()) {
            MassMultiplier = mass->MassMultiplier(lerpLevel);
            // The engine keeps a small positive floor, so a multiplier of 0 never makes the car static.
            body->SetMass(DriveTypeAdditionalMass + MassMultiplier * AwakeMass);
        }
        ApplyBrakeTorques(*this);
    } else if (const auto* suspension = dynamic_cast<const SuspensionDescription*>(&part)) {
        Steer = suspension->SteerConfig(lerpLevel);
        float height = 0;
        int counted = 0;
        eachWheel([&](Wheel& wheel, int i) {
            wheel.SetColliderConfig(IsFront(i) ? Steer.FrontWheelColliders : Steer.RearWheelColliders);
            wheel.SetSpringConfig(Steer.SpringConfig);
            const ::Engine::WheelCollider* collider = wheel.WheelCollider.Get();
            height += wheel.GetTransform().LocalPosition().y - wheel.Radius() +
                      (collider ? collider->ForceAppPointDistance() : 0.0f);
            ++counted;
        });
        if (::Engine::Rigidbody* body = RB.Get(); body && counted > 0) {
            const ::Engine::Vector3 com = COM ? COM->GetTransform().LocalPosition() : ::Engine::Vector3();
            body->SetCenterOfMass(
                {com.x, height / static_cast<float>(counted) + Steer.HeightOffsetCOM, com.z});
        }
    } else if (const auto* tires = dynamic_cast<const TiresDescription*>(&part)) {
        const WheelFrictions front = tires->FrontWheels(lerpLevel);
        const WheelFrictions rear = tires->RearWheels(lerpLevel);
        eachWheel([&](Wheel& wheel, int i) {
            wheel.SetTiresConfig(IsFront(i) ? front : rear, tires->IsOffRoadTires);
        });
        ApplyBrakeTorques(*this);
    } else if (const auto* brakes = dynamic_cast<const BrakesDescription*>(&part)) {
        Brakes = brakes->GetBrakesConfig(lerpLevel);
        ApplyBrakeTorques(*this);
    }
}

void CarController::SetDriveType(const DriveTypeDescription& driveType, float axisTorqueShare) {
    const auto flag = [this](int index, bool driven) {
        if (index < static_cast<int>(Wheels.size())) {
            if (Wheel* wheel = Wheels[static_cast<size_t>(index)].Get()) {
                wheel->DriveWheel = driven;
            }
        }
    };
    switch (driveType.DriveType) {
        case DriveType::FWD:
        case DriveType::RWD:
        case DriveType::AWD:
            for (int i = 0; i < WheelCount; ++i) {
                flag(i, driveType.DriveType == DriveType::AWD ||
                            IsFront(i) == (driveType.DriveType == DriveType::FWD));
            }
            break;
    }

    DriveTypeAdditionalMass = static_cast<float>(driveType.AdditionalMass);
    if (::Engine::Rigidbody* body = RB.Get()) {
        body->SetMass(MassMultiplier * AwakeMass + DriveTypeAdditionalMass);
    }
    UpdateTransmissionConfig();

    const float m = driveType.MultiplierTorque;
    if (DriveWheels.size() == 4) {
        for (size_t i = 0; i < 4; ++i) {
            WheelsTorquePercent[DriveWheels[i]] = (i < 2 ? axisTorqueShare : 1 - axisTorqueShare) * 0.5f * m;
        }
    } else if (DriveWheels.size() == 2) {
        for (const auto& wheel : DriveWheels) {
            WheelsTorquePercent[wheel] = 0.5f * m;
        }
    } else {
        ::Engine::Log::Error("Wrong DriveWheels.Length");
    }
}

void CarController::SetGearboxConfig(const GearboxConfig& config) {
    Gearbox = config;
    UpdateTransmissionConfig();
}

void CarController::SetBoostConfig(const BoostConfig& config) {
    Boost = config;
    BoostCount = config.BoostCount;
}

void CarController::UpdateTransmissionConfig() {
    AllGearsRatio.clear();
    AllGearsRatio.reserve(Gearbox.GearsRatio.size() + 2);
    AllGearsRatio.push_back(-Gearbox.ReversGearRatio * Gearbox.MainRatio);
    AllGearsRatio.push_back(0);
    for (float ratio : Gearbox.GearsRatio) {
        AllGearsRatio.push_back(ratio * Gearbox.MainRatio);
    }
    DriveWheels.clear();
    for (const auto& wheel : Wheels) {
        if (wheel && wheel->DriveWheel) {
            DriveWheels.push_back(wheel);
        }
    }
}

// --- Ride height and camber ---

void CarController::SetSuspensionHeight(float value) {
    const float offset = (2 * ::Engine::Mathf::Clamp01(value) - 1) * Steer.MaxHeightOffset;
    for (const auto& wheel : Wheels) {
        if (wheel) {
            wheel->SetSuspensionHeight(offset);
        }
    }
}

void CarController::SetFCamberPercent(float value) {
    const float angle = ::Engine::Mathf::Clamp01(value) * Steer.FrontWheelColliders.CamberAngle;
    for (size_t i = 0; i < 2 && i < Wheels.size(); ++i) {
        if (Wheels[i]) {
            Wheels[i]->SetCamber(angle);
        }
    }
}

void CarController::SetRCamberPercent(float value) {
    const float angle = ::Engine::Mathf::Clamp01(value) * Steer.RearWheelColliders.CamberAngle;
    for (size_t i = 2; i < 4 && i < Wheels.size(); ++i) {
        if (Wheels[i]) {
            Wheels[i]->SetCamber(angle);
        }
    }
}

// --- Paint and decals ---

void CarController::SetColors(const CarConfig& config) {
    SetColors(config.CarColor, config.WheelColor, config.Decals());
}

void CarController::SetColors(const ColorData& body, const ColorData& wheels,
                              std::span<const DecalData> decals) {
    SetColor(body);
    SetWheelsColor(wheels);
    // The shader has five layers; a longer list from a damaged file is cut there.
    const size_t slots = std::min(decals.size(), Decals.size());
    for (size_t i = 0; i < slots; ++i) {
        SetDecal(static_cast<int>(i), decals[i], false);
    }
}

void CarController::SetColor(const ColorData& color) {
    BodyColor = color;
    for (const auto& part : BodyParts) {
        if (!Gone(part)) {
            part->SetColor(color);
        }
    }
}

void CarController::SetWheelsColor(const ColorData& color) {
    WheelsColor = color;
    for (size_t i = 0; i < WheelCount && i < Wheels.size(); ++i) {
        if (const Wheel* wheel = Wheels[i].Get()) {
            if (BodyCarPart* rim = wheel->BodyCarPart.Get()) {
                rim->SetColor(color);
            }
        }
    }
}

void CarController::SetDecal(int layer, const DecalData& decal, bool highlight) {
    if (layer < 0 || layer >= static_cast<int>(Decals.size())) {
        return;
    }
    DecalData& slot = Decals[static_cast<size_t>(layer)];
    if (slot == decal) {
        return;
    }
    slot = decal;
    // Kits a race destroyed in this frame take no new decal.
    for (const auto& part : BodyParts) {
        if (!Gone(part)) {
            part->SetDecal(layer, decal, highlight);
        }
    }
}

void CarController::SetEngineSFX(const std::string& engineEvent) {
    // The engine emitter of the car's sound component takes the event; a sound already running goes on with
    // the new one.
    CarSFX* sfx = GetGameObject().GetComponentInChildren<CarSFX>(true);
    Engine::EventEmitter* emitter = sfx ? sfx->EngineEmitter.Get() : nullptr;
    if (!emitter)
        return;
    const bool playing = emitter->IsPlaying();
    emitter->SetEvent(engineEvent);
    if (playing)
        emitter->Play();
}

}  // namespace Tarvik
