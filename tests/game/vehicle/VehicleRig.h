#pragma once
// A small car built from code: a rigid body with a CarController, four wheel objects (front left, front
// right, rear left, rear right) with a wheel collider and a Wheel each, every wheel with a WheelView child
// holding a three-level LOD group, and optionally a flat ground box. Built inactive, then activated, so
// the components see their fields at creation. A race controller makes it a race car; without one it is a
// menu car.

#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LODGroup.h"
#include "engine/scene/GameObject.h"
#include "game/race/GameController.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"

#include <array>
#include <string>

namespace Testing {

struct VehicleRig {
    Engine::GameObject* root = nullptr;
    Engine::Rigidbody* body = nullptr;
    Tarvik::CarController* car = nullptr;
    std::array<Tarvik::Wheel*, 4> wheels{};
    std::array<Engine::WheelCollider*, 4> colliders{};

    static constexpr float Radius = 0.33f;
    static constexpr float Travel = 0.2f;
    // Height of the root above the ground when the car stands on its wheels.
    static constexpr float RideHeight = 0.43f;

    // The scene's race controller: with one the wheels are race wheels.
    static Tarvik::GameController& MakeRace() {
        return Engine::GameObject::Create("GameController").AddComponent<Tarvik::GameController>();
    }

    // A flat static box whose top is at y = 0.
    static Engine::GameObject& MakeGround(Engine::Vector3 centre = {}, Engine::Vector3 size = {200, 1, 200}) {
        Engine::GameObject& g = Engine::GameObject::Create("Ground");
        g.GetTransform().SetPosition(centre - Engine::Vector3(0, size.y * 0.5f, 0));
        g.AddComponent<Engine::BoxCollider>().SetSize(size);
        return g;
    }

    // `configure` runs on the inactive car, before any component is created.
    template <class Configure>
    static VehicleRig Make(Engine::Vector3 position, Configure&& configure) {
        using namespace Engine;
        VehicleRig rig;
        rig.root = &GameObject::Create("Car");
        rig.root->SetActive(false);
        rig.root->GetTransform().SetPosition(position);
        auto& shell = GameObject::Create("Body");
        shell.GetTransform().SetParent(&rig.root->GetTransform(), false);
        shell.GetTransform().SetLocalPosition({0, 0.7f, 0});
        shell.AddComponent<BoxCollider>().SetSize({1.8f, 0.9f, 4.2f});
        rig.body = &rig.root->AddComponent<Rigidbody>();
        rig.body->SetMass(1300);
        rig.body->SetCenterOfMass({0, 0.1f, 0});
        rig.body->SetInertiaTensor({2042, 2262, 482});
        rig.car = &rig.root->AddComponent<Tarvik::CarController>();

        const std::array<Vector3, 4> at = {
            {{-0.8f, 0, 1.35f}, {0.8f, 0, 1.35f}, {-0.8f, 0, -1.35f}, {0.8f, 0, -1.35f}}};
        for (std::size_t i = 0; i < 4; i++) {
            auto& w = GameObject::Create("Wheel" + std::to_string(i));
            w.GetTransform().SetParent(&rig.root->GetTransform(), false);
            w.GetTransform().SetLocalPosition(at[i]);
            auto& c = w.AddComponent<WheelCollider>();
            c.SetRadius(Radius);
            c.SetMass(20);
            c.SetSuspensionDistance(Travel);
            c.SetSuspensionSpring({50000, 4500, 0.5f});
            c.SetForceAppPointDistance(0.15f);
            c.SetForwardFriction({0.25f, 1.25f, 0.7f, 1.0f, 1});
            c.SetSidewaysFriction({0.15f, 1.2f, 0.5f, 1.02f, 1});
            rig.colliders[i] = &c;

            auto& view = GameObject::Create("WheelView");
            view.GetTransform().SetParent(&w.GetTransform(), false);
            auto& lods = view.AddComponent<LODGroup>();
            lods.SetLODs({LOD{0.3f, {}}, LOD{0.1f, {}}, LOD{0.02f, {}}});

            auto& wheel = w.AddComponent<Tarvik::Wheel>();
            wheel.WheelView = &view;
            wheel.SteeringWheel = i < 2;
            wheel.HandBrakeWheel = i >= 2;
            wheel.DriveWheel = i >= 2;
            wheel.MaxBrakeTorque = 3000;
            rig.wheels[i] = &wheel;
        }
        for (std::size_t i = 0; i < 4; i++) {
            rig.wheels[i]->AntiRollWheel = rig.wheels[i ^ 1];
            rig.car->Wheels.emplace_back(rig.wheels[i]);
        }
        // Full grip at every suspension position; no anti-roll bar unless a test asks for one.
        rig.car->Steer.StiffnessForceCurve = AnimationCurve::Constant(1);
        rig.car->Steer.AntiRollBar = 0;
        configure(rig);
        rig.root->SetActive(true);
        return rig;
    }
    static VehicleRig Make(Engine::Vector3 position = {0, RideHeight, 0}) {
        return Make(position, [](VehicleRig&) {});
    }
};

}  // namespace Testing
