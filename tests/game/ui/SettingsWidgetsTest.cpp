// The setting rows: choice rows wrap, sliders step and show percent, and a row's pending value reaches its
// setting only when applied.

#include "engine/assets/ObjectTemplate.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Mouse.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/settings/RangeProfiles.h"
#include "game/ui/settings/SettingsItemIntRange.h"
#include "tests/game/ui/UiFixture.h"

#include <array>
#include <string_view>

namespace {

using namespace Tarvik;
using IntRangeProfile = SettingsProfile::IntRangeProfile;
using FloatRangeProfile = SettingsProfile::FloatRangeProfile;

// Drives single setting rows, made from their shipped templates, against range profiles built in
// the test. A row is made by Row, tied to a profile by InitItem and then stepped in code, by mouse
// or by key. Two values are compared throughout: the row's own, which moves at once, and the
// profile's, which follows only on ApplyChanged. CancelChanged goes the other way and brings the
// stored value back into the row. Choice rows wrap at their ends, while slider rows stop there.
class SettingsWidgetsTest : public Testing::UiTest {
protected:
    template <class T>
    T& Row(std::string_view address) {
        // The load is checked with EXPECT_ because an ASSERT_ leaves the function with a plain
        // return, which one returning a reference cannot do. The template must therefore exist and
        // carry a T on its root object.
        std::string error;
        const auto loaded = Engine::Assets::Load<Engine::ObjectTemplate>(std::string(address), &error);
        EXPECT_TRUE(loaded) << error;
        Engine::GameObject& row = Engine::Instantiate(loaded->Root());
        return *row.GetComponent<T>();
    }
    static std::string Shown(const Engine::Handle<Engine::TextLabel>& label) { return label->Text(); }
};

TEST_F(SettingsWidgetsTest, ChoiceRowsWrapByModuloAndLeaveAnEmptyRangeAlone) {
    IntRangeProfile profile(0, 4, "Quality", 2, {"vlow", "low", "med", "high", "ultra"});
    auto& row = Row<SettingsItemIntRange>("Prefabs/UI/SettingsItemIntRange.object");
    row.InitItem("graphqual", &profile);
    struct Case {
        int set;
        int expected;
    };
    // The range 0 to 4 holds five values, so 5 wraps to 0 and 12 to 2. Negative input needs more
    // than the % operator, which keeps the sign in C++: -7 % 5 is -2, and adding 5 gives the
    // expected 3.
    for (const Case c : {Case{5, 0}, Case{-1, 4}, Case{-7, 3}, Case{12, 2}, Case{4, 4}}) {
        row.SetValue(c.set);
        EXPECT_EQ(row.Value, c.expected) << c.set;
    }
    row.SetValue(4);
    row.SelectNextValue();
    EXPECT_EQ(row.Value, 0);
    row.SelectPrevValue();
    EXPECT_EQ(row.Value, 4);
    EXPECT_EQ(profile.Value(), 2) << "stepping is pending";

    // A selector over nothing (no modes, no states): stepping ends and keeps the value.
    auto& empty = Row<SettingsItemIntRange>("Prefabs/UI/SettingsItemIntRange.object");
    // With no choices the range has size zero, and a plain modulo by it would divide by zero. Both
    // a step and a direct set must leave the value at 0.
    empty.InitItem("device", std::span<const std::string_view>{}, 0);
    empty.SelectNextValue();
    empty.SetValue(-3);
    EXPECT_EQ(empty.Value, 0);
}

TEST_F(SettingsWidgetsTest, AClickOrTapOnARowsArrowStepsItsValue) {
    // The row under the arrow takes presses too; the arrow's click must still be the arrow's.
    auto* mouse = Engine::InputSystem::AddDevice<Engine::Mouse>(Engine::Mouse::LayoutName);
    auto& canvas = Engine::GameObject::Create("Canvas").AddComponent<Engine::Canvas>();
    canvas.GetGameObject().AddComponent<Engine::RectTransform>();
    for (const char* address :
         {"Prefabs/UI/SettingsItemIntRange.object", "Prefabs/UI/SettingsItemIntRangeMobile.object"}) {
        IntRangeProfile profile(0, 4, "Quality", 2, {"vlow", "low", "med", "high", "ultra"});
        auto& row = Row<SettingsItemIntRange>(address);
        row.GetTransform().SetParent(&canvas.GetTransform(), false);
        row.InitItem("graphqual", &profile);
        Frames(2);
        // Moving, pressing and releasing get a frame each, so the UI sees three separate states of
        // the pointer. The arrow's box is read anew per click, from where it is on screen at that
        // moment.
        const auto click = [&](const Engine::Handle<ChangeValueButtun>& arrow) {
            const Engine::Rect box =
                arrow->GetGameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
            Engine::InputSystem::QueueValue(mouse->Position(), Engine::InputValue(box.Center()));
            Frames(1);
            Engine::InputSystem::QueueValue(mouse->LeftButton(), 1.0f);
            Frames(1);
            Engine::InputSystem::QueueValue(mouse->LeftButton(), 0.0f);
            Frames(1);
        };
        // From 2 one click gives 3, then two clicks back give 1. A press also taken by the row
        // beneath, or counted twice, would end on another number.
        click(row.NextValueButton);
        EXPECT_EQ(row.Value, 3) << address;
        click(row.PrevValueButton);
        click(row.PrevValueButton);
        EXPECT_EQ(row.Value, 1) << address;
        // The row goes while the profile it was given still exists, and it leaves the canvas clear
        // for the next template's row.
        Engine::DestroyImmediate(&row.GetGameObject());
    }
}

TEST_F(SettingsWidgetsTest, ChoiceLabelsFollowTheValueAndCancelOrDefaultsShowWithoutStoring) {
    std::string error;
    ASSERT_TRUE(LC::Init(&error)) << error;
    LC::SetLanguage(0);  // English
    IntRangeProfile profile(0, 1, "Bloom", 0, {"off", "on"});
    auto& row = Row<SettingsItemIntRange>("Prefabs/UI/SettingsItemIntRange.object");
    row.InitItem("bloom", &profile);
    Frames(1);
    EXPECT_EQ(Shown(row.ValueText), "Off");
    row.SetValue(1);
    EXPECT_EQ(Shown(row.ValueText), "On");
    EXPECT_TRUE(row.HasChanged());
    row.CancelChanged();
    EXPECT_EQ(Shown(row.ValueText), "Off");
    EXPECT_FALSE(row.HasChanged());

    // Storing 1 behind the row's back and cancelling brings the row to 1. Only then do the
    // defaults have something to change: the row goes to 0 while the profile keeps 1 until apply.
    profile.SetValue(1);
    row.CancelChanged();
    row.SetDefaultSettings();
    EXPECT_EQ(Shown(row.ValueText), "Off");
    EXPECT_EQ(profile.Value(), 1) << "defaults are pending";
    row.ApplyChanged();
    EXPECT_EQ(profile.Value(), 0);

    // Plain labels, and a value with no label at all, show as they are.
    IntRangeProfile modes(0, 2, "Mode", 0, {}, {"1280x720", "1920x1080"});
    auto& plain = Row<SettingsItemIntRange>("Prefabs/UI/SettingsItemIntRange.object");
    plain.InitItem("resolution", &modes);
    plain.SetValue(1);
    EXPECT_EQ(Shown(plain.ValueText), "1920x1080");
    plain.SetValue(2);
    EXPECT_EQ(Shown(plain.ValueText), "2");
    LC::Reset();
}

TEST_F(SettingsWidgetsTest, OnlyThePlayersOwnChangeOfTheSelectedRowIsAnnounced) {
    IntRangeProfile profile(0, 4, "Difficulty", 2);
    auto& row = Row<SettingsItemIntRange>("Prefabs/UI/SettingsItemIntRange.object");
    row.InitItem("diff", &profile);
    std::vector<int> announced;
    row.OnManualChangeValue.Add([&](int v) { announced.push_back(v); });
    row.SetValue(3);
    EXPECT_TRUE(announced.empty()) << "a change in code on a row that is not selected";
    row.SelectNextValue();  // selects the row first, as an arrow button's click does
    EXPECT_EQ(announced, std::vector<int>{4});
}

TEST_F(SettingsWidgetsTest, HeldArrowRepeatsAfterASecondThenEveryThirdOfASecondAlsoWhenPaused) {
    IntRangeProfile profile(0, 100, "Steps", 0);
    auto& row = Row<SettingsItemIntRange>("Prefabs/UI/SettingsItemIntRange.object");
    row.InitItem("diff", &profile);
    row.Select();
    // With game time stopped the repeat can only run on unscaled time, as it must in a pause menu.
    Engine::Time::SetTimeScale(0);
    Key("rightArrow", true);
    Frames(1, 0.1);
    EXPECT_EQ(row.Value, 1) << "on the press";
    // The key has now been held for about 0.9 s since the press, just short of the first repeat.
    // Two more frames pass the second, and four more pass the next 0.3 s. The checks stay off the
    // exact moments because steps of 0.1 do not add up exactly.
    Frames(9, 0.1);
    EXPECT_EQ(row.Value, 1);
    Frames(2, 0.1);
    EXPECT_EQ(row.Value, 2) << "after about a second";
    Frames(4, 0.1);
    EXPECT_EQ(row.Value, 3) << "then about every 0.3 s";
    Key("rightArrow", false);
    Frames(10, 0.1);
    EXPECT_EQ(row.Value, 3);
    EXPECT_EQ(profile.Value(), 0);
}

TEST_F(SettingsWidgetsTest, SliderRowsShowTheStoredValueAndStepInsideTheirRange) {
    // Stored equal to the template's slider position: the label and the pending value are set anyway.
    FloatRangeProfile silent(0, 1, "Silent", 0.8f);
    silent.SetValue(0);
    auto& zero = Row<SettingsItemSliderFloat>("Prefabs/UI/Settings/SliderRow.object");
    zero.InitItem("mvol", &silent);
    EXPECT_EQ(Shown(zero.ValueText), "0%");
    EXPECT_FALSE(zero.HasChanged());

    struct Case {
        float stored;
        const char* shown;
    };
    // Exact halves go to the even number: 0.125 is 12.5% and shows 12%, 0.375 is 37.5% and shows
    // 38%. Both fractions are exact in binary, so the tie is real.
    for (const Case c : {Case{0.8f, "80%"}, Case{0.125f, "12%"}, Case{0.375f, "38%"}, Case{1, "100%"}}) {
        FloatRangeProfile profile(0, 1, "Volume", 0.5f);
        profile.SetValue(c.stored);
        auto& row = Row<SettingsItemSliderFloat>("Prefabs/UI/Settings/SliderRow.object");
        row.InitItem("gvol", &profile);
        EXPECT_EQ(Shown(row.ValueText), c.shown) << c.stored;
        EXPECT_FLOAT_EQ(row.Value, c.stored);
        EXPECT_FALSE(row.HasChanged());
    }

    FloatRangeProfile full(0, 1, "Full", 1);
    auto& row = Row<SettingsItemSliderFloat>("Prefabs/UI/Settings/SliderRow.object");
    row.InitItem("gvol", &full);
    // At the top a slider holds at 1 instead of wrapping to 0 as a choice row would. One step back
    // is 0.05 here, giving 0.95.
    row.SelectNextValue();
    EXPECT_FLOAT_EQ(row.Value, 1);
    row.SelectPrevValue();
    EXPECT_FLOAT_EQ(row.Value, 0.95f);
    EXPECT_EQ(Shown(row.ValueText), "95%");
    EXPECT_TRUE(row.HasChanged());
    EXPECT_FLOAT_EQ(full.Value(), 1) << "pending";
    row.CancelChanged();
    EXPECT_FLOAT_EQ(row.Value, 1);
    // Cancelling has to move the slider itself as well as the row's value, or the two would
    // disagree.
    EXPECT_FLOAT_EQ(row.Slider->Value(), 1);
    row.SelectPrevValue();
    row.ApplyChanged();
    EXPECT_FLOAT_EQ(full.Value(), 0.95f);
}

}  // namespace
