// Sliders, toggles in groups and scroll views, driven from code, keys, mouse and wheel.

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiInputFixture.h"

using namespace Engine;

namespace {

// A 400 x 300 view centred on the output, with a 1000 px column of content hung from its top and a
// vertical scrollbar.
struct ScrollView {
    ScrollRect* scroll;
    RectTransform* content;
    Scrollbar* bar;
};

class ControlsTest : public Testing::UiInputTest {
protected:
    // A 200 x 20 slider centred on the output, with a fill and a handle placed in its own rectangle.
    Slider& AddSlider(RectTransform*& fill, RectTransform*& handle) {
        RectTransform& track = AddBox("Slider", *canvas, {0, 0}, {200, 20});
        Add<Image>(track);
        fill = &AddRect("Fill", track, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
        handle = &AddRect("Handle", track, {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {20, 0});
        Slider& slider = Add<Slider>(track);
        slider.FillRect = Handle<RectTransform>(fill);
        slider.HandleRect = Handle<RectTransform>(handle);
        return slider;
    }

    ScrollView AddScrollView() {
        RectTransform& view = AddBox("View", *canvas, {0, 0}, {400, 300});
        Add<Image>(view);
        Add<RectMask>(view);
        RectTransform& content = AddRect("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 1000});
        RectTransform& barRect = AddBox("Bar", *canvas, {220, 0}, {20, 300});
        RectTransform& barHandle = AddRect("Handle", barRect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
        auto& bar = Add<Scrollbar>(barRect);
        bar.Direction = ScrollbarDirection::BottomToTop;
        bar.HandleRect = Handle<RectTransform>(&barHandle);
        Engine::GameObject& viewObject = view.GetGameObject();
        viewObject.SetActive(false);  // the links are in place before it is enabled
        auto& scroll = viewObject.AddComponent<ScrollRect>();
        scroll.Content = Handle<RectTransform>(&content);
        scroll.Horizontal = false;
        scroll.VerticalScrollbar = Handle<Scrollbar>(&bar);
        viewObject.SetActive(true);
        return {&scroll, &content, &bar};
    }
};

Vector2 At(float x, float y) {
    return {960 + x, 540 + y};
}

TEST_F(ControlsTest, ASliderRaisesItsEventOnlyWhenItsValueChanges) {
    RectTransform *fill, *handle;
    Slider& slider = AddSlider(fill, handle);
    std::vector<float> changes;
    slider.OnValueChanged.Add([&](float v) { changes.push_back(v); });
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    changes.clear();

    struct Step {
        float set;
        bool notify;
        float value;
    };
    const Step steps[] = {
        {3, true, 3},  {3, true, 3},  {3.4f, true, 3}, {20, true, 10},
        {-5, true, 0}, {5, false, 5}, {5, true, 5},    {7.6f, true, 8},
    };
    for (const Step& s : steps) {
        if (s.notify)
            slider.SetValue(s.set);
        else
            slider.SetValueWithoutNotify(s.set);
        EXPECT_EQ(slider.Value(), s.value) << s.set;
    }
    EXPECT_EQ(changes, (std::vector<float>{3, 10, 0, 8}));
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.8f);
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.8f);
    EXPECT_FLOAT_EQ(handle->AnchorMax().x, 0.8f);
    slider.SetMinValue(10);
    EXPECT_EQ(slider.NormalizedValue(), 0) << "no range: 0, not a division by zero";
    EXPECT_EQ(changes.back(), 10) << "a range that moves past the value moves it";

    // Right to left turns the fill and the arrows round.
    slider.SetMinValue(0);
    slider.Direction = SliderDirection::RightToLeft;
    slider.SetValue(2);
    EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.8f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1.0f);
}

TEST_F(ControlsTest, ArrowsStepASelectedSliderAndThePointerSetsIt) {
    RectTransform *fill, *handle;
    Slider& slider = AddSlider(fill, handle);
    Button& above = AddButton("Above", {0, 100});
    Button& right = AddButton("Right", {300, 0});
    (void)right;
    int changes = 0;
    slider.OnValueChanged.Add([&](float) { ++changes; });
    slider.SetValue(0.5f);
    slider.Select();
    RunFrames(1);
    Tap(Key::RightArrow);
    EXPECT_FLOAT_EQ(slider.Value(), 0.6f) << "a tenth of the range, although a control lies to the right";
    Tap(Key::LeftArrow);
    Tap(Key::LeftArrow);
    EXPECT_FLOAT_EQ(slider.Value(), 0.4f);
    Tap(Key::UpArrow);
    EXPECT_EQ(Selected(), &above.GetGameObject()) << "across its axis an arrow navigates";
    EXPECT_EQ(changes, 4);

    // A press on the track jumps to the pointer, and a drag follows it at once.
    MoveMouse(At(-50, 0));
    MouseButton(true);
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-5f);
    EXPECT_EQ(Selected(), &slider.GetGameObject());
    MoveMouse(At(-48, 0));
    EXPECT_NEAR(slider.Value(), 0.26f, 1e-5f);
    MoveMouse(At(500, 0));
    EXPECT_EQ(slider.Value(), 1.0f) << "clamped at the end";
    MouseButton(false);
    // Pressing the handle keeps the spot it was taken by: no jump.
    const float before = slider.Value();
    MoveMouse(At(95, 0));
    MouseButton(true);
    EXPECT_EQ(slider.Value(), before);
    MouseButton(false);
}

TEST_F(ControlsTest, ToggleGroupsKeepOneOnAndTogglesRaiseOnlyOnChange) {
    GameObject& groupObject = GameObject::Create("Group");
    ToggleGroup& group = groupObject.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        RectTransform& rt = AddBox("T" + std::to_string(i), *canvas, {-200.0f + 200.0f * i, 0}, {100, 40});
        Add<Image>(rt);
        Toggle& t = Add<Toggle>(rt);  // on by default
        t.SetGroup(&group);
        const std::string name = rt.GetGameObject().Name();
        t.OnValueChanged.Add([&log, name](bool on) { log.push_back(name + (on ? " on" : " off")); });
        toggles.push_back(&t);
    }
    RunFrames(1);
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{toggles[2]}))
        << "each one joining on turns the others off";
    log.clear();

    auto click = [&](int i) {
        MoveMouse(At(-200.0f + 200.0f * i, 0));
        MouseButton(true);
        MouseButton(false);
    };
    click(1);
    EXPECT_EQ(log, (std::vector<std::string>{"T2 off", "T1 on"}));
    click(1);
    EXPECT_TRUE(toggles[1]->IsOn()) << "the only one on cannot be switched off";
    EXPECT_EQ(log.size(), 2u);
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{toggles[0]}));
    EXPECT_EQ(log.size(), 2u) << "without notice, for the others too";
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(log.size(), 2u) << "no change, no event";

    // Enter flips the selected toggle; a group that allows it lets the last one go off.
    group.AllowSwitchOff = true;
    toggles[0]->Select();
    RunFrames(1);
    Tap(Key::Enter);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(log.back(), "T0 off");
    // A toggle without a group just flips.
    toggles[0]->SetGroup(nullptr);
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
}

TEST_F(ControlsTest, AScrollViewReadsOneAtTheTopAndFollowsWheelDragAndScrollbar) {
    ScrollView v = AddScrollView();
    RunFrames(1);
    EXPECT_FLOAT_EQ(v.scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_NEAR(v.bar->Size(), 0.3f, 1e-6f);
    EXPECT_FLOAT_EQ(v.bar->Value(), 1.0f);

    v.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(v.content->AnchoredPosition().y, 700, 1e-3f) << "the content's bottom at the view's bottom";
    v.scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(v.content->AnchoredPosition().y, 0, 1e-3f);

    // One wheel notch towards the user shows what is below: the content moves up by the sensitivity.
    MoveMouse(At(0, 0));
    Set(*mouse, "scroll", Vector2(0, -Mouse::ScrollUnitsPerNotch));
    RunFrames(1);
    EXPECT_NEAR(v.content->AnchoredPosition().y, 50, 1e-3f);
    EXPECT_NEAR(v.scroll->VerticalNormalizedPosition(), 1 - 50.0f / 700, 1e-5f);
    EXPECT_NEAR(v.bar->Value(), v.scroll->VerticalNormalizedPosition(), 1e-6f) << "the bar follows";
    Set(*mouse, "scroll", Vector2(0, 5 * Mouse::ScrollUnitsPerNotch));
    RunFrames(1);
    EXPECT_NEAR(v.content->AnchoredPosition().y, 0, 1e-3f) << "clamped at the top";

    // A drag moves the content with the pointer from where it was pressed, and clamps at the ends.
    v.scroll->Inertia = false;
    MouseButton(true);
    MoveMouse(At(0, 40));
    MoveMouse(At(0, 120));
    EXPECT_NEAR(v.content->AnchoredPosition().y, 120, 1e-3f);
    MoveMouse(At(0, -400));
    EXPECT_NEAR(v.content->AnchoredPosition().y, 0, 1e-3f);
    MouseButton(false);

    // The scrollbar drives the view.
    v.bar->SetValue(0.5f);
    EXPECT_NEAR(v.scroll->VerticalNormalizedPosition(), 0.5f, 1e-5f);
    EXPECT_NEAR(v.content->AnchoredPosition().y, 350, 1e-3f);

    // Content shorter than the view stays at the top and reads as the top.
    v.content->SetSizeDelta({0, 200});
    RunFrames(1);
    EXPECT_NEAR(v.content->AnchoredPosition().y, 0, 1e-3f);
    EXPECT_FLOAT_EQ(v.scroll->VerticalNormalizedPosition(), 1.0f);
    v.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(v.content->AnchoredPosition().y, 0, 1e-3f);
}

TEST_F(ControlsTest, ADragThatAScrollViewTakesClicksNoButtonInIt) {
    ScrollView v = AddScrollView();
    Button& row = AddButton("Row", {0, 450}, {400, 100}, v.content);  // the top row
    int clicks = 0;
    row.OnClick.Add([&] { ++clicks; });
    v.scroll->Inertia = true;
    RunFrames(1);
    MoveMouse(At(0, 100));
    MouseButton(true);
    MoveMouse(At(0, 105));  // below the threshold: still a click
    MouseButton(false);
    EXPECT_EQ(clicks, 1);
    MouseButton(true);
    MoveMouse(At(0, 130));
    MoveMouse(At(0, 160));
    MouseButton(false);
    EXPECT_EQ(clicks, 1) << "the drag took the press";
    EXPECT_GT(v.content->AnchoredPosition().y, 0);
    // Let go while moving, it glides on and slows to a stop within the content.
    const float after = v.content->AnchoredPosition().y;
    RunFrames(200);
    EXPECT_GT(v.content->AnchoredPosition().y, after);
    EXPECT_LE(v.content->AnchoredPosition().y, 700);
    EXPECT_EQ(v.scroll->Velocity().y, 0);
}

}  // namespace
