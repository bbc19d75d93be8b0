// The garage's windows on screens of 16:9, 4:3 and 20:9 and in every language: every label fits its box,
// the panels lie on the screen clear of the bottom bar, and the rating panel never covers the hub, the tile
// strips or the side panels it is shown with.

#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiPass.h"
#include "game/garage/GarageTypes.h"
#include "tests/game/ui/UiFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Tarvik;
using Engine::GameObject;

class GarageLayoutTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::Graphics::RegisterTypes();  // the tiles' pictures
        RegisterGarageTypes();
    }
    void TearDown() override {
        // The output size is global and the test leaves it at the last screen tried, 2400x1080.
        Engine::Graphics::SetOutputSize(1280, 720);
        LC::Reset();
        UiTest::TearDown();
    }
    // Throws rather than asserts, because GoogleTest's fatal assertions only work in functions
    // returning void. The message carries the address and the loader's error, and GoogleTest
    // reports the exception as a failure of the test.
    static GameObject& Make(const std::string& address) {
        std::string error;
        const auto loaded = Engine::Assets::Load<Engine::ObjectTemplate>(address, &error);
        if (!loaded)
            throw std::runtime_error(address + ": " + error);
        return Engine::Instantiate(loaded->Root());
    }
    // Null if the path is missing or its object has no RectTransform. The loop over window parts
    // relies on that to skip; the other callers use the result unchecked, so their paths must
    // exist in the prefabs.
    static Engine::RectTransform* Find(GameObject& root, const std::string& path) {
        Engine::Transform* t = root.GetTransform().Find(path);
        return t ? t->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr;
    }
    // Rectangles that touch, or intrude by up to half a pixel, don't count as overlapping. If one
    // spans x from 0 to 100, another starting at 99.6 is clear of it, while one starting at 99.4
    // overlaps if their heights meet too.
    static bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
        return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f &&
               b.y < a.y + a.height - 0.5f;
    }
};

TEST_F(GarageLayoutTest, WindowsFitEveryScreenShapeAndLanguage) {
    std::string error;
    ASSERT_TRUE(LC::Init(&error)) << error;
    GeneralButtons::Init(
        "select", [] {}, "back", [] {}, "", nullptr);
    GameObject& barObject = Make("Prefabs/UI/GeneralButtons.object");
    GameObject& stats = Make("Prefabs/UI/Garage/CarStatsUI.object");
    const std::vector<std::string> names = {"GarageMainWindow",   "SelectCarWindow",  "SelectBodyWindow",
                                            "SelectWheelsWindow", "UpgradeCarWindow", "UpgradePartWindow",
                                            "SettingsCarWindow"};
    std::vector<GameObject*> windows;
    for (const std::string& name : names) {
        windows.push_back(&Make("Prefabs/UI/Garage/" + name + ".object"));
        // All the windows are active together so that one layout pass serves them all. They may
        // lie over each other; each is compared only with the screen, the bar and the rating
        // panel.
        windows.back()->SetActive(true);
    }
    stats.SetActive(true);
    // The longest values the rating panel shows.
    for (const char* path : {"Content/Panel/Speed/Value", "Content/Panel/Mass", "Content/Panel/Aero"})
        Find(stats, path)->GetGameObject().GetComponent<Engine::TextLabel>()->SetText("10000.0");
    Find(stats, "Content/Panel/Name")->GetGameObject().GetComponent<Engine::TextLabel>()->SetText("Tamberok");
    Find(stats, "Content/Panel/Types")
        ->GetGameObject()
        .GetComponent<Engine::TextLabel>()
        ->SetText("SUV, Rally, Drift, Race");

    struct Screen {
        int width, height;
    };
    // Width over height is about 1.78, 1.33 and 2.22: the usual shape, a narrow one where width
    // runs short and a wide one.
    for (const Screen screen : {Screen{1920, 1080}, Screen{1024, 768}, Screen{2400, 1080}}) {
        Engine::Graphics::SetOutputSize(screen.width, screen.height);
        for (int language = 0; language < static_cast<int>(LC::LanguagesKeys().size()); ++language) {
            SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " "
                                            << LC::LanguagesKeys()[static_cast<std::size_t>(language)]);
            LC::SetLanguage(language);
            // The order matters: size and language first, then frames for the labels to take their
            // new texts, then the layout. Rectangles read before LayoutAll could still belong to
            // the previous screen or language.
            Frames(2);
            Engine::UiPass::LayoutAll();
            const Engine::Rect bar = Find(barObject, "Strip")->ScreenRect();
            const Engine::Rect panel = Find(stats, "Content/Panel")->ScreenRect();
            for (GameObject* w : windows) {
                SCOPED_TRACE(w->Name());
                for (Engine::TextLabel* label : w->GetComponentsInChildren<Engine::TextLabel>()) {
                    if (label->Text().empty())
                        continue;
                    const Engine::Vector2 size = label->GetRectTransform()->Size();
                    const std::string what = label->GetGameObject().Name() + " \"" + label->Text() + "\"";
                    // A wrapping label breaks its lines to the width, so only its height can
                    // overflow. Others must fit both ways: in a box 200 wide, 200.4 passes and 201
                    // fails.
                    if (!label->Wrapping) {
                        EXPECT_LE(label->PreferredWidth(), size.x + 0.5f) << what;
                    }
                    EXPECT_LE(label->PreferredHeight(), size.y + 0.5f) << what;
                }
                for (const char* part :
                     {"Content/Panel", "Content/Strip", "Content/Description", "Content/Slider"}) {
                    Engine::RectTransform* rect = Find(*w, part);
                    // Windows need not have all four parts. A part renamed in a prefab is skipped
                    // here as well, so the list has to follow the prefabs or its checks silently
                    // stop.
                    if (!rect)
                        continue;
                    const Engine::Rect r = rect->ScreenRect();
                    EXPECT_GE(r.x, -0.5f) << part;
                    EXPECT_LE(r.x + r.width, screen.width + 0.5f) << part;
                    EXPECT_LE(r.y + r.height, screen.height + 0.5f) << part;
                    // y grows upwards, so a part's lower edge has to reach the bar's top. With a
                    // bar from 0 to 120, a part starting at 119.6 passes and one at 119 fails.
                    EXPECT_GE(r.y, bar.y + bar.height - 0.5f) << part << " over the bar";
                    EXPECT_FALSE(Overlap(r, panel)) << part << " under the rating panel";
                }
            }
        }
    }
}

}  // namespace
