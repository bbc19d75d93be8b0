// Mouse and touch: hover on movement only, press, click, drag and the hit test's choice of target.

#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiPass.h"
#include "tests/engine/ui/UiInputFixture.h"

using namespace Engine;

namespace {

class PointerTest : public Testing::UiInputTest {};

// Screen pixels of a point given from the output's centre.
Vector2 At(float x, float y) {
    return {960 + x, 540 + y};
}

TEST_F(PointerTest, PointerEnterAndExitFollowPointerMovementOnly) {
    MoveMouse(At(0, 0));
    Button& a = AddButton("A", {0, 0}, {200, 100});
    Button& b = AddButton("B", {300, 0}, {200, 100});
    RectTransform& label = AddBox("Label", a, {0, 0}, {50, 20});
    Add<Image>(label);
    Record(a);
    Record(b);
    Record(label);

    // Controls that appear under a resting pointer are not entered.
    RunFrames(3);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(system->IsPointerOverUI());
    MoveMouse(At(60, 30));
    EXPECT_EQ(events, (std::vector<std::string>{"enter A"}));
    EXPECT_TRUE(a.IsHighlighted());
    // Onto a child: the parent stays entered.
    MoveMouse(At(0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"enter A", "enter Label"}));
    events.clear();

    // The controls move under the resting pointer (a list scrolls): nothing changes until it moves.
    a.GetRectTransform()->SetAnchoredPosition({-600, 0});
    b.GetRectTransform()->SetAnchoredPosition({0, 0});
    RunFrames(3);
    EXPECT_TRUE(events.empty());
    MoveMouse(At(1, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"exit Label", "exit A", "enter B"}));
    events.clear();
    MoveMouse(At(0, 400));
    EXPECT_EQ(events, (std::vector<std::string>{"exit B"}));
    EXPECT_FALSE(system->IsPointerOverUI());
}

TEST_F(PointerTest, HitsGoToTheTopMostGraphicThroughGroupsThatLetThemPassAndNotOutsideMasks) {
    Button& under = AddButton("Under", {0, 0}, {300, 300});
    Button& over = AddButton("Over", {0, 0}, {100, 100});
    RectTransform& list = AddBox("List", *canvas, {400, 0}, {200, 100});
    Add<RectMask>(list);
    Button& row = AddButton("Row", {0, 80}, {200, 100}, &list);  // half above the list, clipped
    int underClicks = 0, overClicks = 0, rowClicks = 0;
    under.OnClick.Add([&] { ++underClicks; });
    over.OnClick.Add([&] { ++overClicks; });
    row.OnClick.Add([&] { ++rowClicks; });
    auto click = [&](Vector2 p) {
        MoveMouse(p);
        MouseButton(true);
        MouseButton(false);
    };

    const auto hits = system->RaycastAll(At(0, 0));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].GetGameObject(), &over.GetGameObject()) << "the later sibling draws on top";
    click(At(0, 0));
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);

    // A group that lets hits through hands the click to what lies below.
    Add<CanvasGroup>(over).BlocksRaycasts = false;
    click(At(10, 0));
    EXPECT_EQ(underClicks, 1);
    EXPECT_EQ(overClicks, 1);

    // A canvas sorted higher wins over the earlier one, whatever the hierarchy.
    Canvas& front = AddCanvas("Front");
    front.SortingOrder = 5;
    Button& top = AddButton("Top", {0, 0}, {50, 50}, &front);
    canvas->GetGameObject().GetTransform().SetAsLastSibling();
    EXPECT_EQ(system->RaycastAll(At(0, 0)).front().GetGameObject(), &top.GetGameObject());

    // Inside the mask the row is hit; above the mask, where it is clipped, nothing is.
    click(At(400, 40));
    EXPECT_EQ(rowClicks, 1);
    click(At(400, 110));
    EXPECT_EQ(rowClicks, 1);
    EXPECT_FALSE(system->IsPointerOverUI());
}

TEST_F(PointerTest, AClickNeedsPressAndReleaseOnTheSameControlAndNoDrag) {
    Button& a = AddButton("A", {0, 0}, {200, 100});
    Button& b = AddButton("B", {300, 0}, {200, 100});
    Record(a);
    Record(b);
    int clicks = 0;
    a.OnClick.Add([&] { ++clicks; });

    MoveMouse(At(0, 0));
    MouseButton(true);
    EXPECT_EQ(Selected(), &a.GetGameObject()) << "a press selects";
    EXPECT_EQ(a.CurrentSelectionState(), SelectionState::Pressed) << "not the selected state while pressed";
    EXPECT_FALSE(a.IsSelected());
    EXPECT_TRUE(system->IsPointerDown());
    MoveMouse(At(300, 0));
    MouseButton(false);
    EXPECT_EQ(clicks, 0) << "released over another control";
    EXPECT_EQ(events,
              (std::vector<std::string>{"enter A", "select A", "down A", "exit A", "enter B", "up A"}));
    EXPECT_TRUE(a.IsSelected());

    events.clear();
    MoveMouse(At(0, 0));
    MouseButton(true);
    MouseButton(false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"exit B", "enter A", "down A", "up A", "click A"}));

    // A press on empty space clears the selection; a right button press clicks nothing.
    MoveMouse(At(-700, 400));
    MouseButton(true);
    MouseButton(false);
    EXPECT_EQ(Selected(), nullptr);
    MoveMouse(At(0, 0));
    Set(*mouse, "rightButton", 1);
    RunFrames(1);
    Set(*mouse, "rightButton", 0);
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, TouchesPressHoverAndClickWhileTheyTouch) {
    auto* screen = InputSystem::AddDevice<Touchscreen>(Touchscreen::LayoutName);
    Button& a = AddButton("A", {0, 0}, {200, 100});
    Button& b = AddButton("B", {300, 0}, {200, 100});
    Record(a);
    Record(b);
    int clicks = 0;
    a.OnClick.Add([&] { ++clicks; });

    screen->QueueTouch(7, TouchPhase::Began, At(0, 0));
    RunFrames(1);
    EXPECT_TRUE(system->IsPointerOverUI(7));
    screen->QueueTouch(7, TouchPhase::Ended, At(0, 0));
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"enter A", "select A", "down A", "up A", "click A", "exit A"}));
    EXPECT_FALSE(system->IsPointerOverUI(7));

    // A finger sliding from one control onto another enters it while down (a row of toggles).
    events.clear();
    screen->QueueTouch(8, TouchPhase::Began, At(0, 0));
    RunFrames(1);
    screen->QueueTouch(8, TouchPhase::Moved, At(300, 0), {300, 0});
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"enter A", "down A", "exit A", "enter B"}));
    screen->QueueTouch(8, TouchPhase::Ended, At(300, 0));
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(system->IsPointerDown());
}

TEST_F(PointerTest, WithoutALayoutEachFrameAHitTestLaysTheUiOutFirst) {
    UiPass::SetLayoutEachFrame(false);
    struct Restore {
        ~Restore() { UiPass::SetLayoutEachFrame(true); }
    } restore;
    // A row of two 200 px buttons in a 400 px panel: A left of the centre, B right of it, once laid out.
    RectTransform& row = AddBox("Row", *canvas, {0, 0}, {400, 100});
    auto& group = Add<HorizontalLayoutGroup>(row);
    group.ChildForceExpandWidth = false;
    Button& a = AddButton("A", {0, 0}, {200, 100}, &row);
    Button& b = AddButton("B", {0, 0}, {200, 100}, &row);
    int aClicks = 0, bClicks = 0;
    a.OnClick.Add([&] { ++aClicks; });
    b.OnClick.Add([&] { ++bClicks; });

    MoveMouse(At(-150, 0));
    MouseButton(true);
    MouseButton(false);
    EXPECT_EQ(aClicks, 1);
    // A leaves the row: B moves into its place, laid out by the next hit test.
    a.GetGameObject().SetActive(false);
    RunFrames(1);
    MouseButton(true);
    MouseButton(false);
    EXPECT_EQ(bClicks, 1);
    EXPECT_EQ(aClicks, 1);
}

TEST_F(PointerTest, APointerOnAnotherDisplayMissesTheFirstDisplaysControls) {
    // The game's window shows this canvas; the mouse and a finger in a second display's window report the
    // same pixels, which are a spot on that display, not on this canvas.
    auto* screen = InputSystem::AddDevice<Touchscreen>(Touchscreen::LayoutName);
    Button& a = AddButton("A", {0, 0}, {200, 100});
    int clicks = 0;
    a.OnClick.Add([&] { ++clicks; });
    const auto click = [&] {
        MoveMouse(At(0, 0));
        MouseButton(true);
        MouseButton(false);
    };
    EXPECT_FALSE(system->RaycastAll(At(0, 0), 0).empty());
    EXPECT_TRUE(system->RaycastAll(At(0, 0), 1).empty());

    mouse->SetDisplayIndex(1);
    screen->SetDisplayIndex(1);
    click();
    screen->QueueTouch(3, TouchPhase::Began, At(0, 0));
    RunFrames(1);
    EXPECT_FALSE(system->IsPointerOverUI(3));
    screen->QueueTouch(3, TouchPhase::Ended, At(0, 0));
    RunFrames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(system->IsPointerOverUI());

    mouse->SetDisplayIndex(0);
    MoveMouse(At(1, 0));
    click();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
