#pragma once
// Particles: small camera-facing quads born by a steady rate, by bursts or one at a time from game code, that
// move under gravity and drag and change size and colour over their life. They live in the world (smoke
// left behind by a moving car) or in the object's own space (a flame that rides along). The system is a
// renderer whose mesh holds one quad per particle, far ones first as seen from the main camera, so that
// blended particles overlap properly; the quads are turned to face each camera when drawn. The simulation
// advances on scaled frame time (it stops in pause), uses a generator of its own and touches nothing else,
// so it runs the same headless and drawn.

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

enum class ParticleSpace { Local, World };

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // m/s, in the simulation space
    float age = 0;     // s
    float lifetime = 1;
    float size = 1;      // m across at birth
    float rotation = 0;  // degrees
    float spin = 0;      // degrees per second
    Color color = Color::White();
};

// What one Emit call overrides; unset values come from the system's start settings.
struct EmitParams {
    std::optional<Vector3> position;  // world position; default: a point of the emission shape
    std::optional<Vector3> velocity;  // world m/s; default: along the shape's direction at the start speed
    std::optional<float> startSize;
    std::optional<float> startLifetime;
    std::optional<Color> startColor;
};

class ParticleSystem final : public Renderer {
    ENGINE_COMPONENT(ParticleSystem)
public:
    // Start values; each particle draws between the two ends.
    float StartLifetimeMin = 1, StartLifetimeMax = 1;  // s
    float StartSpeedMin = 1, StartSpeedMax = 1;        // m/s
    float StartSizeMin = 1, StartSizeMax = 1;          // m
    float StartSpinMin = 0, StartSpinMax = 0;          // degrees per second
    Color StartColor = Color::White();
    // Over the life 0..1: the size factor (none: 1) and the colour multiplied into the start colour, keys
    // spread evenly from birth to death (none: white).
    AnimationCurve SizeOverLife;
    std::vector<Color> ColorOverLife;
    float Gravity = 0;  // times 9.81 m/s² downwards; negative rises
    float Drag = 0;     // share of the speed lost per second
    ParticleSpace Space = ParticleSpace::World;
    // Emission: a steady rate while playing, and a burst at each Play.
    float RateOverTime = 0;      // particles per second
    float RateOverDistance = 0;  // particles per metre the object moves
    int Burst = 0;               // particles at Play
    float Duration = 5;          // s of one cycle of the steady rate
    bool Looping = true;         // the rate goes on past the duration
    bool PlayOnAwake = false;    // playing from the start
    float ShapeRadius = 0;       // m: births inside a sphere of this radius around the object
    float ShapeAngle = 0;        // degrees off the object's forward axis: 180 sends them every way
    float InheritVelocity = 0;   // share of the object's own speed given to new particles
    int MaxParticles = 500;

    void Play(bool withChildren = true);
    // Ends the steady rate; living particles die out. With `clear` they go at once.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return playing_; }
    // Particles born at once, from the shape, or with the given overrides.
    void Emit(int count);
    void Emit(const EmitParams& params, int count = 1);
    // Advances by `seconds` (the frame does this by itself on scaled time).
    void Simulate(float seconds);

    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // The colour and size factor at `life` 0..1.
    Color ColorAt(float life) const;
    float SizeAt(float life) const;
    void SetSeed(std::uint32_t seed) { seed_ = seed == 0 ? 1 : seed; }

    Engine::Bounds Bounds() const override;
    const Mesh* DrawnMesh() const override;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    template <class F>
    void Fields(F& f) {
        Renderer::Fields(f);
        f("StartLifetimeMin", StartLifetimeMin);
        f("StartLifetimeMax", StartLifetimeMax);
        f("StartSpeedMin", StartSpeedMin);
        f("StartSpeedMax", StartSpeedMax);
        f("StartSizeMin", StartSizeMin);
        f("StartSizeMax", StartSizeMax);
        f("StartSpinMin", StartSpinMin);
        f("StartSpinMax", StartSpinMax);
        f("StartColor", StartColor);
        f("SizeOverLife", SizeOverLife);
        f("ColorOverLife", ColorOverLife);
        f("Gravity", Gravity);
        f("Drag", Drag);
        f("Space", Space);
        f("RateOverTime", RateOverTime);
        f("RateOverDistance", RateOverDistance);
        f("Burst", Burst);
        f("Duration", Duration);
        f("Looping", Looping);
        f("PlayOnAwake", PlayOnAwake);
        f("ShapeRadius", ShapeRadius);
        f("ShapeAngle", ShapeAngle);
        f("InheritVelocity", InheritVelocity);
        f("MaxParticles", MaxParticles);
    }

private:
    float Next();  // 0..1
    float Between(float a, float b) { return a + (b - a) * Next(); }
    void Spawn(const EmitParams& params);
    // The quads of the living particles, at most once a frame: each frame before drawing, and otherwise only
    // when someone asks for the mesh or its bounds (nothing is drawn, so nothing else needs it).
    void BuildMesh() const;
    void EnsureMesh() const;
    template <class Op>
    void ForTree(bool withChildren, Op op);

    std::vector<Particle> particles_;
    std::shared_ptr<Mesh> mesh_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float owed_ = 0;  // part of a particle the rate owes
    std::optional<Vector3> lastPosition_;
    std::uint32_t seed_ = 0;
    mutable std::int64_t builtFrame_ = -1;
};

}  // namespace Engine
