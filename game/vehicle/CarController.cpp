/*
 * Runs the car's life cycle and answers look-ups about its state. Awake sets layers, wheel lists
 * and the shadow subscription, Start applies the detail levels and launches the routine that waits
 * for the race, and OnDestroy ends the routines and the subscription. Each physics step runs the
 * engine, transmission, brakes and steering in that order and finishes with the trailer check. The
 * trigger callbacks record which trailer is in reach, and a fresh pull of the hand brake in the
 * physics step acts on that record.
 */
#include "game/vehicle/CarController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/Balance/B.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/LayerSettings.h"
#include "game/Balance/VisualSettings.h"
#include "game/race/GameController.h"
#include "game/race/ai/PositioningAIControl.h"
#include "game/settings/GraphicsSettings.h"
#include "game/settings/SettingsProfile.h"
#include "game/vehicle/BodyCarPart.h"
#include "game/vehicle/TrailerController.h"
#include "game/vehicle/Wheel.h"
#include "game/vehicle/damage/DamageableObject.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Tarvik {

CarController::CarController() = default;
CarController::~CarController() = default;

void CarController::Serialize(::Engine::Archive& ar) {
    ::Engine::SerializeFields(ar, *this);
}

std::shared_ptr<Tarvik::CarDescription> CarController::CarDescription() {
    if (_CarDescription || !B::SettingsIsLoaded())
        return _CarDescription;
    // A spawned copy is named after its model plus a suffix: the first asset name found in ours wins.
    const std::string& name = GetGameObject().Name();
    for (const auto& car : B::GameSettings().AvailableCars) {
        // An empty asset name is skipped because find would report it at position 0 of every
        // object name.
        if (car && !car->Name().empty() && name.find(car->Name()) != std::string::npos) {
            _CarDescription = car;
            break;
        }
    }
    return _CarDescription;
}

int CarController::PlayerIndex() const {
    auto* game = GameController::Instance();
    return !game || game->Player1Car.Get() == this ? 0 : 1;
}

bool CarController::RaceIsStarted() const {
    auto* game = GameController::Instance();
    return game && game->RaceIsStarted;
}

::Engine::Transform& CarController::ParentForBodyParts() {
    if (auto* parent = _ParentForBodyParts.Get())
        return parent->GetTransform();
    auto& t = GetTransform();
    if (auto* view = t.Find("View")) {
        _ParentForBodyParts = &view->GetGameObject();
        return *view;
    }
    auto& view = ::Engine::GameObject::Create("View");
    view.GetTransform().SetParent(&t, false);
    view.GetTransform().SetLocalPosition({});
    view.GetTransform().SetLocalRotation(::Engine::Quaternion::Identity());
    _ParentForBodyParts = &view;
    return view.GetTransform();
}

void CarController::TryConnectDisconnectTrailer() {
    TrailerController* connected = ConnectedTrailer.Get();
    TrailerController* nearest = NearestTrailer.Get();
    if (connected == nullptr && nearest == nullptr)
        return;
    // A coupled trailer goes first: the request only uncouples it, even with another one in reach.
    // The event is raised both ways, so a listener has to read ConnectedTrailer to tell coupling
    // from uncoupling.
    if (connected != nullptr) {
        connected->ConnectVehicle(nullptr);
        ConnectedTrailer = nullptr;
    } else {
        ConnectedTrailer = nearest;
        nearest->ConnectVehicle(this);
    }
    OnConnectTrailer.SafeInvoke();
}

void CarController::TrailerHandBrakeStep() {
    const bool pulled = InHandBrake();
    // Only the change from released to pulled counts. A brake already held while the car rolls to
    // a stop does nothing, since the state is stored every step whether or not the other
    // conditions held; the driver has to release and pull again.
    if (pulled && !trailerHandBrake_ && CanConnectTrailer && CurrentSpeed < 1)
        TryConnectDisconnectTrailer();
    trailerHandBrake_ = pulled;
}

bool CarController::VehicleIsVisible() {
    const float now = ::Engine::Time::TimeSinceStart();
    // In a race the answer is kept for half a second; the menu asks afresh every time.
    if (GameController::Instance() && now - LastCheckVisibleTime < 0.5f)
        return _VehicleIsVisible;
    auto* body = SelectedBody.Get();
    // Without a selected body the last answer stands and its time is not renewed, so the next call
    // looks again.
    if (!body)
        return _VehicleIsVisible;
    _VehicleIsVisible = false;
    for (const auto& renderer : body->RendererForChangeColor) {
        if (auto* r = renderer.Get(); r && r->IsVisible()) {
            _VehicleIsVisible = true;
            break;
        }
    }
    LastCheckVisibleTime = now;
    return _VehicleIsVisible;
}

void CarController::ResetVehicle() {
    VehicleController::ResetVehicle();
    EngineRPM = Engine.MinRPM;
    SetCurrentGear(0);
}

void CarController::Awake() {
    VehicleController::Awake();

    if (B::SettingsIsLoaded()) {
        const auto& layers = B::LayerSettings();
        for (auto* collider : GetGameObject().GetComponentsInChildren<::Engine::Collider>(true)) {
            const bool wheel = dynamic_cast<::Engine::WheelCollider*>(collider) != nullptr;
            collider->GetGameObject().SetLayer(wheel ? layers.WheelLayer.value : layers.CarLayer.value);
        }
    }

    EngineRPM = Engine.MinRPM;
    BoostCount = Boost.BoostCount;

    SteeringWheels.clear();
    for (const auto& handle : Wheels)
        if (auto* w = handle.Get(); w && w->SteeringWheel)
            SteeringWheels.push_back(handle);
    // Pairs wheel 0 with 1 and 2 with 3, so the list must hold the wheels of one axle next to each
    // other. Wheels from index 4 on get no partner here, and with fewer than four wheels none
    // does.
    if (Wheels.size() >= 4) {
        for (size_t pair = 0; pair < 4; pair += 2) {
            auto* a = Wheels[pair].Get();
            auto* b = Wheels[pair + 1].Get();
            if (a && b) {
                a->AntiRollWheel = b;
                b->AntiRollWheel = a;
            }
        }
    }

    if (auto* mesh = SteerWheel.Get())
        SteerWheelStartXAngle = mesh->GetTransform().LocalEulerAngles().x;

    if (auto* shadows = SettingsProfile::Graphics::ShadowQuality()) {
        shadowToken_ =
            shadows->OnChangeAction().Add(*this, [this](int level) { OnChangeShadowSettings(level); });
        OnChangeShadowSettings(shadows->Value());
    }

    // The showroom car stays disabled and never starts, yet is looked at closely: its detail levels are set
    // here.
    if (!GameController::Instance())
        ApplyCarLODHeights();
}

void CarController::OnChangeShadowSettings(int level) {
    if (SettingsProfile::IsMobilePlatform())
        return;
    auto* group = CarLodGroup.Get();
    if (!group || group->GetLODs().empty())
        return;
    // From level 3 the detailed mesh casts the car's shadow; below it the cheap proxy does. The cabin shares
    // the finest level but never casts.
    for (const auto& handle : group->GetLODs().front().renderers) {
        // The cast gives null for an empty handle as well as for another kind of renderer. Cabin
        // parts hang beside the group, under its parent, so the child test leaves them out.
        auto* renderer = dynamic_cast<::Engine::MeshRenderer*>(handle.Get());
        if (!renderer || !renderer->GetTransform().IsChildOf(group->GetTransform()))
            continue;
        // The proxy is told by its shadows-only mode, so it is switched by activity and the mode
        // is left alone; changing the mode would make it look like a detailed mesh on the next
        // call. At level 2 the proxy is active and the mesh casts nothing, at level 3 the reverse.
        if (renderer->ShadowCasting() == ::Engine::ShadowCastingMode::ShadowsOnly)
            renderer->GetGameObject().SetActive(level < 3);
        else
            renderer->SetShadowCasting(level > 2 ? ::Engine::ShadowCastingMode::On
                                                 : ::Engine::ShadowCastingMode::Off);
    }
}

namespace {

void KeepCabinNear(::Engine::GameObject& car) {
    // The cabin (lining, seats, dashboard, needles, steering wheel) is only seen through the glass from close
    // by: it joins the finest level of its body's group, and goes with it.
    static constexpr std::array<std::string_view, 3> cabin{"Interior", "Dashboard", "SteerWheel"};
    for (auto* group : car.GetComponentsInChildren<::Engine::LODGroup>(true)) {
        auto* kit = group->GetTransform().Parent();
        if (kit == nullptr || group->LodCount() < 2)
            continue;
        auto lods = group->GetLODs();
        auto& finest = lods.front().renderers;
        bool changed = false;
        for (std::string_view name : cabin) {
            auto* part = kit->Find(name);
            if (part == nullptr)
                continue;
            for (auto* r : part->GetGameObject().GetComponentsInChildren<::Engine::Renderer>(true)) {
                // The heights can be applied more than once to the same car, in Awake and again in
                // Start, so this test also keeps repeat calls from adding a renderer twice.
                if (std::find(finest.begin(), finest.end(), r) != finest.end())
                    continue;  // a copy keeps the levels of the car it was copied from
                finest.emplace_back(r);
                changed = true;
            }
        }
        if (changed)
            group->SetLODs(std::move(lods));
    }
}

}  // namespace

void CarController::ApplyCarLODHeights() {
    if (!B::SettingsIsLoaded())
        return;
    const auto& visual = B::VisualSettings();
    for (auto* group : GetGameObject().GetComponentsInChildren<::Engine::LODGroup>(true)) {
        // Any count other than two takes the three-level heights. The loop below stops at the
        // shorter list, so surplus levels keep the height they had.
        const auto& heights = group->LodCount() == 2 ? visual.Car2LODHeights : visual.Car3LODHeights;
        auto lods = group->GetLODs();
        for (size_t j = 0; j < lods.size() && j < heights.size(); j++)
            lods[j].screenRelativeTransitionHeight = heights[j];
        group->SetLODs(std::move(lods));
        group->SetSize(visual.CarLODSize);
    }
    KeepCabinNear(GetGameObject());
}

void CarController::Start() {
    VehicleController::Start();
    PositioningAI = GetGameObject().GetComponent<PositioningAIControl>();
    ApplyCarLODHeights();
    StartRoutine(OnStartRace());
}

void CarController::FixedUpdate() {
    VehicleController::FixedUpdate();
    // A car set up without parts for this race has no gear table: it rolls and brakes, nothing more.
    if (HasGearTable()) {
        EngineStep();
        TransmissionStep();
    }
    BrakeStep();
    // Tested a second time because the brakes run between transmission and steering even without a
    // table. The table also holds reverse and neutral, so five forward gears make seven entries
    // and TopGear gives 5; an empty one would give -2.
    if (HasGearTable())
        SteeringStep();
    UpdateSteerWheelMesh();
    TrailerHandBrakeStep();
}

void CarController::OnDestroy() {
    StopAllRoutines();
    if (auto description = CarDescription())
        description->UnloadCar();
    // The handler captures this, so it must not stay subscribed once the car is gone.
    if (auto* shadows = SettingsProfile::Graphics::ShadowQuality())
        shadows->OnChangeAction().Remove(shadowToken_);
    VehicleController::OnDestroy();
}

void CarController::OnTriggerEnter(::Engine::Collider& other) {
    VehicleController::OnTriggerEnter(other);
    const int layer = other.GetGameObject().Layer();
    // The range test comes first because shifting by a negative amount or by the width of int is
    // undefined. Layer 9 tests the bit worth 512 in the mask.
    if (layer >= 0 && layer < 32 && (TrailerConnectorMask & (1 << layer)) != 0) {
        if (::Engine::Rigidbody* body = other.AttachedRigidbody()) {
            CanConnectTrailer = true;
            // The body's object is searched, not the collider's. If it has no TrailerController,
            // the handle is empty and a pull of the hand brake finds nothing to couple.
            NearestTrailer = body->GetGameObject().GetComponent<TrailerController>();
        }
    }
    if (!B::SettingsIsLoaded())
        return;
    if (layer >= 0 && layer < 32 && (B::LayerSettings().ResetCarTrigger & (1 << layer)) != 0)
        ResetVehicle();
}

void CarController::OnTriggerExit(::Engine::Collider& other) {
    VehicleController::OnTriggerExit(other);
    // A coupled trailer stays the nearest one, so the next request uncouples it.
    const int layer = other.GetGameObject().Layer();
    // CanConnectTrailer has to stay set too while coupled, since the hand-brake step asks for it
    // before uncoupling as well.
    if (!ConnectedTrailer && layer >= 0 && layer < 32 && (TrailerConnectorMask & (1 << layer)) != 0) {
        CanConnectTrailer = false;
        NearestTrailer = nullptr;
    }
}

}  // namespace Tarvik
