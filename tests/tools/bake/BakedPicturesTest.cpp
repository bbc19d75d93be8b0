// The baked cars drawn for real, off screen: from the front, the side and the rear three-quarter. Skipped
// without a drawing context. With VELMORA_RENDER_OUTPUT set to a folder the pictures are kept there, to be
// looked at. The checks are coarse: paint shows where the doors are, the tyres are dark, glass is not paint.

#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "tests/tools/bake/BakeFixture.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

using namespace Engine;

namespace {

struct Pixel {
    int r, g, b;
};

// The order of calls matters: CarScene fills source_ and car_, Shoot draws and fills pixels_, and
// Seen then reads that last picture. Paint and the tests' own reads of source_ need CarScene
// first.
class BakedPicturesTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // GTEST_SKIP here in SetUp keeps the test body from running at all, so the bodies can take
        // a drawing context for granted. TearDown still runs after a skip.
        std::string why;
        if (!StartDrawing(640, 360, why))
            GTEST_SKIP() << why;
    }
    void TearDown() override {
        StopDrawing();
        RenderTest::TearDown();
    }

    // A failed load is recorded but does not stop the test: the null pointer comes back, and
    // callers assert on it before they use Root().
    std::shared_ptr<Model> Load(const std::string& address) {
        std::string error;
        auto model = Model::Load(Testing::BakedContent() / address, error);
        EXPECT_TRUE(model) << error;
        models_.push_back(model);
        return model;
    }

    // A car on a light ground under the sun, its wheels where the source puts them.
    void CarScene(const std::string& car, const std::string& kit, const std::string& rim) {
        GameObject& sun = GameObject::Create("Sun");
        sun.GetTransform().SetRotation(Quaternion::Euler(45, -40, 0));
        auto& light = sun.AddComponent<Light>();
        light.SetIntensity(1.3f);
        light.SetShadows(LightShadows::Soft);
        // Centred at -0.05 and 0.1 thick, the box has its top face at y 0.
        MeshRenderer& ground = AddBox("Ground", {0, -0.05f, 0}, {60, 0.1f, 60});
        auto asphalt = std::make_shared<Material>(ShaderKind::Standard);
        asphalt->SetColor("_BaseColor", {0.42f, 0.43f, 0.45f, 1});
        asphalt->SetFloat("_Smoothness", 0.2f);
        ground.SetSharedMaterial(asphalt);
        auto body = Load("Models/Cars/" + car + "_" + kit + ".glb");
        auto wheel = Load("Models/Wheels/" + rim + ".glb");
        ASSERT_TRUE(body && wheel);
        car_ = &Instantiate(body->Root());
        std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "content" / "Bake" / "Cars" /
                         (car + ".json"));
        // Parsing throws on a missing or malformed file, which fails the test.
        source_ = nlohmann::json::parse(in);
        const float radius = source_["wheelRadius"].get<float>();
        for (const char* name : {"FL", "FR", "RL", "RR"}) {
            const auto& at = source_["wheels"][name];
            const Vector3 c{at[0].get<float>(), at[1].get<float>(), at[2].get<float>()};
            GameObject& w = Instantiate(wheel->Root());
            w.GetTransform().SetPosition(c);
            // The rim's face looks to -x; the right wheels turn round to show it outwards, as the car does.
            w.GetTransform().SetRotation(Quaternion::Euler(0, c.x > 0 ? 180.0f : 0.0f, 0));
            // Wheel models have a radius of about 1, so scaling by the car's wheel radius gives
            // the tyre its true size. The tyre check below counts on this when it samples at 0.9
            // of that radius.
            w.GetTransform().SetLocalScale(Vector3::One() * radius);
        }
    }

    // Leaves one camera in the scene, so the front camera that Seen projects through is the one
    // that took the picture.
    void Shoot(Vector3 eye, Vector3 target, const std::string& name) {
        for (Camera* c : Camera::AllCameras())
            DestroyImmediate(&c->GetGameObject());
        Camera& camera = AddCamera(eye, Quaternion::LookRotation(target - eye));
        camera.SetFieldOfView(40);
        camera.SetFarClipPlane(300);
        Graphics::Render();
        ASSERT_TRUE(Graphics::ReadPixels(pixels_, width_, height_));
        if (const char* folder = std::getenv("VELMORA_RENDER_OUTPUT")) {
            EXPECT_TRUE(Graphics::SaveScreenshot(std::filesystem::path(folder) / (name + ".png")));
        }
    }
    // Gives the colour at the place where a world point falls in the last picture. Depth is not
    // looked at: if something stands in front of the point, that is what gets read. A point
    // outside the view reads the nearest edge pixel.
    Pixel Seen(Vector3 world) const {
        const Vector3 v = Camera::AllCameras().front()->WorldToViewportPoint(world);
        // The clamp is for the far edge: at a width of 640, v.x of 1 gives 640, one past the last
        // column, and becomes 639.
        const int px = std::clamp(static_cast<int>(v.x * static_cast<float>(width_)), 0, width_ - 1);
        // Viewport y grows upwards while picture rows run down from the top, hence 1 - v.y.
        const int py = std::clamp(static_cast<int>((1 - v.y) * static_cast<float>(height_)), 0, height_ - 1);
        // Four bytes a pixel, row after row: at a width of 640, column 10 of row 2 starts at byte
        // (2 * 640 + 10) * 4 = 5160. The fourth byte is ignored.
        const std::uint8_t* p =
            &pixels_[(static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)) * 4];
        return {p[0], p[1], p[2]};
    }

    // The kit's paint, from the kit or the one it starts from.
    Color Paint(const std::string& kit) const {
        const auto& kits = source_["kits"];
        const auto& k = kits[kit];
        // Just one step back is followed, so a kit without paint must name a template that has its
        // own.
        const auto& paint =
            k.contains("paint") ? k["paint"] : kits[k["template"].get<std::string>()]["paint"];
        return {paint[0].get<float>(), paint[1].get<float>(), paint[2].get<float>(), 1};
    }

    // Holds shared ownership of the loaded models for as long as the fixture lives, since objects
    // are instantiated from roots inside them.
    std::vector<std::shared_ptr<Model>> models_;
    GameObject* car_ = nullptr;
    nlohmann::json source_;
    // Overwritten by each Shoot, so colours wanted from one view must be read before the next is
    // taken.
    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

// Car and kit together name the body model, such as Strivane_Body_Stock.glb, and the kit is also
// the key looked up under "kits" in the car's source file.
struct Shot {
    const char* car;
    const char* kit;
    const char* rim;
    float doorY, windowY;  // heights of a point on the door and on the side window at z 0.2
};

class BakedCarPictures : public BakedPicturesTest, public ::testing::WithParamInterface<Shot> {};

TEST_P(BakedCarPictures, PaintOnTheDoorsDarkTyresAndGlassThatIsNotPaint) {
    const Shot shot = GetParam();
    CarScene(shot.car, shot.kit, shot.rim);
    const std::string name = std::string(shot.car) + "_" + shot.kit;
    const Color paint = Paint(shot.kit);
    const auto& fr = source_["wheels"]["FR"];
    // The flank is taken as 0.15 outside the front right wheel's centre: with the wheel at x 0.75,
    // the door is sampled at 0.9.
    const float side = fr[0].get<float>() + 0.15f, radius = source_["wheelRadius"].get<float>();

    // The eye keeps 0.55 above the door point whatever the car's height: a door at 0.8 is seen
    // from 1.35.
    Shoot({7.5f, 1.1f + shot.doorY - 0.55f, 0.2f}, {0, shot.doorY, 0}, name + "-side");
    const Pixel door = Seen({side, shot.doorY, 0.2f});
    // Each channel the paint has clearly more of than another shows so on the door; a light paint shows
    // light.
    const float p[3] = {paint.r, paint.g, paint.b};
    const int d[3] = {door.r, door.g, door.b};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Paint of 0.8, 0.2, 0.1 demands red over green and red over blue, but not green over
            // blue, which differ by 0.1. A mid grey has no such pair and is not checked here.
            if (p[i] > p[j] + 0.3f) {
                EXPECT_GT(d[i], d[j] + 30) << "the paint shows on the door: channel " << i << " over " << j;
            }
        }
    }
    if (std::min({paint.r, paint.g, paint.b}) > 0.6f) {
        EXPECT_GT(std::min({door.r, door.g, door.b}), 150) << "the light paint shows on the door";
    }
    // Straight above the wheel's centre, at nine tenths of the radius. A sum under 320 is an
    // average below 107 a channel.
    const Pixel tyre = Seen({side, fr[1].get<float>() + radius * 0.9f, fr[2].get<float>()});
    EXPECT_LT(tyre.r + tyre.g + tyre.b, 320) << "the tyre's tread is dark";
    // The glass is sampled 0.2 further in than the door. The two colours are compared within the
    // same picture, so they share light and exposure.
    const Pixel window = Seen({side - 0.2f, shot.windowY, 0.25f});
    EXPECT_GT(std::abs(window.r - door.r) + std::abs(window.g - door.g) + std::abs(window.b - door.b), 80)
        << "the side window is glass, not paint";

    // The left and front views get no colour checks; they are drawn, read back and, if asked for,
    // saved.
    Shoot({-7.5f, 1.1f, 0.2f}, {0, 0.55f, 0}, name + "-left");
    Shoot({4.5f, 1.8f, 5.5f}, {0, 0.5f, 0.3f}, name + "-front");
    Shoot({-4.8f, 1.9f, -5.2f}, {0, 0.55f, -0.2f}, name + "-rear");
    const Transform* lampNode = car_->GetTransform().Find("Lamp_RL");
    ASSERT_NE(lampNode, nullptr);
    // The rear view must be the last one taken, as this reads from it. The small step in -z brings
    // the point out of the lamp towards the camera.
    const Pixel lamp = Seen(lampNode->Position() + Vector3{0, 0, -0.02f});
    EXPECT_GT(lamp.r, lamp.b + 40) << "a red tail lamp";
}

// Both kits of a car share its sample heights. The test name leaves out the rim, so a second entry
// with the same car and kit would clash, in its test name and in its picture files.
INSTANTIATE_TEST_SUITE_P(Cars, BakedCarPictures,
                         ::testing::Values(Shot{"Strivane", "Body_Stock", "Rim_FiveSpoke", 0.55f, 0.98f},
                                           Shot{"Strivane", "Body_Aero", "Rim_SplitSpoke", 0.55f, 0.98f},
                                           Shot{"Kitsura", "Body_Stock", "Rim_Mesh", 0.55f, 1.05f},
                                           Shot{"Kitsura", "Body_Aero", "Rim_Beadlock", 0.55f, 1.05f},
                                           Shot{"Pipwren", "Body_Stock", "Rim_Pressed", 0.62f, 1.15f},
                                           Shot{"Pipwren", "Body_Aero", "Rim_Dish", 0.62f, 1.15f},
                                           Shot{"Oxbrun", "Body_Stock", "Rim_Beadlock", 0.8f, 1.45f},
                                           Shot{"Oxbrun", "Body_Aero", "Rim_Dish", 0.8f, 1.45f},
                                           Shot{"Tamberok", "Body_Stock", "Rim_Dish", 0.68f, 1.22f},
                                           Shot{"Tamberok", "Body_Aero", "Rim_Beadlock", 0.68f, 1.22f},
                                           Shot{"Solvenza", "Body_Stock", "Rim_SplitSpoke", 0.52f, 0.98f},
                                           Shot{"Solvenza", "Body_Aero", "Rim_FiveSpoke", 0.52f, 0.98f}),
                         [](const auto& info) { return std::string(info.param.car) + "_" + info.param.kit; });

}  // namespace

namespace {

TEST_F(BakedPicturesTest, SixRimsInARowWithDarkTyres) {
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetRotation(Quaternion::Euler(35, -60, 0));
    sun.AddComponent<Light>().SetIntensity(1.3f);
    const char* rims[6] = {"Rim_Pressed",    "Rim_FiveSpoke", "Rim_Mesh",
                           "Rim_SplitSpoke", "Rim_Dish",      "Rim_Beadlock"};
    for (int i = 0; i < 6; ++i) {
        auto model = Load(std::string("Models/Wheels/") + rims[i] + ".glb");
        ASSERT_TRUE(model);
        GameObject& w = Instantiate(model->Root());
        // Centres the row on z 0: the first rim lands at -2.5 * 2.2 = -5.5 and the last at 5.5.
        // Wheels of radius 1 placed 2.2 apart leave a gap of 0.2.
        w.GetTransform().SetPosition({0, 1.2f, (static_cast<float>(i) - 2.5f) * 2.2f});
    }
    Shoot({9, 1.6f, 0}, {0, 1.2f, 0}, "rims");
    // Samples the first rim in the row, Rim_Pressed, near the top of its tyre. The wheels are
    // unscaled here, so 0.92 is a share of the radius as well as a height.
    const Pixel tyre = Seen({0.3f, 1.2f + 0.92f, -5.5f});
    EXPECT_LT(tyre.r + tyre.g + tyre.b, 320) << "the tyre is dark rubber";
}

}  // namespace
