// Menu controls and window-bound objects: a button selected as it appears makes no select sound, and an
// object shown with some windows grows in with them and shrinks away with the others.

#include "engine/scene/Time.h"
#include "game/ui/controls/CustomButton.h"
#include "game/ui/windows/ShowHideObjectsWithWindows.h"
#include "tests/game/ui/UiFixture.h"

#include <string>
#include <vector>

namespace {

using namespace Tarvik;
using Engine::GameObject;

class MenuControlsTest : public Testing::UiTest {};

TEST_F(MenuControlsTest, AButtonSelectedAsItAppearsMakesNoSelectSoundLaterItDoes) {
    std::vector<std::string> played;
    const auto previous = FMODExtentions::SetPlayer([&](const EventReference& e, float, Engine::Vector3) {
        played.push_back(e);
        return true;
    });
    GameObject& object = GameObject::Create("Button");
    object.SetActive(false);
    CustomButton& button = object.AddComponent<CustomButton>();
    button.EnableSounds = true;
    button.OnSelectEventRef = "event:/UI/Select";
    object.SetActive(true);
    button.Select();  // a window reselecting its control as it opens
    EXPECT_TRUE(played.empty());
    Engine::EventSystem::Current()->SetSelectedGameObject(nullptr);
    Frames(12);  // 0.24 s
    button.Select();
    FMODExtentions::SetPlayer(previous);
    EXPECT_EQ(played, (std::vector<std::string>{"event:/UI/Select"}));
}

TEST_F(MenuControlsTest, AnObjectShownWithSomeWindowsFollowsTheTopWindow) {
    GameObject& a = GameObject::Create("Hub");
    a.SetActive(false);
    Window& hub = a.AddComponent<Window>();
    GameObject& b = GameObject::Create("Groups");
    b.SetActive(false);
    Window& groups = b.AddComponent<Window>();
    GameObject& panel = GameObject::Create("Rating");
    auto& follower = panel.AddComponent<ShowHideObjectsWithWindows>();
    follower.ShowInWindows = {&hub};
    Frames(1);
    EXPECT_FALSE(panel.ActiveSelf());  // none of its windows is shown: hidden at once

    WindowsController::OpenWindow(&hub);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 0.5f);
    Frames(20);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 1.0f);

    Engine::Time::SetTimeScale(0);  // real time
    WindowsController::OpenWindow(&groups);
    Frames(5);
    EXPECT_TRUE(panel.ActiveSelf());  // shrinking
    Frames(5);
    EXPECT_FALSE(panel.ActiveSelf());
    WindowsController::Back(true);
    EXPECT_TRUE(panel.ActiveSelf());
}

}  // namespace
