// Animator parameters: defaults, declared extras, trigger semantics and the
// one-time log line for names that do not exist or have another type.
#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "tests/engine/anim/AnimFixture.h"

namespace anim_test {
namespace {

// Checks an Animator's parameters in two ways: by writing and reading them back with no frame run,
// and by stepping frames to see when they act on the state. A written parameter is only stored;
// the state follows CurrState when an evaluation runs during a frame and finds ChangeState set,
// except for the first evaluation, which needs no trigger. Tests of behaviour therefore set
// parameters first, call RunFrames, and then read state(). Log checks count lines gathered over
// the whole test, so repeated mistakes must still add up to one.
class AnimatorParameterTest : public AnimTest {};

TEST_F(AnimatorParameterTest, GameParametersExistWithTheirDefaults) {
    auto* a = Figure()->AddComponent<Animator>();
    EXPECT_EQ(a->GetInteger("CurrState"), 2);
    EXPECT_EQ(a->GetInteger("Style"), 0);
    EXPECT_EQ(a->GetInteger("DiseaseID"), 0);
    EXPECT_FALSE(a->GetBool("ChangeState"));
    // Negative means no speed was given: the pose tests walk at the measured pace until Speed is
    // set to a real value.
    EXPECT_LT(a->GetFloat("Speed"), 0.f);
    for (const char* name : {"CurrState", "Style", "DiseaseID"}) {
        // 7 differs from each default, so reading it back proves the write was stored.
        a->SetInteger(name, 7);
        EXPECT_EQ(a->GetInteger(name), 7) << name;
    }
    a->SetFloat("Speed", 1.25f);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.25f);
    EXPECT_FALSE(LogContains("Animator on"));
}

TEST_F(AnimatorParameterTest, TemplateDeclaresMoreParametersAndPoseFields) {
    auto t = Template::Parse(nlohmann::json::parse(R"({
        "name": "Doctor",
        "components": [{"type": "Animator", "state": 3, "style": 1, "walkLegSwing": 40, "blendTime": 0.25,
                        "lieOffset": [0, 0.8, 0], "legL": "LeftLeg",
                        "parameters": {"Sitting": true, "Mood": 4, "Tired": 0.5, "Wave": "trigger"}}]
    })"), "Test/Doctor");
    ASSERT_NE(t, nullptr);
    auto* a = Instantiate(t)->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetInteger("CurrState"), 3);
    EXPECT_EQ(a->GetInteger("Style"), 1);
    EXPECT_FLOAT_EQ(a->pose.walkLegSwing, 40.f);
    EXPECT_FLOAT_EQ(a->pose.blendTime, 0.25f);
    EXPECT_FLOAT_EQ(a->pose.lieOffset.y, 0.8f);
    // Only legL is renamed, so legR keeps its default.
    EXPECT_EQ(a->partNames[(int)FigurePart::LegL], "LeftLeg");
    EXPECT_EQ(a->partNames[(int)FigurePart::LegR], "legR");
    // The JSON value picks the type: true makes a bool, 4 an integer, 0.5 a float, and the string
    // "trigger" a trigger.
    EXPECT_TRUE(a->GetBool("Sitting"));
    EXPECT_EQ(a->GetInteger("Mood"), 4);
    EXPECT_FLOAT_EQ(a->GetFloat("Tired"), 0.5f);
    a->SetTrigger("Wave");
    EXPECT_TRUE(a->GetBool("Wave"));
    a->ResetTrigger("Wave");
    EXPECT_FALSE(a->GetBool("Wave"));
}

TEST_F(AnimatorParameterTest, UnknownAndMistypedNamesAreLoggedOnceAndIgnored) {
    auto* a = Figure()->AddComponent<Animator>();
    a->SetInteger("Mood", 3);
    a->SetInteger("Mood", 4);
    EXPECT_EQ(a->GetInteger("Mood"), 0);
    // Two writes and one read of the unknown name give a single line.
    EXPECT_EQ(LogCount("unknown parameter 'Mood'"), 1);
    a->SetTrigger("Cheer");
    a->SetTrigger("Cheer");
    EXPECT_EQ(LogCount("unknown parameter 'Cheer'"), 1);

    a->SetFloat("CurrState", 5.f);  // an integer, not a float
    a->SetFloat("CurrState", 5.f);
    // 5 would be a valid state, so a silent conversion from float would show here as 5 instead of
    // the default 2.
    EXPECT_EQ(a->GetInteger("CurrState"), 2);
    EXPECT_EQ(LogCount("parameter 'CurrState' is an integer"), 1);
    a->SetInteger("ChangeState", 1);
    EXPECT_FALSE(a->GetBool("ChangeState"));
    EXPECT_TRUE(LogContains("parameter 'ChangeState' is a trigger"));
}

TEST_F(AnimatorParameterTest, TriggerStaysSetUntilAnEvaluationConsumesIt) {
    GameObject* fig = Figure();
    auto* a = Animated(fig, 2);
    RunFrames(1);  // the first evaluation enters CurrState without a trigger
    EXPECT_EQ(a->state(), AnimState::Wait);

    a->SetInteger("CurrState", 5);
    RunFrames(2);
    EXPECT_EQ(a->state(), AnimState::Wait) << "CurrState alone does not change the state";

    // A disabled animator is not evaluated, so the trigger has to stay pending through these
    // frames.
    a->SetEnabled(false);
    a->SetTrigger("ChangeState");
    RunFrames(3);
    EXPECT_TRUE(a->GetBool("ChangeState")) << "no evaluation ran, so nothing consumed it";
    EXPECT_EQ(a->state(), AnimState::Wait);

    a->SetEnabled(true);
    RunFrames(1);
    EXPECT_FALSE(a->GetBool("ChangeState"));
    // CurrState has held 5 since before the animator was disabled; the pending trigger makes it
    // count now.
    EXPECT_EQ(a->state(), AnimState::Tang);

    ChangeState(a, 1);
    // Withdrawing the trigger before the next frame cancels the change, although CurrState already
    // reads 1.
    a->ResetTrigger("ChangeState");
    RunFrames(1);
    EXPECT_EQ(a->state(), AnimState::Tang);
}

TEST_F(AnimatorParameterTest, StateNumberOutOfRangeIsLoggedOnceAndIgnored) {
    auto* a = Animated(Figure(), 1);
    RunFrames(1);
    for (int i = 0; i < 3; ++i) {
        ChangeState(a, 9);
        RunFrames(1);
        EXPECT_EQ(a->state(), AnimState::Move);
        // The refused change still uses up the trigger, so each pass has to set it again; three
        // refusals share one log line.
        EXPECT_FALSE(a->GetBool("ChangeState"));
    }
    EXPECT_EQ(LogCount("CurrState 9 is not a state"), 1);
}

}  // namespace
}  // namespace anim_test
