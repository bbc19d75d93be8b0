#include "engine/animation/Animator.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SceneFiles.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Files.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// A digit that pops on "Change" and goes back by itself, a bool-driven "Chosen" state from any state, and
// a hide state that fades the object; as authored in a template file.
constexpr const char* kDigit = R"({"name":"Digit","components":[{"type":"Animator","UnscaledTime":true,
  "Parameters":[{"Name":"Change","Type":"trigger"},{"Name":"Chosen","Type":"bool"},
                {"Name":"Speed","Type":"float","Default":1},{"Name":"Hide","Type":"trigger"}],
  "DefaultState":"Idle",
  "States":[{"Name":"Pop","Length":0.2,"Tracks":[{"Target":"Glyph","Property":"scale",
               "Keys":[{"Time":0,"Value":[1]},{"Time":0.1,"Value":[2]},{"Time":0.2,"Value":[1]}]}]},
            {"Name":"Idle"},
            {"Name":"Chosen"},
            {"Name":"Hidden","Length":0.2,"Tracks":[
               {"Property":"alpha","Keys":[{"Time":0,"Value":[1]},{"Time":0.2,"Value":[0]}]},
               {"Target":"Glyph","Property":"active","Keys":[{"Time":0,"Value":[1]},{"Time":0.2,"Value":[0]}]}]}],
  "Transitions":[{"To":"Pop","Conditions":[{"Parameter":"Change","Mode":"if"}]},
                 {"From":"Pop","To":"Idle","ExitTime":true},
                 {"To":"Chosen","Conditions":[{"Parameter":"Chosen","Mode":"if"},
                                               {"Parameter":"Speed","Mode":"greater","Threshold":0.5}]},
                 {"From":"Chosen","To":"Idle","Conditions":[{"Parameter":"Chosen","Mode":"ifnot"}]},
                 {"From":"Idle","To":"Hidden","Conditions":[{"Parameter":"Hide","Mode":"if"}]}]}],
  "children":[{"name":"Glyph"}]})";

class AnimatorTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        RegisterAnimationTypes();
        Assets::ClearCache();
        Assets::SetContentRoot(TempDir() / "content");
        SceneFiles::Register();
        ASSERT_TRUE(Files::WriteAtomic(TempDir() / "content" / "Digit.object", kDigit));
        std::string error;
        const auto digit = Assets::Load<ObjectTemplate>("Digit.object", &error);
        ASSERT_TRUE(digit) << error;
        object = &Instantiate(digit->Root());
        animator = object->GetComponent<Animator>();
        glyph = &object->GetTransform().Find("Glyph")->GetGameObject();
        animator->OnStateEnter.Add([this](std::string_view s) { log.push_back("enter " + std::string(s)); });
        animator->OnStateExit.Add([this](std::string_view s) { log.push_back("exit " + std::string(s)); });
        AnimatedProperties::Install({}, [this](GameObject& o, float a) {
            alpha[o.Name()] = a;
            return true;
        });
    }
    void TearDown() override {
        AnimatedProperties::Install({}, {});
        SceneManager::SetSceneFileLoader({});
        Assets::ClearCache();
        RuntimeTest::TearDown();
    }
    float GlyphScale() const { return glyph->GetTransform().LocalScale().x; }

    GameObject* object = nullptr;
    GameObject* glyph = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> log;
    std::map<std::string, float> alpha;
};

// A trigger starts the timed pop, is used up by it, restarts the pop when fired again during it, and the
// pop returns to idle by itself once it has played its length.
TEST_F(AnimatorTest, ATriggerPlaysATimedStateThatReturnsByItself) {
    ASSERT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("Change");
    RunFrames(1, 0.05);
    EXPECT_TRUE(animator->IsInState("Pop"));
    EXPECT_FALSE(animator->GetBool("Change"));
    RunFrames(1, 0.05);
    EXPECT_FLOAT_EQ(GlyphScale(), 1.5f);
    animator->SetTrigger(Animator::StringToHash("Change"));
    RunFrames(1, 0.05);  // back to the start of the pop
    EXPECT_FLOAT_EQ(GlyphScale(), 1.0f);
    RunFrames(2, 0.05);
    EXPECT_FLOAT_EQ(GlyphScale(), 2.0f);
    Time::SetTimeScale(0);  // the animator runs on real time
    RunFrames(3, 0.05);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(log, (std::vector<std::string>{"exit Idle", "enter Pop", "exit Pop", "enter Pop", "exit Pop",
                                             "enter Idle"}));
}

// Bool and number conditions hold a state from any state without restarting it each frame; unknown names
// and wrong types are ignored.
TEST_F(AnimatorTest, ConditionsHoldAStateAndUnknownParametersAreIgnored) {
    animator->SetBool("Chosen", true);
    animator->SetFloat("Speed", 0.2f);
    RunFrames(2, 0.05);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetFloat("Speed", 1);
    RunFrames(3, 0.05);
    EXPECT_TRUE(animator->IsInState("Chosen"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter Chosen"), 1);
    EXPECT_GE(animator->StateTime(), 0.1f);

    animator->SetBool("Missing", true);
    animator->SetTrigger("Chosen");    // a bool, not a trigger
    animator->SetInteger("Speed", 7);  // a float, not an int
    EXPECT_FALSE(animator->HasParameter("Missing"));
    EXPECT_FALSE(animator->GetBool("Missing"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
    animator->SetBool("Chosen", false);
    RunFrames(1, 0.05);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

// The hide state fades through the UI hook and switches a child off at its end; enabling the object again
// starts over in the default state with the parameters kept and pending triggers dropped.
TEST_F(AnimatorTest, AHideStateFadesAndSwitchesOffAndEnablingStartsOverInTheDefaultState) {
    animator->SetTrigger("Hide");
    RunFrames(1, 0.05);
    RunFrames(2, 0.05);
    EXPECT_FLOAT_EQ(alpha["Digit"], 0.5f);
    EXPECT_TRUE(glyph->ActiveSelf());
    RunFrames(2, 0.05);
    EXPECT_FLOAT_EQ(alpha["Digit"], 0.0f);
    EXPECT_FALSE(glyph->ActiveSelf());

    animator->SetBool("Chosen", true);
    animator->SetFloat("Speed", 0);
    animator->SetTrigger("Change");
    object->SetActive(false);
    glyph->SetActive(true);
    object->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Idle"));
    RunFrames(1, 0.05);
    EXPECT_TRUE(animator->IsInState("Idle"));  // the trigger went with the disable
    EXPECT_TRUE(animator->GetBool("Chosen"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
}

}  // namespace
