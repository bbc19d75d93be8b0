// The bottom bar: a button losing its action fades out and hides in real time, one set up again during the
// fade comes back whole, and a price the player cannot pay turns apply red.

#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/progress/InstanceSDK.h"
#include "tests/game/ui/UiFixture.h"

namespace {

using namespace Tarvik;
using Engine::GameObject;

class GeneralButtonsTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::string error;
        const auto loaded =
            Engine::Assets::Load<Engine::ObjectTemplate>("Prefabs/UI/GeneralButtons.object", &error);
        ASSERT_TRUE(loaded) << error;
        shipped = Engine::Instantiate(loaded->Root()).GetComponent<GeneralButtons>();
        ASSERT_EQ(GeneralButtons::Instance.Get(), shipped);
        Frames(1);
    }
    void TearDown() override {
        InstanceSDK::Money = 0;
        UiTest::TearDown();
    }
    GameObject& Apply() const { return shipped->ApplyButton->GetGameObject(); }

    GeneralButtons* shipped = nullptr;
};

TEST_F(GeneralButtonsTest, AButtonWithoutActionFadesOutInRealTimeAndComesBackWholeWhenSetUpAgain) {
    GeneralButtons::Init(
        "select", [] {}, "back", [] {}, {}, {});
    EXPECT_TRUE(Apply().ActiveSelf());
    EXPECT_FALSE(shipped->AdditionalButton->GetGameObject().ActiveSelf());

    Engine::Time::SetTimeScale(0);  // the bar also fades in a paused race
    GeneralButtons::Clear();
    Frames(5);  // 0.1 s: fading
    EXPECT_TRUE(Apply().ActiveSelf());
    EXPECT_LT(Apply().GetTransform().LocalScale().x, 1.0f);
    GeneralButtons::Init("select", [] {}, {}, {}, {}, {});  // cut short: shown again, whole
    Frames(10);
    EXPECT_TRUE(Apply().ActiveSelf());
    EXPECT_FLOAT_EQ(Apply().GetTransform().LocalScale().x, 1.0f);
    EXPECT_FALSE(shipped->CancelButton->GetGameObject().ActiveSelf());  // faded out meanwhile

    GeneralButtons::Clear();
    Frames(12);  // 0.24 s
    EXPECT_FALSE(Apply().ActiveSelf());
    GeneralButtons::Init("select", [] {}, {}, {}, {}, {});
    Frames(1);
    EXPECT_TRUE(Apply().ActiveSelf());
    EXPECT_FLOAT_EQ(Apply().GetTransform().LocalScale().x, 1.0f);
}

TEST_F(GeneralButtonsTest, APriceAboveTheMoneyTurnsApplyRed) {
    for (const int money : {1000, 2000}) {
        SCOPED_TRACE(money);
        InstanceSDK::Money = money;
        GeneralButtons::InitWithPrice(
            "buy", [] {}, "back", [] {}, {}, {}, 1500);
        EXPECT_EQ(shipped->ApplyLocaliztion->Text()->Text(), LC::T("buy") + " $1500");
        EXPECT_EQ(shipped->ApplyBackgroundImage->Color(),
                  money < 1500 ? shipped->RedColor : shipped->GreenColor);
    }
}

}  // namespace
