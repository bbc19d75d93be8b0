/*
 * Gives the physics tests an empty world, builders for simple ground and bodies, and a component
 * that logs contacts. A test creates its objects, advances them with `Steps` and then reads the
 * bodies or the probe's events. The world is shared static state, so it is reset both before and
 * after each test. A probe hears about the object it was added to, and keeps its events in the
 * order they arrive.
 */
#pragma once
// A fresh runtime and an empty physics world per test, and the small scenes the tests build on.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Fixtures.h"

#include <functional>
#include <string>
#include <vector>

namespace Testing {

class PhysicsTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Engine::Physics::Reset();
    }
    void TearDown() override {
        // The runtime is taken down while the physics world still stands; only then is the world
        // emptied.
        RuntimeTest::TearDown();
        Engine::Physics::Reset();
    }

    // Physics steps of 0.02 s, one a frame.
    static void Steps(int steps) { RunFrames(steps, 0.02); }

    // A static box whose top face is the plane y = top.
    static Engine::GameObject& Ground(float top = 0, float size = 400) {
        auto& ground = Engine::GameObject::Create("Ground");
        // The box is 1 high, so its centre lies 0.5 below the wanted top.
        ground.GetTransform().SetPosition({0, top - 0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().SetSize({size, 1, size});
        return ground;
    }

    // A dynamic body with one box collider. `position` is the centre: a box 1 high at y = 0.5 just
    // stands on `Ground()`.
    static Engine::Rigidbody& Box(std::string name, Engine::Vector3 position, Engine::Vector3 size,
                                  float mass) {
        auto& o = Engine::GameObject::Create(std::move(name));
        o.GetTransform().SetPosition(position);
        o.AddComponent<Engine::BoxCollider>().SetSize(size);
        auto& body = o.AddComponent<Engine::Rigidbody>();
        body.SetMass(mass);
        return body;
    }

    // A flat square of cells × cells quads, `size` metres wide, centred on the origin in the xz plane,
    // facing +y.
    static void FlatGrid(Engine::MeshCollider& mesh, float size, int cells) {
        std::vector<Engine::Vector3> vertices;
        std::vector<std::uint32_t> triangles;
        // `cells` must be at least 1. A size of 200 with 100 cells gives 2 m steps, 101 × 101
        // vertices and 20000 triangles.
        const float step = size / static_cast<float>(cells);
        for (int z = 0; z <= cells; z++) {
            for (int x = 0; x <= cells; x++)
                vertices.push_back(
                    {-size / 2 + step * static_cast<float>(x), 0, -size / 2 + step * static_cast<float>(z)});
        }
        // Vertices lie row by row along x, with cells + 1 in a row: for 2 cells, at(1, 1) is 4,
        // the middle one.
        const auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
        for (int z = 0; z < cells; z++) {
            for (int x = 0; x < cells; x++) {
                // Both triangles of a cell are wound so that (b - a) × (c - a) points to +y;
                // swapping two indices would turn the face down.
                triangles.insert(triangles.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
                triangles.insert(triangles.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
            }
        }
        mesh.SetMesh(vertices, triangles);
    }
};

// Records the contact hooks of its object.
class ContactProbe : public Engine::Component {
    ENGINE_COMPONENT(ContactProbe)
public:
    template <class F>
    void Fields(F&) {}

    // Holds the name as text, so it can be read after the other object is destroyed. Trigger
    // events leave `collision` at its defaults.
    struct Event {
        std::string hook;
        Engine::Collision collision;
        std::string other;  // the other collider's object
    };
    std::vector<Event> events;
    std::function<void(ContactProbe&, const Engine::Collision&)> onEnter;

    int Count(const std::string& hook) const {
        int n = 0;
        for (const auto& e : events)
            n += e.hook == hook ? 1 : 0;
        return n;
    }
    // The earliest event of that hook, or null if there was none. The pointer goes into `events`,
    // so a later event may invalidate it.
    const Event* First(const std::string& hook) const {
        for (const auto& e : events) {
            if (e.hook == hook)
                return &e;
        }
        return nullptr;
    }

    void OnCollisionEnter(const Engine::Collision& c) override {
        Record("Enter", c);
        // Runs after recording, so the callback already finds this contact in `events`.
        if (onEnter)
            onEnter(*this, c);
    }
    void OnCollisionStay(const Engine::Collision& c) override { Record("Stay", c); }
    void OnCollisionExit(const Engine::Collision& c) override { Record("Exit", c); }
    void OnTriggerEnter(Engine::Collider& other) override {
        events.push_back({"TriggerEnter", {}, other.GetGameObject().Name()});
    }
    void OnTriggerExit(Engine::Collider& other) override {
        events.push_back({"TriggerExit", {}, other.GetGameObject().Name()});
    }
    void OnJointBreak(float force) override {
        Engine::Collision c;
        // A joint break has no contact to report, so the force travels in impulse.x, where the
        // joint tests read it.
        c.impulse = {force, 0, 0};
        events.push_back({"JointBreak", c, ""});
    }

private:
    void Record(const char* hook, const Engine::Collision& c) {
        // The handle may be empty; the event then gets an empty name.
        auto* other = c.gameObject.Get();
        events.push_back({hook, c, other != nullptr ? other->Name() : ""});
    }
};

}  // namespace Testing
