// Selection, navigation, submit and cancel through the toolkit's own input, on virtual devices.

#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "tests/engine/ui/UiInputFixture.h"

#include <functional>
#include <map>

using namespace Engine;

namespace {

class EventSystemTest : public Testing::UiInputTest {};

// Selects another control from inside its own select handler.
class Reselector : public Component, public ISelectHandler {
    ENGINE_COMPONENT(Reselector)
public:
    Handle<GameObject> Other;
    template <class F>
    void Fields(F&) {}
    void OnSelect(BaseEventData&) override { EventSystem::Current()->SetSelectedGameObject(Other.Get()); }
};

// Plays the game's own key handling that runs before the event system in a frame: opens a "box" by
// selecting its button when Enter goes down.
class BoxOpener : public Component {
    ENGINE_COMPONENT(BoxOpener)
public:
    Handle<GameObject> BoxButton;
    template <class F>
    void Fields(F&) {}
    void Update() override {
        if (Keyboard::Current()->KeyControl(Key::Enter)->WasPressedThisFrame())
            EventSystem::Current()->SetSelectedGameObject(BoxButton.Get());
    }
};

TEST_F(EventSystemTest, SelectAndDeselectRunOnceAndNeverForTheSameControl) {
    Button& a = AddButton("A", {0, 0});
    Button& b = AddButton("B", {0, 100});
    Record(a);
    Record(b);
    system->SetSelectedGameObject(&a.GetGameObject());
    system->SetSelectedGameObject(&a.GetGameObject());
    a.Select();
    EXPECT_EQ(events, (std::vector<std::string>{"select A"}));
    EXPECT_TRUE(a.IsSelected());
    b.Select();
    EXPECT_EQ(events, (std::vector<std::string>{"select A", "deselect A", "select B"}));
    EXPECT_FALSE(a.IsSelected());
    system->SetSelectedGameObject(nullptr);
    EXPECT_EQ(events.back(), "deselect B");
    EXPECT_EQ(Selected(), nullptr);

    // A selection asked for from inside a select handler is refused, with an error.
    auto& r = Add<Reselector>(a);
    r.Other = Handle<GameObject>(&b.GetGameObject());
    system->SetSelectedGameObject(nullptr);
    LogCapture log;
    a.Select();
    EXPECT_EQ(Selected(), &a.GetGameObject());
    EXPECT_EQ(log.Count(LogLevel::Error, "already selecting"), 1);

    // The selection of a destroyed control reads as none.
    Destroy(a.GetGameObject());
    RunFrames(1);
    EXPECT_EQ(Selected(), nullptr);
}

TEST_F(EventSystemTest, AutomaticNavigationPicksTheGeometricNeighbour) {
    // A 3 x 3 grid, 200 px apart, the middle of the top row missing; a far button to the right that sits
    // lower; a disabled and a navigation-off button in the way.
    std::map<std::string, Button*> b;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 0 && col == 1)
                continue;
            const std::string name = std::string(1, char('a' + row)) + std::to_string(col);
            b[name] = &AddButton(name, {-200.0f + col * 200.0f, 200.0f - row * 200.0f});
        }
    }
    b["far"] = &AddButton("far", {700, -120});
    AddButton("disabled", {100, -200}).SetInteractable(false);
    Button& off = AddButton("off", {0, -100});
    Navigation none;
    none.Mode = NavigationMode::None;
    off.SetNavigation(none);

    struct Case {
        const char* from;
        char dir;
        const char* to;  // empty: nothing
    };
    const Case cases[] = {
        {"b1", 'U', "a0"},  // the gap above: the nearer of the two diagonal neighbours, the first found
        {"b1", 'D', "c1"},  // skips the navigation-off button between them
        {"b1", 'L', "b0"}, {"b1", 'R', "b2"}, {"c1", 'R', "c2"}, {"b2", 'R', "far"}, {"c2", 'R', "far"},
        {"a0", 'U', ""},   {"a0", 'L', ""},   {"c0", 'D', ""},   {"a2", 'L', "a0"},  // across the gap
    };
    for (const Case& c : cases) {
        Selectable* found = nullptr;
        switch (c.dir) {
            case 'U':
                found = b[c.from]->FindSelectableOnUp();
                break;
            case 'D':
                found = b[c.from]->FindSelectableOnDown();
                break;
            case 'L':
                found = b[c.from]->FindSelectableOnLeft();
                break;
            default:
                found = b[c.from]->FindSelectableOnRight();
        }
        const std::string name = found ? found->GetGameObject().Name() : "";
        EXPECT_EQ(name, c.to) << c.from << " " << c.dir;
    }

    // Wrapping goes on from the far side of the same row or column.
    Navigation wrap;
    wrap.WrapAround = true;
    b["b2"]->SetNavigation(wrap);
    b["far"]->SetInteractable(false);
    EXPECT_EQ(b["b2"]->FindSelectableOnRight(), b["b0"]);
    b["c1"]->SetNavigation(wrap);
    EXPECT_EQ(b["c1"]->FindSelectableOnDown(), b["b1"])
        << "wraps within its column, not to the higher controls beside it";
    // Horizontal and vertical modes answer only along their axis.
    Navigation horizontal;
    horizontal.Mode = NavigationMode::Horizontal;
    b["b1"]->SetNavigation(horizontal);
    EXPECT_EQ(b["b1"]->FindSelectableOnRight(), b["b2"]);
    EXPECT_EQ(b["b1"]->FindSelectableOnDown(), nullptr);
    Navigation vertical;
    vertical.Mode = NavigationMode::Vertical;
    b["b1"]->SetNavigation(vertical);
    EXPECT_EQ(b["b1"]->FindSelectableOnRight(), nullptr);
    EXPECT_EQ(b["b1"]->FindSelectableOnDown(), b["c1"]);
}

TEST_F(EventSystemTest, ExplicitAndNoneModesTakeTheLinksAsSet) {
    Button& a = AddButton("A", {0, 0});
    Button& b = AddButton("B", {0, 100});
    Button& far = AddButton("Far", {800, -400});
    Navigation nav;
    nav.Mode = NavigationMode::Explicit;
    nav.SelectOnUp = Handle<Selectable>(&far);
    nav.WrapAround = true;  // means nothing to explicit links
    a.SetNavigation(nav);
    EXPECT_EQ(a.FindSelectableOnUp(), &far) << "the link, not the control above";
    EXPECT_EQ(a.FindSelectableOnDown(), nullptr);
    EXPECT_EQ(a.FindSelectableOnLeft(), nullptr);

    a.Select();
    Tap(Key::UpArrow);
    EXPECT_EQ(Selected(), &far.GetGameObject());
    Navigation none;
    none.Mode = NavigationMode::None;
    far.SetNavigation(none);
    Tap(Key::LeftArrow);
    Tap(Key::UpArrow);
    EXPECT_EQ(Selected(), &far.GetGameObject()) << "a control with navigation off keeps the selection";
    (void)b;
}

TEST_F(EventSystemTest, HeldDirectionsMoveOnceThenRepeatAfterTheDelayInRealTime) {
    // A column of buttons, 50 px apart.
    std::vector<Button*> column;
    for (int i = 0; i < 30; ++i)
        column.push_back(&AddButton("B" + std::to_string(i), {0, 500.0f - i * 50.0f}, {100, 40}));
    auto index = [&]() {
        for (size_t i = 0; i < column.size(); ++i)
            if (Selected() == &column[i]->GetGameObject())
                return int(i);
        return -1;
    };
    struct Case {
        const char* name;
        std::function<void(bool)> hold;
    };
    const Case cases[] = {
        {"down arrow", [&](bool on) { Key(Key::DownArrow, on); }},
        {"d-pad", [&](bool on) { Set(*pad, "dpad/down", on ? 1.0f : 0.0f); }},
        {"left stick", [&](bool on) { Set(*pad, "leftStick", Vector2(0.1f, on ? -0.8f : 0.0f)); }},
    };
    Time::SetTimeScale(0);  // menus during a pause repeat on the real clock
    for (const Case& c : cases) {
        column[0]->Select();
        c.hold(true);
        std::vector<int> moveFrames;
        int last = index();
        for (int frame = 0; frame < 36; ++frame) {
            RunFrames(1, 0.02);
            if (index() != last) {
                moveFrames.push_back(frame);
                last = index();
            }
        }
        c.hold(false);
        RunFrames(1);
        // Frame 0 presses; 0.4 s later the first repeat, then one every 0.1 s.
        EXPECT_EQ(moveFrames, (std::vector<int>{0, 20, 25, 30, 35})) << c.name;
        EXPECT_FALSE(module->NavigateIsPressed());
    }
    Time::SetTimeScale(1);
}

TEST_F(EventSystemTest, APressLetGoWithinOneFrameMovesOnce) {
    // A slow frame takes a quick tap's press and release together, as a real window's events come.
    std::vector<Button*> column;
    for (int i = 0; i < 4; ++i)
        column.push_back(&AddButton("B" + std::to_string(i), {0, 300.0f - i * 100.0f}));
    struct Case {
        const char* name;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"down arrow", [&](bool on) { Key(Key::DownArrow, on); }},
        {"d-pad", [&](bool on) { Set(*pad, "dpad/down", on ? 1.0f : 0.0f); }},
    };
    for (const Case& c : cases) {
        column[0]->Select();
        RunFrames(1);
        for (int tap = 0; tap < 2; ++tap) {
            c.set(true);
            c.set(false);
            RunFrames(1);
        }
        EXPECT_EQ(Selected(), &column[2]->GetGameObject()) << c.name;
        RunFrames(1);
        EXPECT_FALSE(module->NavigateIsPressed()) << c.name;
    }
}

TEST_F(EventSystemTest, APressHeldWhenTheSelectionAppearsNeverActsOnIt) {
    std::vector<Button*> column;
    for (int i = 0; i < 4; ++i)
        column.push_back(&AddButton("B" + std::to_string(i), {0, 300.0f - i * 100.0f}));
    Button& boxYes = AddButton("Yes", {600, 0});
    Button& boxNo = AddButton("No", {600, -100});
    int yes = 0;
    boxYes.OnClick.Add([&] { ++yes; });

    // A window selects its first control while Down is held: the held key waits for its release.
    column[0]->Select();
    Key(Key::DownArrow, true);
    RunFrames(1);
    EXPECT_EQ(Selected(), &column[1]->GetGameObject());
    boxYes.Select();
    RunFrames(40);
    EXPECT_EQ(Selected(), &boxYes.GetGameObject());
    Key(Key::DownArrow, false);
    RunFrames(1);
    Tap(Key::DownArrow);
    EXPECT_EQ(Selected(), &boxNo.GetGameObject()) << "a new press moves";

    // Enter on a button whose click opens the box: the button is clicked once, the box never.
    int clicks = 0;
    column[2]->OnClick.Add([&] {
        ++clicks;
        boxYes.Select();
    });
    column[2]->Select();
    RunFrames(1);
    Key(Key::Enter, true);
    RunFrames(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(yes, 0);
    Key(Key::Enter, false);
    RunFrames(1);

    // The game's own Enter handling opens the box earlier in the same frame: the press still does not
    // answer it.
    GameObject& opener = GameObject::Create("Opener");
    // Before the event system in hierarchy order: roots run in order, so move it to the front.
    opener.GetTransform().SetSiblingIndex(0);
    opener.AddComponent<BoxOpener>().BoxButton = Handle<GameObject>(&boxYes.GetGameObject());
    column[3]->Select();
    RunFrames(1);
    Tap(Key::Enter);
    EXPECT_EQ(Selected(), &boxYes.GetGameObject());
    EXPECT_EQ(yes, 0);
    Tap(Key::Enter);
    EXPECT_EQ(yes, 1) << "the next press answers it";
}

TEST_F(EventSystemTest, SubmitAndCancelReachTheSelectionOncePerPress) {
    Button& a = AddButton("A", {0, 0});
    Record(a);
    int clicks = 0;
    a.OnClick.Add([&] { ++clicks; });
    a.Select();
    RunFrames(1);
    events.clear();
    Key(Key::Enter, true);
    RunFrames(5);
    Key(Key::Enter, false);
    RunFrames(1);
    EXPECT_EQ(clicks, 1) << "held Enter";
    Tap(Key::NumpadEnter);
    Tap(Key::Space);
    Set(*pad, "buttonSouth", 1);
    RunFrames(1);
    Set(*pad, "buttonSouth", 0);
    RunFrames(1);
    EXPECT_EQ(clicks, 4);
    Tap(Key::Escape);
    Set(*pad, "buttonEast", 1);
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"submit A", "submit A", "submit A", "submit A", "cancel A",
                                                "cancel A"}));

    // Not interactable, or with navigation events off, nothing reaches it.
    a.SetInteractable(false);
    a.Select();
    RunFrames(1);
    Tap(Key::Enter);
    EXPECT_EQ(clicks, 4);
    a.SetInteractable(true);
    a.Select();
    system->SendNavigationEvents = false;
    RunFrames(1);
    Tap(Key::Enter);
    EXPECT_EQ(clicks, 4);
}

}  // namespace
