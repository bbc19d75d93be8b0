/*
 * Emits particles, moves and ages them, and turns them into a mesh of camera-sorted quads. Update
 * runs Simulate, which ages the living, removes the expired and then spawns new ones through Emit
 * and Spawn. The mesh is built afterwards, in LateUpdate or when Bounds or DrawnMesh first asks
 * for it in a frame. Between steps, owed_ carries fractions of a particle, and lastPosition_
 * supports both emission over distance and inherited velocity.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265f;

std::uint32_t NextSeed() {
    static std::uint32_t counter = 0x9e3779b9u;
    counter = counter * 1664525u + 1013904223u;
    // Zero is replaced because xorshift would stay at zero for good; in ParticleSystem it also
    // means not yet seeded.
    return counter == 0 ? 1 : counter;
}

const std::shared_ptr<Material>& DefaultParticleMaterial() {
    // One material serves all systems that have none of their own, so a change to it shows in each
    // of them.
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(ShaderKind::Particle);
        m->SetTransparent(true);
        m->SetDoubleSided(true);
        return m;
    }();
    return material;
}

}  // namespace

float ParticleSystem::Next() {
    if (seed_ == 0)
        seed_ = NextSeed();
    // xorshift32: cheap, and the same on every machine
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Awake() {
    SetShadowCasting(ShadowCastingMode::Off);
    SetReceiveShadows(false);
    if (!SharedMaterial())
        SetSharedMaterial(DefaultParticleMaterial());
    mesh_ = std::make_shared<Mesh>();
    if (PlayOnAwake)
        playing_ = true;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Forgetting the position keeps a move made while disabled from counting as distance
    // travelled.
    lastPosition_.reset();
}

template <class Op>
void ParticleSystem::ForTree(bool withChildren, Op op) {
    if (!withChildren) {
        op(*this);
        return;
    }
    for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
        op(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) {
        // A looping system that already runs is left alone, so repeated calls neither restart its
        // cycle nor repeat the burst. A one-shot system starts over, and particles still alive
        // stay.
        if (s.playing_ && s.Looping)
            return;
        s.playing_ = true;
        s.cycleTime_ = 0;
        s.owed_ = 0;
        s.lastPosition_.reset();
        if (s.Burst > 0)
            s.Emit(s.Burst);
    });
}

// Without clear, living particles go on moving and ageing until they expire, since Simulate treats
// them the same whether playing or not.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(withChildren, [clear](ParticleSystem& s) {
        s.playing_ = false;
        if (clear)
            s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    Emit(EmitParams{}, count);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count; ++i)
        Spawn(params);
}

void ParticleSystem::Spawn(const EmitParams& params) {
    // At the limit new particles are dropped, not queued. A negative limit counts as zero.
    if (static_cast<int>(particles_.size()) >= std::max(MaxParticles, 0))
        return;
    const Transform& t = GetTransform();
    Particle p;
    // A direction inside the cone around the forward axis: uniform in its solid angle.
    const float cosAngle = std::cos(std::clamp(ShapeAngle, 0.0f, 180.0f) * kPi / 180.0f);
    // Equal steps in z cover equal areas of a sphere, so a uniform z gives directions without
    // crowding at the axis. An angle of 0 always gives z = 1, 90 covers the forward half and 180
    // the whole sphere.
    const float z = 1 - Next() * (1 - cosAngle);
    // Rounding may push the difference slightly below zero, which the square root must not see.
    const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    const float around = Next() * 2 * kPi;
    const Vector3 localDirection{ring * std::cos(around), ring * std::sin(around), z};
    Vector3 worldDirection = t.TransformDirection(localDirection);
    Vector3 offset;
    if (ShapeRadius > 0) {
        // The cube root spreads particles evenly through the volume: the half radius encloses one
        // eighth of it, and a draw of 0.125 gives exactly half the radius.
        const float r = ShapeRadius * std::cbrt(Next());
        offset = localDirection * r;
    }
    Vector3 world = params.position ? *params.position : t.TransformPoint(offset);
    Vector3 velocity =
        params.velocity ? *params.velocity : worldDirection * Between(StartSpeedMin, StartSpeedMax);
    // Adds a share of the emitter's own speed, taken from its move since the last step. A move of
    // 0.5 in 0.1 seconds with InheritVelocity 0.5 adds 2.5. An explicit velocity is taken as
    // given.
    if (!params.velocity && InheritVelocity != 0 && lastPosition_ && Time::DeltaTime() > 0)
        velocity += (t.Position() - *lastPosition_) * (InheritVelocity / Time::DeltaTime());
    // Position and velocity are in world space up to here, including those passed in params; local
    // systems store them relative to the object so that particles follow it.
    if (Space == ParticleSpace::Local) {
        p.position = t.InverseTransformPoint(world);
        p.velocity = t.InverseTransformDirection(velocity);
    } else {
        p.position = world;
        p.velocity = velocity;
    }
    p.lifetime = std::max(params.startLifetime.value_or(Between(StartLifetimeMin, StartLifetimeMax)), 0.0f);
    p.size = std::max(params.startSize.value_or(Between(StartSizeMin, StartSizeMax)), 0.0f);
    p.color = params.startColor.value_or(StartColor);
    p.rotation = Next() * 360;
    p.spin = Between(StartSpinMin, StartSpinMax);
    // A particle without lifetime is never stored.
    if (p.lifetime > 0)
        particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that a NaN step is refused too.
    if (!(seconds > 0))
        return;
    const Transform& t = GetTransform();
    // Ageing and motion first, so that particles born below start this step where they were put.
    const Vector3 gravity = Vector3{0, -9.81f * Gravity, 0};
    // Gravity points down in the world, so for local particles it is turned into the object's
    // frame.
    const Vector3 localGravity =
        Space == ParticleSpace::Local ? t.InverseTransformDirection(gravity) : gravity;
    // Drag 2 over 0.1 seconds keeps 0.8 of the speed. Drag 20 would give -1 and reverse the
    // motion, hence the lower limit.
    const float keep = std::clamp(1 - Drag * seconds, 0.0f, 1.0f);
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity = (p.velocity + localGravity * seconds) * keep;
        p.position += p.velocity * seconds;
        p.rotation += p.spin * seconds;
    }
    // Removing the expired before emission frees their places under MaxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_) {
        cycleTime_ += seconds;
        // A one-shot system emits nothing in the step that reaches its Duration.
        if (!Looping && cycleTime_ >= Duration) {
            playing_ = false;
        } else {
            owed_ += RateOverTime * seconds;
            const Vector3 here = t.Position();
            if (lastPosition_ && RateOverDistance > 0)
                owed_ += RateOverDistance * Vector3::Distance(here, *lastPosition_);
            // Whole particles are born and the fraction is kept, so the rate holds at any frame
            // rate. At 10 per second and steps of 0.25, 2.5 are owed: 2 are born, and the next
            // step reaches 3.
            const int born = static_cast<int>(owed_);
            owed_ -= static_cast<float>(born);
            Emit(born);
        }
    }
    // Must follow Emit, because Spawn still needs the position of the previous step.
    lastPosition_ = t.Position();
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

Color ParticleSystem::ColorAt(float life) const {
    if (ColorOverLife.empty())
        return Color::White();
    if (ColorOverLife.size() == 1)
        return ColorOverLife.front();
    // The colours are spaced evenly over life. With three of them, life 0.75 gives x = 1.5,
    // halfway between the second and the third. The limit on i leaves a following colour at life
    // 1, where the blend reaches the last one.
    const float x = std::clamp(life, 0.0f, 1.0f) * static_cast<float>(ColorOverLife.size() - 1);
    const auto i = std::min(static_cast<size_t>(x), ColorOverLife.size() - 2);
    return Color::Lerp(ColorOverLife[i], ColorOverLife[i + 1], x - static_cast<float>(i));
}

float ParticleSystem::SizeAt(float life) const {
    return SizeOverLife.Length() == 0 ? 1.0f : std::max(SizeOverLife.Evaluate(life), 0.0f);
}

void ParticleSystem::LateUpdate() {
    // The null back end skips this work; a query for bounds or the drawn mesh still builds on
    // demand through EnsureMesh.
    if (Graphics::Backend() != GraphicsBackend::Null)
        BuildMesh();
}

void ParticleSystem::EnsureMesh() const {
    if (builtFrame_ != Time::FrameCount())
        BuildMesh();
}

void ParticleSystem::BuildMesh() const {
    if (!mesh_)
        return;
    builtFrame_ = Time::FrameCount();
    const Matrix4x4 toWorld = LocalToWorldMatrix();
    // The mesh is kept in the object's own space, so world-space particles are brought back into
    // it here.
    const Matrix4x4 toLocal = toWorld.Inverse();
    // Far ones first as the main camera sees them: blending then lays near particles over far ones.
    std::vector<Vector3> centres(particles_.size());
    for (size_t i = 0; i < particles_.size(); ++i)
        centres[i] = Space == ParticleSpace::World ? toLocal.MultiplyPoint3x4(particles_[i].position)
                                                   : particles_[i].position;
    std::vector<size_t> order(particles_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    if (const Camera* camera = Camera::Main()) {
        const Vector3 eye = toLocal.MultiplyPoint3x4(camera->GetTransform().Position());
        std::vector<float> distance(particles_.size());
        // Squared distance gives the same order and spares the root.
        for (size_t i = 0; i < particles_.size(); ++i)
            distance[i] = (centres[i] - eye).SqrMagnitude();
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return distance[a] > distance[b]; });
    }
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv, corner;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    vertices.reserve(order.size() * 4);
    static constexpr float kCornerX[4] = {-1, -1, 1, 1};
    static constexpr float kCornerY[4] = {-1, 1, 1, -1};
    for (size_t i : order) {
        const Particle& p = particles_[i];
        const float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
        const float half = 0.5f * p.size * SizeAt(life);
        Color c = ColorAt(life);
        c = {c.r * p.color.r, c.g * p.color.g, c.b * p.color.b, c.a * p.color.a};
        const float angle = p.rotation * kPi / 180.0f;
        // Half the size is folded into the sine and cosine, so one step below both turns and
        // scales a corner.
        const float cs = std::cos(angle) * half, sn = std::sin(angle) * half;
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (int k = 0; k < 4; ++k) {
            // All four vertices sit at the centre, and the offsets travel in the second texture
            // coordinates. At size 2, SizeAt 1 and a rotation of 90, corner (-1, -1) becomes (1,
            // -1).
            vertices.push_back(centres[i]);
            normals.push_back(Vector3::Up());
            uv.push_back({(kCornerX[k] + 1) * 0.5f, (kCornerY[k] + 1) * 0.5f});
            corner.push_back({kCornerX[k] * cs - kCornerY[k] * sn, kCornerX[k] * sn + kCornerY[k] * cs});
            colors.push_back(c);
        }
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(base + k);
    }
    // Clearing first drops the old indices, and the vertices go in before the triangles that are
    // checked against them.
    mesh_->Clear();
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetUV(std::move(uv));
    mesh_->SetUV2(std::move(corner));
    mesh_->SetColors(std::move(colors));
    mesh_->SetSubMeshCount(1);
    mesh_->SetTriangles(std::move(indices), 0);
    mesh_->RecalculateBounds();
}

const Mesh* ParticleSystem::DrawnMesh() const {
    EnsureMesh();
    return mesh_ && mesh_->VertexCount() > 0 ? mesh_.get() : nullptr;
}

Engine::Bounds ParticleSystem::Bounds() const {
    const Vector3 here = GetTransform().Position();
    EnsureMesh();
    // The particles may have been cleared after this frame's mesh was built, so both are tested.
    // The fallback is an empty box at the object's position.
    if (particles_.empty() || !mesh_ || mesh_->VertexCount() == 0)
        return {here, {}};
    // The mesh holds centres; the quads reach out by their size.
    Engine::Bounds b = mesh_->Bounds().Transformed(LocalToWorldMatrix());
    float largest = 0;
    for (const Particle& p : particles_)
        largest = std::max(largest, p.size * SizeAt(p.lifetime > 0 ? p.age / p.lifetime : 1));
    // A corner offset is at most about 0.71 of the size long, so adding the full size covers every
    // rotation.
    b.extents += Vector3{largest, largest, largest};
    return b;
}

}  // namespace Engine
