/*
 * Animates UI values along two routes and checks where they land. The first test starts tweens on
 * a rectangle, an image and a group, steps the clock by hand and kills part of them midway. The
 * second calls the animator's property setters directly, with no clock involved, and checks which
 * component on an object takes the value.
 */
#include "engine/ui/UiTweens.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class UiTweensTest : public Testing::UiTest {};

// The window pattern in a paused game: rectangle tweens stop with their transform's kill, alpha tweens keep
// the colour, a group fades on real time.
TEST_F(UiTweensTest, RectangleTweensStopWithTheirTransformAndAlphaKeepsTheColour) {
    Canvas& canvas = AddCanvas();
    RectTransform& box = AddBox("Box", canvas, {0, 0}, {100, 50});
    Image& image = Add<Image>(box);
    image.SetColor(Color(1, 0.5f, 0.25f, 1));
    CanvasGroup& group = Add<CanvasGroup>(box);
    // With scaled time stopped, the tweens below advance only because they are set unscaled.
    Time::SetTimeScale(0);

    UiTweens::SizeDelta(box, {200, 150}, 0.2f).SetEase(Ease::Linear).SetUnscaled();
    UiTweens::AnchoredPosition(box, {40, -40}, 0.2f).SetEase(Ease::Linear).SetUnscaled();
    UiTweens::Alpha(image, 0, 0.2f).SetEase(Ease::Linear).SetUnscaled();
    UiTweens::Alpha(group, 0.5f, 0.2f).SetUnscaled();
    RunFrames(1, 0.1);
    // Half of 0.2 s at linear ease: 100 + (200 - 100) / 2 = 150 wide, 50 + (150 - 50) / 2 = 100
    // high.
    EXPECT_EQ(box.SizeDelta(), (Vector2{150, 100}));
    EXPECT_EQ(box.AnchoredPosition(), (Vector2{20, -20}));
    // The count is 2 because the alpha tweens do not belong to the transform, so they run on to
    // their ends below.
    EXPECT_EQ(Tweens::Kill(box.GetTransform()), 2);
    RunFrames(2, 0.1);
    EXPECT_EQ(box.SizeDelta(), (Vector2{150, 100}));
    EXPECT_EQ(image.Color(), Color(1, 0.5f, 0.25f, 0));
    EXPECT_EQ(group.Alpha, 0.5f);

    // The image's alpha is 0 by now, so this also shows that a colour tween drives alpha.
    UiTweens::Color(image, Color(0, 0, 1, 1), 0.1f).SetUnscaled();
    RunFrames(1, 0.1);
    EXPECT_EQ(image.Color(), Color(0, 0, 1, 1));
}

// Animator tracks reach UI values through the installed hooks: alpha goes to a group before a graphic.
TEST_F(UiTweensTest, AnimatorAlphaAndColourTracksSetGroupsAndGraphics) {
    Canvas& canvas = AddCanvas();
    RectTransform& panel = AddBox("Panel", canvas, {0, 0}, {100, 50});
    Image& image = Add<Image>(panel);
    RectTransform& label = AddBox("Label", panel, {0, 0}, {10, 10});
    Image& labelImage = Add<Image>(label);
    CanvasGroup& group = Add<CanvasGroup>(panel);
    EXPECT_TRUE(AnimatedProperties::SetAlpha(panel.GetGameObject(), 0.25f));
    EXPECT_EQ(group.Alpha, 0.25f);
    EXPECT_EQ(image.Color().a, 1.0f);
    // The label has no group of its own; the one on its parent is not used, so its image takes the
    // alpha.
    EXPECT_TRUE(AnimatedProperties::SetAlpha(label.GetGameObject(), 0.5f));
    EXPECT_EQ(labelImage.Color().a, 0.5f);
    EXPECT_TRUE(AnimatedProperties::SetColor(panel.GetGameObject(), Color(1, 0, 0, 1)));
    EXPECT_EQ(image.Color(), Color(1, 0, 0, 1));
    // The canvas object holds no graphic itself, and those on its descendants do not count.
    EXPECT_FALSE(AnimatedProperties::SetColor(canvas.GetGameObject(), Color(1, 0, 0, 1)));
}

}  // namespace
