#pragma once
// A car-like body on four wheel colliders, with the race car's measured values: 1300 kg, wheelbase 2.7 m,
// track 1.6 m, wheels of 0.33 m on 0.2 m of travel, rear drive. Wheels are front left, front right, rear
// left, rear right.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"

#include <array>
#include <string>

namespace Testing {

struct CarRig {
    Engine::GameObject* root = nullptr;
    Engine::Rigidbody* body = nullptr;
    std::array<Engine::WheelCollider*, 4> wheels{};

    static constexpr float Radius = 0.33f;
    // Height of the root above the ground when the car stands on its wheels.
    static constexpr float RideHeight = 0.43f;

    static CarRig Make(std::string name, Engine::Vector3 position, Engine::Quaternion rotation = {}) {
        using namespace Engine;
        CarRig car;
        car.root = &GameObject::Create(std::move(name));
        car.root->GetTransform().SetPositionAndRotation(position, rotation);
        auto& shell = GameObject::Create("Body");
        shell.GetTransform().SetParent(&car.root->GetTransform(), false);
        shell.GetTransform().SetLocalPosition({0, 0.6f, 0});
        shell.AddComponent<BoxCollider>().SetSize({1.8f, 1.1f, 4.2f});

        const WheelFrictionCurve forward{0.25f, 1.25f, 0.7f, 1.0f, 1};
        const WheelFrictionCurve front{0.15f, 1.2f, 0.5f, 1.02f, 1};
        const WheelFrictionCurve rear{0.12f, 1.35f, 0.5f, 1.15f, 1};
        const std::array<Vector3, 4> at = {
            {{-0.8f, 0, 1.35f}, {0.8f, 0, 1.35f}, {-0.8f, 0, -1.35f}, {0.8f, 0, -1.35f}}};
        for (std::size_t i = 0; i < 4; i++) {
            auto& w = GameObject::Create("Wheel" + std::to_string(i));
            w.GetTransform().SetParent(&car.root->GetTransform(), false);
            w.GetTransform().SetLocalPosition(at[i]);
            auto& c = w.AddComponent<WheelCollider>();
            c.SetRadius(Radius);
            c.SetMass(40);
            c.SetSuspensionDistance(0.2f);
            c.SetSuspensionSpring({50000, 4500, 0.5f});
            c.SetWheelDampingRate(0.25f);
            c.SetForceAppPointDistance(0.15f);
            c.SetForwardFriction(forward);
            c.SetSidewaysFriction(i < 2 ? front : rear);
            car.wheels[i] = &c;
        }
        car.body = &car.root->AddComponent<Rigidbody>();
        car.body->SetMass(1300);
        car.body->SetDrag(0.03f);
        car.body->SetAngularDrag(0.05f);
        // The centre of mass as the game sets it: the mean force point height plus the lever 0.25.
        car.body->SetCenterOfMass({0, -0.33f + 0.15f + 0.25f, 0});
        car.body->SetInertiaTensor({2042, 2262, 482});  // a 1.8 × 1.1 × 4.2 m box of 1300 kg
        return car;
    }

    void Motor(float rearTorque) const {
        wheels[2]->SetMotorTorque(rearTorque);
        wheels[3]->SetMotorTorque(rearTorque);
    }
    void Brakes(float front, float rear) const {
        wheels[0]->SetBrakeTorque(front);
        wheels[1]->SetBrakeTorque(front);
        wheels[2]->SetBrakeTorque(rear);
        wheels[3]->SetBrakeTorque(rear);
    }
    void Steer(float degrees) const {
        wheels[0]->SetSteerAngle(degrees);
        wheels[1]->SetSteerAngle(degrees);
    }
    float ForwardSpeed() const {
        return Engine::Vector3::Dot(body->Velocity(), root->GetTransform().Forward());
    }
};

}  // namespace Testing
