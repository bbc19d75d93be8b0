// The shipped windows on screens of 16:9, 4:3 and 20:9 and in every language: every text fits its box,
// every panel lies on the screen, and the panels above the bottom bar stay clear of it.

#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiPass.h"
#include "game/ui/LocalizationTMPro.h"
#include "tests/game/ui/UiFixture.h"

#include <string>
#include <vector>

namespace {

using namespace Tarvik;
using Engine::GameObject;

class UiLayoutTest : public Testing::UiTest {
protected:
    // The output size and the language are shared by the whole process and the test changes both,
    // so they are put back here, before the base fixture takes down the rest.
    void TearDown() override {
        Engine::Graphics::SetOutputSize(1280, 720);
        LC::Reset();
        UiTest::TearDown();
    }
    static GameObject& Make(const std::string& address) {
        std::string error;
        const auto loaded = Engine::Assets::Load<Engine::ObjectTemplate>(address, &error);
        EXPECT_TRUE(loaded) << error;
        return Engine::Instantiate(loaded->Root());
    }
    // The path is relative to `root`. A missing child gives null, which the test asserts against
    // for the bar and the windows before it uses them.
    static GameObject* Find(GameObject& root, const std::string& path) {
        Engine::Transform* t = root.GetTransform().Find(path);
        return t ? &t->GetGameObject() : nullptr;
    }
    static Engine::Rect ScreenRect(GameObject& object) {
        return object.GetComponent<Engine::RectTransform>()->ScreenRect();
    }
    // Every shown label's text fits its rectangle.
    static void ExpectTextsFit(GameObject& root) {
        for (Engine::TextLabel* label : root.GetComponentsInChildren<Engine::TextLabel>()) {
            if (label->Text().empty())
                continue;
            const Engine::Vector2 size = label->GetRectTransform()->Size();
            const std::string what = label->GetGameObject().Name() + " \"" + label->Text() + "\"";
            // Only a label that doesn't wrap is held to its width. A wrapping one breaks its text
            // at the box's edge, so too long a translation shows up as extra lines, which the
            // height check below catches. Half a unit is allowed for rounding in both.
            if (!label->Wrapping) {
                EXPECT_LE(label->PreferredWidth(), size.x + 0.5f) << what;
            }
            EXPECT_LE(label->PreferredHeight(), size.y + 0.5f) << what;
        }
    }
    // Takes the output size in pixels and lets an edge pass the border by half a pixel. On a 1024
    // wide screen a right edge of 1024.5 still passes and 1025 fails. The origin is checked as
    // well as the far edges, since a panel wider than the screen can stick out on both sides.
    static void ExpectOnScreen(const Engine::Rect& r, int width, int height, const std::string& what) {
        EXPECT_GE(r.x, -0.5f) << what;
        EXPECT_GE(r.y, -0.5f) << what;
        EXPECT_LE(r.x + r.width, static_cast<float>(width) + 0.5f) << what;
        EXPECT_LE(r.y + r.height, static_cast<float>(height) + 0.5f) << what;
    }
};

TEST_F(UiLayoutTest, WindowsFitEveryScreenShapeAndLanguage) {
    std::string error;
    // The languages have to be loaded first: the loop below takes its count and names from
    // `LC::LanguagesKeys()`, and an empty list would let the test pass without measuring anything.
    ASSERT_TRUE(LC::Init(&error)) << error;
    GameObject& race = Make("Prefabs/UI/RaceWindows.object");
    GameObject& main = Make("Prefabs/UI/Windows/MainMenuWindow.object");
    GameObject& difficulty = Make("Prefabs/UI/Windows/DifficultyWindow.object");
    GameObject* bar = Find(race, "GeneralButtons");
    ASSERT_NE(bar, nullptr);
    // The bar with all three buttons, with long captions.
    GeneralButtons::Init(
        "tomainmenu", [] {}, "restart", [] {}, "setdef", [] {});
    std::vector<GameObject*> windows = {Find(race, "PauseWindow"), Find(race, "ResultsRaceWindow"),
                                        Find(race, "ResultsDriftWindow"), &main, &difficulty};
    // The windows are shown together, so one layout pass serves the measurements of them all.
    for (GameObject* w : windows) {
        ASSERT_NE(w, nullptr);
        w->SetActive(true);
    }
    // The longest values the results show.
    for (const char* path :
         {"Content/Panel/Position/Value", "Content/Panel/Time/Value", "Content/Panel/Money/Value"}) {
        // Index 1 is the race results window, so the order of the list above matters here. The
        // path picks the value: Money, then Time, and the position for what is left.
        Find(*windows[1], path)
            ->GetComponent<Engine::TextLabel>()
            ->SetText(std::string(path).find("Money") != std::string::npos  ? "$10000"
                      : std::string(path).find("Time") != std::string::npos ? "99:59:99"
                                                                            : "8<size=50%>/8");
    }

    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{1920, 1080}, Screen{1024, 768}, Screen{2400, 1080}}) {
        Engine::Graphics::SetOutputSize(screen.width, screen.height);
        for (int language = 0; language < static_cast<int>(LC::LanguagesKeys().size()); ++language) {
            SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " "
                                            << LC::LanguagesKeys()[static_cast<std::size_t>(language)]);
            LC::SetLanguage(language);
            Frames(2);  // labels start and follow the language; layouts run
            // Laid out once more after the frames, so that the rectangles read below belong to
            // this screen and this language.
            Engine::UiPass::LayoutAll();
            // Measured anew in each pass, because the new screen size can move the strip.
            const Engine::Rect strip = ScreenRect(*Find(*bar, "Strip"));
            ExpectTextsFit(*bar);
            for (GameObject* w : windows) {
                SCOPED_TRACE(w->Name());
                ExpectTextsFit(*w);
                const Engine::Rect panel = ScreenRect(*Find(*w, "Content/Panel"));
                ExpectOnScreen(panel, screen.width, screen.height, w->Name());
                // The main menu is exempt from the bar check. For the others the panel's lower
                // edge is compared with the strip's upper one: with a strip from 0 to 80, a panel
                // may start at 79.5 but not at 79.
                if (w != &main) {
                    EXPECT_GE(panel.y, strip.y + strip.height - 0.5f) << "over the bar";
                }
            }
        }
    }
}

}  // namespace
