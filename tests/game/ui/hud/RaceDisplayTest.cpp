/*
 * Builds the race display's parts by hand from bare objects and labels, then feeds them values and
 * reads back the texts, colours, offsets and visible objects. Rules that need no scene, such as
 * the gap text or the gear letter, are called as static functions. The standings rows need more: a
 * regime with eight cars whose distances, times and finish are set directly, so each expected gap
 * can be worked out by hand. Where a part keeps state between calls, as the digits, the shake and
 * the delayed text do, the order of the calls within a test is part of what is checked.
 */
#include "game/ui/hud/CarStateUI.h"
#include "game/ui/hud/DriftStatisticsUI.h"
#include "game/ui/hud/GamePanelUI.h"
#include "game/ui/hud/RaceStatisticsUI.h"
#include "game/ui/hud/TMP_Anim.h"

#include "engine/scene/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTypes.h"
#include "game/race/positioning/CarPositioning.h"
#include "game/race/regime/BaseRaceRegimeEntity.h"
#include "game/ui/UiTypes.h"
#include "tests/game/race/regime/RaceRegimeFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace Tarvik;
using Engine::GameObject;
using Engine::TextLabel;

// Makes a label with its own rectangle, below `parent` or at the scene root when none is given.
TextLabel& Label(const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = GameObject::Create(name);
    if (parent)
        o.GetTransform().SetParent(&parent->GetTransform());
    o.AddComponent<Engine::RectTransform>();
    return o.AddComponent<TextLabel>();
}

class RaceDisplayTest : public Testing::RaceRegimeTest {
protected:
    void SetUp() override {
        RaceRegimeTest::SetUp();
        Engine::RegisterUiTypes();  // copies of rows are made by type name
        RegisterUiTypes();
    }
};

// The race clock is three prebuilt texts, held at 99:59.99 from 100 minutes on.
TEST_F(RaceDisplayTest, ClockShowsMinutesSecondsAndHundredthsWithinItsRange) {
    auto& clock = GameObject::Create("Clock").AddComponent<TimeFreeGC_UI>();
    clock.MinText = &Label("Min");
    clock.SecText = &Label("Sec");
    clock.MSecText = &Label("MSec");
    // Hundredths are cut off, not rounded: 83.456 s is 1 min, 23 s and 45 hundredths. Rounding
    // 59.999 s would show a full minute. A time below zero shows as zero.
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {{83.456f, "01:23.45"}, {0, "00:00.00"},    {59.999f, "00:59.99"},
                 {6000, "99:59.99"},    {1e7f, "99:59.99"}, {-3, "00:00.00"}};
    for (const auto& c : cases) {
        clock.SetTime(c.seconds);
        EXPECT_EQ(clock.MinText->Text() + ":" + clock.SecText->Text() + "." + clock.MSecText->Text(), c.shown)
            << c.seconds;
    }
}

TEST_F(RaceDisplayTest, StandingsShowTheLeaderAndTheCarsAroundThePlayer) {
    // `player` is an index from 0 while `places` count from 1, so index 5 is the 6th car.
    struct Case {
        int count, player;
        std::vector<int> places;  // of rows 1..3
    };
    // The three rows hold the player with one car on either side: index 5 of 8 gives places 5, 6,
    // 7. At the end they slide back to 6, 7, 8. At the front they stop at 2, 3, 4, because place 1
    // has a row of its own.
    for (const Case& c : {Case{8, 5, {5, 6, 7}}, Case{8, 7, {6, 7, 8}}, Case{8, 1, {2, 3, 4}},
                          Case{8, 0, {2, 3, 4}}, Case{5, 3, {3, 4, 5}}}) {
        const int a = RaceRatingOfPlayerUI::FirstFollowingEntry(c.count, c.player);
        EXPECT_EQ((std::vector<int>{a + 1, a + 2, a + 3}), c.places)
            << c.count << " cars, index " << c.player;
    }
    EXPECT_EQ(RaceRatingOfPlayerUI::GapText(1.234f), "+1.23");
    EXPECT_EQ(RaceRatingOfPlayerUI::GapText(-1.234f), "-1.23");
    // A gap that rounds to zero carries no sign, so -0.001 shows as "0.00" and not as "-0.00".
    EXPECT_EQ(RaceRatingOfPlayerUI::GapText(0), "0.00");
    EXPECT_EQ(RaceRatingOfPlayerUI::GapText(-0.001f), "0.00");
    EXPECT_EQ(RaceRatingOfPlayerUI::GapText(0.004f), "0.00");
    EXPECT_EQ(PositionStatisticsUI::PlaceText(2, 6), "2<size=50%>/6");
}

// Eight cars, the player 6th: the rows show places 1, 5, 6, 7 with gaps in leader seconds, the player's
// own row dashes and a finished car its finish text.
TEST_F(RaceDisplayTest, StandingsRowsFollowTheRegimeWithGapsToThePlayer) {
    Straight(2000);
    auto& regime = BaseRaceRegimeEntity::AddRegime(game->GetGameObject(), RaceTag::race);
    game->RegimeEntity = &regime;
    for (int i = 0; i < 8; ++i)
        AddCar("Car" + std::to_string(i), {0, 0, static_cast<float>(100 - i * 10)});
    regime.InitStatistics();
    // The distances fall with the index, so the list is already in order of place and R1 leads.
    const float distances[8] = {1000, 900, 800, 700, 600, 500, 400, 300};
    for (int i = 0; i < 8; ++i) {
        regime.StatisticsList[static_cast<std::size_t>(i)]->Name = "R" + std::to_string(i + 1);
        regime.StatisticsList[static_cast<std::size_t>(i)]->CarPosition->ProgressDistance = distances[i];
    }
    // The leader's 1000 m in 100 s turn metres into seconds. R1 is 500 m ahead of the player's 500
    // m, which gives -50.00, and R7 is 100 m behind, which gives +10.00.
    regime.StatisticsList[0]->CurrentTime = 100;  // 10 m per second
    // R5 would otherwise show -10.00; the finish text takes the place of the gap.
    regime.StatisticsList[4]->CarPosition->IsFinished = true;
    game->RaceTime = 100;

    GameObject& panel = GameObject::Create("Panel");
    panel.AddComponent<Engine::RectTransform>();
    GameObject& rowObject = GameObject::Create("Row");
    rowObject.GetTransform().SetParent(&panel.GetTransform());
    rowObject.AddComponent<Engine::RectTransform>();
    auto& row = rowObject.AddComponent<PlayerUI>();
    row.PlaseAndNameText = &Label("Name", &rowObject);
    row.ScoreText = &Label("Score", &rowObject);
    auto& table = panel.AddComponent<RaceRatingOfPlayerUI>();
    // This row serves as the pattern for the rows shown. `Initialize` hides it and fills `Players`
    // with four others, the leader's and the three around the player.
    table.PlayerRef = &row;
    CarController* player = regime.StatisticsList[5]->Car.Get();
    ASSERT_TRUE(table.Initialize(player));
    ASSERT_EQ(table.Players.size(), 4u);
    EXPECT_FALSE(rowObject.ActiveSelf());

    std::vector<std::string> names, scores;
    std::vector<float> ys;
    for (const auto& r : table.Players) {
        names.push_back(r->PlaseAndNameText->Text());
        scores.push_back(r->ScoreText->Text());
        ys.push_back(r->GetGameObject().GetComponent<Engine::RectTransform>()->AnchoredPosition().y);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"1. R1", "5. R5", "6. R6", "7. R7"}));
    EXPECT_EQ(scores, (std::vector<std::string>{"-50.00", "finish", "----", "+10.00"}));
    // The first step down is 40 and the later ones 30, which sets the leader's row apart from the
    // rest.
    EXPECT_EQ(ys, (std::vector<float>{0, -40, -70, -100}));
}

// Only the places whose digit changed are rewritten; places beyond the score keep what they show.
TEST_F(RaceDisplayTest, DriftDigitsRewriteOnlyChangedPlaces) {
    auto& panel = GameObject::Create("Drift").AddComponent<DriftStatisticsUI>();
    // Index 0 is the lowest digit, so `shown` walks the list backwards to read it as a number,
    // with "_" for a place that is still empty.
    for (int i = 0; i < 8; ++i) {
        DriftStatisticsUI::CharacterInfo place;
        place.Text = &Label("Digit" + std::to_string(i));
        panel.Characters.push_back(place);
    }
    auto shown = [&] {
        std::string s;
        for (auto it = panel.Characters.rbegin(); it != panel.Characters.rend(); ++it)
            s += it->Text->Text().empty() ? std::string("_") : it->Text->Text();
        return s;
    };
    // The result is the number of places rewritten. From 1235 to 1299 the tens and the units
    // change, which gives 2; from 1299 to 1300 it is three, as the leading 1 stays.
    EXPECT_EQ(panel.ShowScore("1234"), 4);
    EXPECT_EQ(shown(), "____1234");
    EXPECT_EQ(panel.ShowScore("1235"), 1);
    EXPECT_EQ(panel.ShowScore("1299"), 2);
    // The "x" survives because the new digit is compared with the one last set, not with the
    // label's text.
    panel.Characters[3].Text->SetText("x");  // the place showing 1: untouched by the next score
    EXPECT_EQ(panel.ShowScore("1300"), 3);
    EXPECT_EQ(shown(), "____x300");
    // 45 has just two digits, so the 3 of 1300 stays in the hundreds place.
    EXPECT_EQ(panel.ShowScore("45"), 2);
    EXPECT_EQ(shown(), "____x345");
    EXPECT_EQ(panel.ShowScore("123456789"), 8);  // only the lowest eight digits fit
    EXPECT_EQ(shown(), "23456789");
}

TEST_F(RaceDisplayTest, DashboardBandsGearsAndDamageColours) {
    using R = CarStateUI::RpmState;
    // With a limit of 7000 the bands change just above 5500 and just above 6700. The border value
    // itself belongs to the lower band.
    const struct {
        float rpm;
        R band;
    } bands[] = {{6700, R::Medium}, {6701, R::High}, {5500, R::Low}, {5501, R::Medium}, {0, R::Low}};
    for (const auto& b : bands)
        EXPECT_EQ(CarStateUI::RpmStateFor(b.rpm, 7000), b.band) << b.rpm;
    EXPECT_EQ(CarStateUI::GearText(-1), "R");
    EXPECT_EQ(CarStateUI::GearText(0), "N");
    EXPECT_EQ(CarStateUI::GearText(4), "4");

    auto& dash = GameObject::Create("Dash").AddComponent<CarStateUI>();
    dash.FullHPPartColor = {1, 1, 1, 1};
    dash.HightHPPartColor = {1, 1, 0, 1};
    dash.LowHPPartColor = {1, 0, 0, 1};
    dash.DeadPartColor = {0, 0, 0, 1};
    EXPECT_EQ(dash.PartColor(1), dash.FullHPPartColor);
    EXPECT_EQ(dash.PartColor(0), dash.DeadPartColor);
    // Half health lies midway between the yellow of `HightHPPartColor` and the red of
    // `LowHPPartColor`, so green is 0.5. The full and dead colours appear unmixed at 1 and 0.
    EXPECT_EQ(dash.PartColor(0.5f), (Engine::Color{1, 0.5f, 0, 1}));
}

TEST_F(RaceDisplayTest, ShakeFollowsVelocityChangesAndStaysWithinItsLength) {
    auto& panel = GameObject::Create("Panel").AddComponent<GamePanelUI>();
    // The first call gives the shake a velocity to compare with. The next one changes x by 1 and
    // gets an offset of 8.
    Engine::Vector3 offset = panel.Shake({0, 0, 0});
    EXPECT_EQ(offset, Engine::Vector3::Zero());
    offset = panel.Shake({1, 0, 0});
    EXPECT_FLOAT_EQ(offset.x, 8);
    // At a steady velocity there is no new push, and the offset dies away over repeated calls.
    for (int i = 0; i < 400; ++i)
        offset = panel.Shake({1, 0, 0});
    EXPECT_NEAR(offset.Magnitude(), 0, 1e-3f);
    offset = panel.Shake({1, 2, 0});  // y and z point the other way
    EXPECT_NEAR(offset.y, -16, 1e-3f);
    // A change of 40 along z would give far more than the limit. The whole offset is shortened to
    // a length of 50, and z stays negative.
    offset = panel.Shake({1, 2, 40});
    EXPECT_NEAR(offset.Magnitude(), 50, 1e-3f);
    EXPECT_LT(offset.z, 0);
}

TEST_F(RaceDisplayTest, LayoutsWrapAndPressesCycleThem) {
    auto& layouts = GameObject::Create("Layouts").AddComponent<GameStateUI>();
    layouts.PlayerPrefsName = "HudLayoutTest";
    std::vector<GameObject*> shown;
    for (int i = 0; i < 3; ++i) {
        GameObject& o = GameObject::Create("State" + std::to_string(i));
        shown.push_back(&o);
        layouts.AllObjectsForHide.push_back(&o);
        StateUI state;
        state.GameObjects = {&o};
        layouts.States.push_back(state);
    }
    // Gives the index of the one visible object, -1 for none and 99 for several, so a single
    // comparison also proves that the others are hidden.
    auto active = [&] {
        int n = -1;
        for (int i = 0; i < 3; ++i)
            if (shown[static_cast<std::size_t>(i)]->ActiveSelf())
                n = n == -1 ? i : 99;
        return n;
    };
    // 7 wraps to 1, as 7 = 2 x 3 + 1.
    layouts.ChangeState(7);
    EXPECT_EQ(layouts.SelectedIndex(), 1);
    EXPECT_EQ(active(), 1);
    layouts.ChangeState(2);
    Engine::PointerEventData press;
    layouts.OnPointerDown(press);
    EXPECT_EQ(active(), 0);
    // A press stores the new index. The fallback of -1 can't be mistaken for the stored 0.
    EXPECT_EQ(Engine::Preferences::GetInt("HudLayoutTest", -1), 0);
    layouts.ChangeState(-1);
    EXPECT_EQ(active(), 2);
    // A stored index far out of range wraps at once, either way.
    layouts.ChangeState(std::numeric_limits<int>::max());  // 2147483647 = 3 x 715827882 + 1
    EXPECT_EQ(active(), 1);
    layouts.ChangeState(std::numeric_limits<int>::min());  // -2147483648 = -3 x 715827883 + 1
    EXPECT_EQ(active(), 1);
}

TEST_F(RaceDisplayTest, SplitLinesFollowTheSettingAndTheDisplays) {
    auto& lines = GameObject::Create("Lines").AddComponent<SplitScreenLines>();
    GameObject& horizontal = GameObject::Create("H");
    GameObject& vertical = GameObject::Create("V");
    lines.HorizontalLine = &horizontal;
    lines.VerticalLine = &vertical;
    // On one display the even values show the horizontal line and the odd ones the vertical. On
    // two displays 0 and 1 show none, while 2 and 3 still split a screen.
    const struct {
        int value, displays;
        bool h, v;
    } cases[] = {{0, 1, true, false},  {1, 1, false, true},  {2, 1, true, false}, {3, 1, false, true},
                 {0, 2, false, false}, {1, 2, false, false}, {2, 2, true, false}, {3, 2, false, true}};
    for (const auto& c : cases) {
        // The same two lines serve every case, so a call must also hide the line that the case
        // before it left showing.
        lines.Apply(c.value, c.displays);
        EXPECT_EQ(horizontal.ActiveSelf(), c.h) << c.value << " on " << c.displays;
        EXPECT_EQ(vertical.ActiveSelf(), c.v) << c.value << " on " << c.displays;
    }
}

// Two changes within the delay: the first is shown at once when the second arrives, the second after the
// delay; a hidden text takes a change at once.
TEST_F(RaceDisplayTest, AnimatedTextShowsTheLatestChangeAfterItsDelay) {
    GameObject& o = GameObject::Create("Total");
    auto& text = o.AddComponent<TMP_Anim>();
    text.AnimationDellay = 0.1f;
    text.CurrentText = &Label("Current", &o);
    text.PrevText = &Label("Prev", &o);
    RunFrames(1);
    // The text still reads empty here because the change waits for its delay.
    text.SetText("100");
    EXPECT_EQ(text.text(), "");
    text.SetText("250");
    EXPECT_EQ(text.text(), "100");
    // Three frames of 0.02 s make 0.06 s, short of the 0.1 s delay. The four further ones below
    // bring it to 0.14 s, and the waiting 250 appears.
    RunFrames(3, 0.02);
    EXPECT_EQ(text.text(), "100");
    EXPECT_EQ(text.PrevText->Text(), "100");
    RunFrames(4, 0.02);
    EXPECT_EQ(text.text(), "250");
    o.SetActive(false);
    text.SetText("300");
    EXPECT_EQ(text.text(), "300");
}

}  // namespace
