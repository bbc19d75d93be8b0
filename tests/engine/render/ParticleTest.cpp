// Particles and trails: emission by rate, burst and call, ageing, the two simulation spaces, the quads'
// order for blending, the fading strip, and both drawn for real when a drawing context can be had.

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Time.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <array>

using namespace Engine;

namespace {

// Drives particle systems and trails through their public settings, lets time pass, then checks
// what lives and what would be drawn. RunFrames advances 0.02 s a frame, so the frame counts below
// are chosen against lifetimes and fade times; Simulate steps one system directly. Results are
// read from the particle list, from the counts or from the mesh built for drawing, which the null
// back end of the base fixture is enough for. Only the last test swaps in a real drawing context
// and judges pixels.
class ParticleTest : public Testing::RenderTest {
protected:
    static ParticleSystem& AddSystem(Vector3 position = {}) {
        GameObject& o = GameObject::Create("Particles");
        o.GetTransform().SetPosition(position);
        return o.AddComponent<ParticleSystem>();
    }
};

TEST_F(ParticleTest, RateBurstAndLifetime) {
    ParticleSystem& p = AddSystem();
    p.RateOverTime = 50;
    p.Burst = 5;
    p.StartLifetimeMin = p.StartLifetimeMax = 0.5f;
    EXPECT_EQ(p.ParticleCount(), 0) << "not playing until asked";
    p.Play();
    EXPECT_EQ(p.ParticleCount(), 5) << "the burst comes at once";
    RunFrames(10);  // 0.2 s at 50 a second
    // The burst of 5 plus 0.2 s x 50 makes 15. None has reached its 0.5 s lifetime yet, and the
    // tolerance of 1 allows for a birth falling on either side of the last frame.
    EXPECT_NEAR(p.ParticleCount(), 15, 1);
    p.Stop();
    // 30 frames are 0.6 s, longer than the 0.5 s that the youngest particle can still have to
    // live.
    RunFrames(30);  // past every lifetime
    EXPECT_EQ(p.ParticleCount(), 0) << "stopped: the living die out and none are born";

    // A one-shot burst restarts at each Play; the count never passes the cap.
    p.RateOverTime = 0;
    p.Looping = false;
    p.Burst = 300;
    p.MaxParticles = 400;
    p.Play();
    // The second Play comes while the first burst is alive: 300 + 300 would be 600, so the cap of
    // 400 has to cut it short.
    p.Play();
    EXPECT_EQ(p.ParticleCount(), 400);
    Time::SetTimeScale(0);
    // At normal speed 50 frames would be 1 s, twice the lifetime, and would have emptied the
    // system.
    RunFrames(50);
    EXPECT_EQ(p.ParticleCount(), 400) << "paused: nothing ages";
}

TEST_F(ParticleTest, EmitOverridesAndMotion) {
    ParticleSystem& p = AddSystem({5, 0, 0});
    p.Gravity = 1;
    EmitParams params;
    params.position = Vector3{1, 2, 3};
    params.velocity = Vector3{0, 0, 10};
    params.startSize = 2.5f;
    params.startLifetime = 3;
    params.startColor = Color{1, 0, 0, 0.5f};
    p.Emit(params, 2);
    ASSERT_EQ(p.ParticleCount(), 2);
    const Particle& first = p.Particles().front();
    // The object stands at x = 5, so this also shows that an overriding position is taken as given
    // and not added to the object's own.
    EXPECT_EQ(first.position, (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(first.size, 2.5f);
    EXPECT_FLOAT_EQ(first.lifetime, 3);
    EXPECT_EQ(first.color, (Color{1, 0, 0, 0.5f}));
    p.Simulate(0.5f);
    // Starting at z = 3 with a speed of 10, half a second carries it 5 further, to 8. The particle
    // is fetched afresh after the step.
    EXPECT_NEAR(p.Particles().front().position.z, 3 + 5, 1e-3f);
    // Half a second of 9.81 m/s² gives about -4.9, just beyond the bound.
    EXPECT_LT(p.Particles().front().velocity.y, -4.8f) << "gravity pulls down";

    // Without overrides: from the shape, along the forward axis within the cone.
    p.Clear();
    p.Gravity = 0;
    p.ShapeAngle = 10;
    p.StartSpeedMin = p.StartSpeedMax = 4;
    p.Emit(50);
    for (const Particle& q : p.Particles()) {
        EXPECT_EQ(q.position, (Vector3{5, 0, 0}));
        EXPECT_NEAR(q.velocity.Magnitude(), 4, 1e-3f);
        // The z share of the speed is the cosine of the angle off the axis. cos 10° is about
        // 0.985, so the 0.98 bound leaves a little room for rounding.
        EXPECT_GT(q.velocity.z, 4 * 0.98f) << "inside a 10 degree cone around +z";
    }
}

TEST_F(ParticleTest, WorldParticlesStayBehindLocalOnesRideAlong) {
    ParticleSystem& world = AddSystem({0, 0, 0});
    ParticleSystem& local = AddSystem({0, 0, 0});
    local.Space = ParticleSpace::Local;
    for (ParticleSystem* s : {&world, &local}) {
        s->StartSpeedMin = s->StartSpeedMax = 0;
        s->StartLifetimeMin = s->StartLifetimeMax = 5;
        s->Emit(1);
        // Moving the object after the emission is the point of the test: both particles were born
        // at the origin, and only their simulation space decides whether they follow.
        s->GetTransform().SetPosition({10, 0, 0});
    }
    RunFrames(2);
    // A quad's vertices hold the particle's centre, with the corner offsets kept in UV2, so the
    // first vertex is enough. The system's own matrix brings it to world space, whichever space
    // the mesh is in.
    const auto meshCentre = [](const ParticleSystem& s) {
        return s.LocalToWorldMatrix().MultiplyPoint3x4(s.DrawnMesh()->Vertices().front());
    };
    EXPECT_NEAR(meshCentre(world).x, 0, 1e-4f);
    EXPECT_NEAR(meshCentre(local).x, 10, 1e-4f);
    EXPECT_TRUE(world.Bounds().Contains({0, 0, 0}));
}

TEST_F(ParticleTest, SizeAndColourOverLife) {
    ParticleSystem& p = AddSystem();
    EXPECT_FLOAT_EQ(p.SizeAt(0.5f), 1);
    EXPECT_EQ(p.ColorAt(0.5f), Color::White());
    p.SizeOverLife = AnimationCurve::Linear({{0, 1}, {1, 3}});
    p.ColorOverLife = {Color{1, 1, 1, 1}, Color{1, 0, 0, 0.5f}, Color{0, 0, 0, 0}};
    struct Row {
        float life, size;
        Color color;
    };
    // The three colours are spread evenly over the life, at 0, 0.5 and 1. At 0.25 the blend is
    // halfway between the first two, so green is 0.5 and alpha 0.75, while the size is 1 + 0.25 x
    // 2 = 1.5. A life of 2 is held at the end values.
    for (const Row& row : {Row{0, 1, {1, 1, 1, 1}}, Row{0.25f, 1.5f, {1, 0.5f, 0.5f, 0.75f}},
                           Row{0.5f, 2, {1, 0, 0, 0.5f}}, Row{1, 3, {0, 0, 0, 0}}, Row{2, 3, {0, 0, 0, 0}}}) {
        EXPECT_NEAR(p.SizeAt(row.life), row.size, 1e-5f) << row.life;
        const Color c = p.ColorAt(row.life);
        EXPECT_NEAR(c.g, row.color.g, 1e-5f) << row.life;
        EXPECT_NEAR(c.a, row.color.a, 1e-5f) << row.life;
    }
}

TEST_F(ParticleTest, QuadsFarFirstFromTheMainCamera) {
    Camera& camera = AddCamera({0, 0, -10});
    camera.GetGameObject().SetTag("MainCamera");
    ParticleSystem& p = AddSystem();
    p.StartSpeedMin = p.StartSpeedMax = 0;
    p.StartLifetimeMin = p.StartLifetimeMax = 5;
    // Emitted out of order on purpose. From the camera at z = -10 they lie 12, 18, 6 and 15 away,
    // so far first means z = 8, 5, 2, -4.
    for (float z : {2.0f, 8.0f, -4.0f, 5.0f}) {
        EmitParams at;
        at.position = Vector3{0, 0, z};
        p.Emit(at);
    }
    RunFrames(1);
    const Mesh* mesh = p.DrawnMesh();
    ASSERT_NE(mesh, nullptr);
    // Four vertices and two triangles for each of the four particles. This has to hold before the
    // loop below may index every fourth vertex.
    ASSERT_EQ(mesh->VertexCount(), 16);
    EXPECT_EQ(mesh->TriangleCount(), 8);
    std::vector<float> order;
    for (int q = 0; q < 4; ++q)
        order.push_back(mesh->Vertices()[static_cast<size_t>(q * 4)].z);
    EXPECT_EQ(order, (std::vector<float>{8, 5, 2, -4}));
    // The corners span the particle's size across the view.
    EXPECT_NEAR((mesh->UV2()[0] - mesh->UV2()[2]).Magnitude(), std::sqrt(2.0f), 1e-4f);
}

TEST_F(ParticleTest, TrailLaysFadingPointsAcrossItsUp) {
    GameObject& o = GameObject::Create("Trail");
    TrailRenderer& trail = o.AddComponent<TrailRenderer>();
    trail.FadeTime = 1;
    trail.Width = 0.4f;
    trail.MinVertexDistance = 0.5f;
    for (int i = 0; i < 10; ++i) {
        o.GetTransform().SetPosition({0, 0, 0.25f * static_cast<float>(i)});
        RunFrames(1);
    }
    // The moves take only 0.2 s, well inside the fade time of 1 s, so no point has gone yet: the
    // start plus four full steps of 0.5 m. Each point then gives two vertices, one on either side.
    EXPECT_EQ(trail.PositionCount(), 5) << "a point every half metre over 2.25 m";
    const Mesh* mesh = trail.DrawnMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->VertexCount(), 10);
    const Bounds b = trail.Bounds();
    EXPECT_NEAR(b.Size().x, 0.4f, 1e-4f) << "the strip lies across the direction of travel";
    EXPECT_NEAR(b.Size().y, 0, 1e-4f) << "flat, along the object's up";
    EXPECT_LT(mesh->Colors().front().a, mesh->Colors().back().a) << "older points are fainter";

    // After the fade time only the point where it stands is left, and a single point draws nothing.
    RunFrames(60);
    EXPECT_EQ(trail.PositionCount(), 1);
    EXPECT_EQ(trail.DrawnMesh(), nullptr);
    o.GetTransform().SetPosition({0, 0, 5});
    RunFrames(1);
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0);
}

TEST_F(ParticleTest, DrawnBlendedOverTheSceneOnTheGpu) {
    std::string why;
    if (!StartDrawing(160, 90, why))
        GTEST_SKIP() << why;
    Camera& camera = AddCamera({0, 1, -6});
    camera.GetGameObject().SetTag("MainCamera");
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color::Black());
    ParticleSystem& p = AddSystem({0, 1, 0});
    p.StartSpeedMin = p.StartSpeedMax = 0;
    p.StartSizeMin = p.StartSizeMax = 3;
    p.StartLifetimeMin = p.StartLifetimeMax = 10;
    p.StartColor = {1, 0.6f, 0.1f, 1};
    p.Emit(1);
    GameObject& t = GameObject::Create("Skid");
    t.GetTransform().SetPosition({-2, 0, -3});
    TrailRenderer& trail = t.AddComponent<TrailRenderer>();
    trail.StartColor = {0.2f, 0.9f, 0.2f, 1};
    trail.Width = 1;
    for (int i = 0; i < 8; ++i) {
        t.GetTransform().SetPosition({-2, 0, -3 + 0.5f * static_cast<float>(i)});
        RunFrames(1);
    }
    Graphics::Render();
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(Graphics::ReadPixels(rgba, w, h));
    // Reads the pixel that a world point lands on. Viewport y grows upwards while the rows are
    // read from the top, hence 1 - v.y; the clamp keeps a point on the far border, such as v.x =
    // 1, inside the buffer.
    const auto at = [&](Vector3 world) {
        const Vector3 v = camera.WorldToViewportPoint(world);
        const int x = std::clamp(static_cast<int>(v.x * static_cast<float>(w)), 0, w - 1);
        const int y = std::clamp(static_cast<int>((1 - v.y) * static_cast<float>(h)), 0, h - 1);
        const std::uint8_t* px =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        return std::array<int, 3>{px[0], px[1], px[2]};
    };
    const auto centre = at({0, 1, 0});
    EXPECT_GT(centre[0], 120) << "the spot is bright in its middle";
    EXPECT_GT(centre[0], centre[2] + 60) << "and orange";
    // The quad is 3 wide around (0, 1), so its corner is at (1.5, 2.5) and this point lies just
    // inside it.
    const auto edge = at({1.45f, 2.45f, 0});
    EXPECT_LT(edge[0], centre[0] / 2) << "and soft towards its corners";
    // The strip was laid from z = -3 to 0.5, so this point is well within its length.
    const auto skid = at({-2, 0, -1.5f});
    EXPECT_GT(skid[1], skid[0] + 40) << "the green strip on the ground";
    StopDrawing();
}

}  // namespace
