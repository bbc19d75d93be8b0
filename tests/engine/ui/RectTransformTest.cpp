// Rectangles placed by anchors, pivot and offsets; canvas scaling and areas; hit tests and draw order.

#include "engine/math/Quaternion.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiPass.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>

using namespace Engine;

namespace {

class RectTransformTest : public Testing::UiTest {};

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
    // A 400 x 200 panel with its bottom left corner at output pixel (100, 50).
    Canvas& canvas = AddCanvas();
    RectTransform& panel = AddRect("Panel", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {400, 200});
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect screen;  // expected output pixels
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140, 40, 20}},
        {"top left corner, pivot top left, rows go down",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -30},
         {50, 20},
         {110, 200, 50, 20}},
        {"bottom right, pivot bottom right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {30, 30}, {465, 55, 30, 30}},
        {"stretched with margins of 10",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {110, 60, 380, 180}},
        {"stretched across, fixed height at the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 40},
         {100, 210, 400, 40}},
        {"anchored to the middle third",
         {1.0f / 3, 0},
         {2.0f / 3, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         {100 + 400.0f / 3, 50, 400.0f / 3, 200}},
    };
    for (const Case& c : cases) {
        RectTransform& rt =
            AddRect(c.name, panel, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        ExpectRect(rt.ScreenRect(), c.screen, c.name);
        // The local rectangle has the pivot at the origin.
        const Rect local = rt.Rect();
        EXPECT_NEAR(local.x, -c.pivot.x * c.screen.width, 1e-3f) << c.name;
        EXPECT_NEAR(local.y, -c.pivot.y * c.screen.height, 1e-3f) << c.name;
        std::array<Vector3, 4> corners;
        rt.GetWorldCorners(corners);
        EXPECT_NEAR(corners[1].y, c.screen.YMax(), 1e-3f) << c.name << ": the second corner is the top left";
        EXPECT_NEAR(corners[3].x, c.screen.XMax(), 1e-3f)
            << c.name << ": the fourth corner is the bottom right";
    }
}

TEST_F(RectTransformTest, OffsetsSizesAndAnchorChangesKeepWhatTheyPromise) {
    Canvas& canvas = AddCanvas();
    RectTransform& panel = AddRect("Panel", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 200});
    RectTransform& rt = AddRect("Child", panel, {0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {0, 0});
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    EXPECT_EQ(rt.OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt.OffsetMax(), (Vector2{-30, -40}));
    ExpectRect(rt.ScreenRect(), {10, 20, 360, 140}, "margins");

    // Re-anchoring to the top left corner keeps the corners where they were.
    rt.SetAnchorsKeepingOffsets({0, 1}, {0, 1});
    ExpectRect(rt.ScreenRect(), {10, 20, 360, 140}, "re-anchored");
    EXPECT_EQ(rt.SizeDelta(), (Vector2{360, 140}));
    // ... and from now on follows the top left corner of its parent, not its size.
    panel.SetSizeDelta({400, 300});
    ExpectRect(rt.ScreenRect(), {10, 120, 360, 140}, "parent grew upwards");

    // A stretched axis gets the size as the difference to the anchors' span.
    RectTransform& bar = AddRect("Bar", panel, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30});
    bar.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    EXPECT_FLOAT_EQ(bar.SizeDelta().x, -300);
    EXPECT_FLOAT_EQ(bar.Size().x, 100);
    bar.SetSizeWithCurrentAnchors(RectAxis::Vertical, 12);
    EXPECT_FLOAT_EQ(bar.Size().y, 12);

    // The Transform follows the anchored position, so world positions of UI objects mean something.
    EXPECT_FLOAT_EQ(bar.GetTransform().LocalPosition().x, 200);
}

TEST_F(RectTransformTest, CanvasesScaleFromTheReferenceAndCoverTheirArea) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1920, 1080, 0.5f, 1},
        {3840, 2160, 0.5f, 2},
        {1280, 720, 0.5f, 2.0f / 3},
        // Twice as wide, as high: 2 by width, 1 by height, their geometric blend between.
        {3840, 1080, 0.0f, 2},
        {3840, 1080, 1.0f, 1},
        {3840, 1080, 0.5f, std::sqrt(2.0f)},
        {0, 0, 0.5f, 1},  // no output yet: no division by zero
    };
    Canvas& canvas = AddCanvas();
    RectTransform& root = *canvas.GetRectTransform();
    for (const Case& c : cases) {
        Graphics::SetOutputSize(std::max(c.width, 1), std::max(c.height, 1));
        if (c.width == 0)
            canvas.ReferenceResolution = {0, 0};
        canvas.MatchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f)
            << c.width << "x" << c.height << " match " << c.match;
        if (c.width > 0) {
            // The root fills the output whatever the scale.
            ExpectRect(root.ScreenRect(), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)},
                       "root");
        }
    }

    // A canvas on a camera covers that camera's viewport: the lower half for player two.
    Graphics::SetOutputSize(1920, 1080);
    canvas.ReferenceResolution = {1920, 1080};
    canvas.MatchWidthOrHeight = 1;
    Graphics::RegisterTypes();
    GameObject& cam = GameObject::Create("Camera");
    Camera& camera = cam.AddComponent<Camera>();
    camera.SetRect({0, 0, 1, 0.5f});
    canvas.RenderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas.WorldCamera = &camera;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    RectTransform& topRight = AddRect("Corner", canvas, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 100});
    ExpectRect(topRight.ScreenRect(), {1820, 490, 100, 50}, "corner of the lower half");
    EXPECT_EQ(canvas.ScreenToCanvas({1820, 490}), (Vector2{3640, 980}));
    ExpectRect(topRight.ScreenRect(canvas), {3640, 980, 200, 100}, "in reference pixels");
    // What it draws stays in the camera's half.
    Add<Image>(AddBox("Spill", canvas, {0, 0}, {4000, 4000}));
    std::vector<OverlayBatch> batches;
    UiPass::BuildCanvas(canvas, batches);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_TRUE(batches[0].scissor);
    EXPECT_EQ(batches[0].scissorRect, (PixelRect{0, 0, 1920, 540}));
}

TEST_F(RectTransformTest, ScreenPointsComeBackThroughRotationAndScale) {
    Canvas& canvas = AddCanvas();
    RectTransform& rt = AddBox("Box", canvas, {100, 0}, {200, 100});
    rt.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    rt.GetTransform().SetLocalScale({2, 1, 1});
    const Vector2 local{30, -20};
    const Vector2 screen = rt.LocalToScreen().Apply(local);
    Vector2 back;
    ASSERT_TRUE(RectTransform::ScreenPointToLocal(rt, screen, back));
    EXPECT_NEAR(back.x, local.x, 1e-3f);
    EXPECT_NEAR(back.y, local.y, 1e-3f);
    // Scaled to nothing, a rectangle has no local point.
    rt.GetTransform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(RectTransform::ScreenPointToLocal(rt, screen, back));
}

TEST_F(RectTransformTest, HitTestsRespectRectangleMasksGroupsAndFill) {
    Canvas& canvas = AddCanvas();
    // The panel centred on the output (960, 540), 400 x 200.
    RectTransform& panel = AddBox("Panel", canvas, {0, 0}, {400, 200});
    Image& back = Add<Image>(panel);
    RectTransform& list = AddBox("List", panel, {0, 0}, {200, 100});
    Add<RectMask>(list);
    RectTransform& row = AddBox("Row", list, {0, 80}, {200, 100});  // half of it sticks out above the list
    Image& rowImage = Add<Image>(row);

    EXPECT_TRUE(back.Raycast({960, 540}));
    EXPECT_TRUE(back.Raycast({760, 440})) << "edges are inside";
    EXPECT_FALSE(back.Raycast({759, 540}));
    EXPECT_TRUE(rowImage.Raycast({960, 580})) << "inside the row and the mask";
    EXPECT_FALSE(rowImage.Raycast({960, 640})) << "inside the row but clipped by the mask";

    // A rotated rectangle is hit in its own frame, not its bounding box.
    RectTransform& bar = AddBox("Bar", canvas, {0, 300}, {300, 20});
    Image& barImage = Add<Image>(bar);
    bar.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 45));
    EXPECT_TRUE(barImage.Raycast({960 + 70, 840 + 70}));
    EXPECT_FALSE(barImage.Raycast({960 + 70, 840 - 70}));

    // Canvas groups letting hits through, disabled graphics and non-targets are not hit.
    CanvasGroup& group = Add<CanvasGroup>(panel);
    group.BlocksRaycasts = false;
    EXPECT_FALSE(back.Raycast({960, 540}));
    CanvasGroup& inner = Add<CanvasGroup>(row);
    inner.IgnoreParentGroups = true;
    EXPECT_TRUE(rowImage.Raycast({960, 580})) << "a group ignoring its parents blocks again";
    group.BlocksRaycasts = true;
    back.SetEnabled(false);
    EXPECT_FALSE(back.Raycast({960, 540}));
    back.SetEnabled(true);
    back.RaycastTarget = false;
    EXPECT_FALSE(back.Raycast({960, 540}));
    panel.GetGameObject().SetActive(false);
    EXPECT_FALSE(rowImage.Raycast({960, 580}));
    panel.GetGameObject().SetActive(true);

    // A filled image is hit where it is filled: a radial half from the bottom, clockwise, covers the left.
    RectTransform& dial = AddBox("Dial", canvas, {-600, 0}, {100, 100});
    Image& fill = Add<Image>(dial);
    fill.Type = ImageType::Filled;
    fill.FillMethod = FillMethod::Radial360;
    fill.FillAmount = 0.5f;
    EXPECT_TRUE(fill.Raycast({360 - 30, 540 + 10}));
    EXPECT_FALSE(fill.Raycast({360 + 30, 540 + 10}));
    fill.FillMethod = FillMethod::Horizontal;
    fill.FillOrigin = 1;  // from the right
    EXPECT_FALSE(fill.Raycast({360 - 30, 540}));
    EXPECT_TRUE(fill.Raycast({360 + 30, 540}));
}

TEST_F(RectTransformTest, GraphicsDrawInHierarchyOrderWithinCanvasesSortedByOrder) {
    Canvas& front = AddCanvas("Front");
    front.SortingOrder = 5;
    Canvas& back = AddCanvas("Back");
    Image& a = Add<Image>(AddBox("A", back, {}, {10, 10}));
    RectTransform& b = AddBox("B", back, {}, {10, 10});
    Image& bImage = Add<Image>(b);
    Image& b1 = Add<Image>(AddBox("B1", b, {}, {10, 10}));
    // A nested canvas that sorts itself draws above everything of order 5 and below.
    RectTransform& popupRect = AddBox("Popup", b, {}, {10, 10});
    Canvas& popup = Add<Canvas>(popupRect);
    popup.OverrideSorting = true;
    popup.SortingOrder = 10;
    Image& p = Add<Image>(popupRect);
    Image& c = Add<Image>(AddBox("C", back, {}, {10, 10}));
    Image& f = Add<Image>(AddBox("F", front, {}, {10, 10}));
    Image& hidden = Add<Image>(AddBox("Hidden", back, {}, {10, 10}));
    hidden.GetGameObject().SetActive(false);

    const std::vector<Graphic*> expected{&a, &bImage, &b1, &c, &f, &p};
    EXPECT_EQ(Canvas::AllGraphicsInDrawOrder(), expected);
    EXPECT_EQ(popup.IsRootCanvas(), false);
    EXPECT_EQ(&popup.RootCanvas(), &back);

    // The submitted batches keep that order; neighbours sharing a picture and clip draw together.
    std::vector<OverlayBatch> batches;
    UiPass::BuildCanvas(back, batches);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].vertices.size(), 4u * 6u);
}

}  // namespace
