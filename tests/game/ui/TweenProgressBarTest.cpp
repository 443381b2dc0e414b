// TweenProgressBar: the value it sets, the percentage it prints, and the
// tween over game time (fixed 1/30 s steps).
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "game/ui/TweenProgressBar.h"
#include "tests/support/TestWorld.h"

namespace {

using game::TweenProgressBar;

// Drives a tween component on a progress bar and reads the outcome from three places: the bar's
// value, the tween's own value and the text of a child label. Some tests call OnUpdate with a
// factor by hand, so no game time is involved. Others start through the static Begin and let
// RunFrames move the clock, which makes delay and duration count. The bar, label and owning object
// are built anew in SetUp, with the bar at 0.2, and the tests rely on that starting value.
class TweenBar : public testing_support::TestWorld {
protected:
    // A bar with a child "Label", as the views have them.
    void SetUp() override {
        TestWorld::SetUp();
        barObject = engine::GameObject::Create("Bar");
        bar = barObject->AddComponent<engine::UIProgressBar>();
        label = engine::GameObject::Create("Label", barObject->transform())->AddComponent<engine::UILabel>();
        bar->SetValue(0.2f);
    }
    engine::GameObject* barObject = nullptr;
    engine::UIProgressBar* bar = nullptr;
    engine::UILabel* label = nullptr;
};

TEST_F(TweenBar, OnUpdateSetsTheValueAndItsFlooredPercentage) {
    struct Case {
        float from, to, factor;
        float value;
        const char* text;
    };
    // The value is from + (to - from) * factor. From 1 to 0 at 0.625 gives 0.375, so 37.5 percent
    // prints as 37%, where rounding would print 38%.
    const Case cases[] = {
        {0.f, 1.f, 0.379f, 0.379f, "37%"},  // floored, not rounded
        {0.25f, 0.75f, 0.5f, 0.5f, "50%"},
        {1.f, 0.f, 0.625f, 0.375f, "37%"},
        {0.3f, 0.8f, 1.f, 0.8f, "80%"},     // exactly `to` at the end
        {0.3f, 0.8f, 0.f, 0.3f, "30%"},     // exactly `from` at the start
        {0.f, 1.f, 1.f, 1.f, "100%"},
    };
    auto* tw = barObject->AddComponent<TweenProgressBar>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        tw->from = c.from;
        tw->to = c.to;
        // The flag stays false even at factor 1, so reaching `to` exactly depends on the factor
        // alone.
        tw->OnUpdate(c.factor, false);
        EXPECT_FLOAT_EQ(bar->value(), c.value);
        EXPECT_FLOAT_EQ(tw->value(), c.value);
        EXPECT_EQ(label->text(), c.text);
    }
}

TEST_F(TweenBar, WorksWithoutABarOrWithoutALabel) {
    // no bar: the value reads 1, and the label says so
    auto* bare = engine::GameObject::Create("Bare");
    auto* caption = engine::GameObject::Create("Label", bare->transform())->AddComponent<engine::UILabel>();
    auto* tw = bare->AddComponent<TweenProgressBar>();
    EXPECT_FLOAT_EQ(tw->value(), 1.f);
    tw->from = 0.f;
    tw->to = 0.5f;
    // The interpolated value here is 0.5, yet the label reads 100%: the text comes from the value
    // read back, which is 1 without a bar.
    tw->OnUpdate(1.f, true);
    EXPECT_EQ(caption->text(), "100%");

    // a child of another name is not the label
    auto* other = engine::GameObject::Create("Other");
    auto* otherBar = other->AddComponent<engine::UIProgressBar>();
    auto* title = engine::GameObject::Create("Title", other->transform())->AddComponent<engine::UILabel>();
    title->SetText("keep");
    auto* tw2 = other->AddComponent<TweenProgressBar>();
    tw2->from = 0.f;
    tw2->to = 0.4f;
    tw2->OnUpdate(1.f, true);
    EXPECT_FLOAT_EQ(otherBar->value(), 0.4f);
    EXPECT_EQ(title->text(), "keep");
}

TEST_F(TweenBar, BeginWaitsForTheDelayThenRunsOverTheDuration) {
    // The arguments are duration 1 s, target 0.8 and delay 0.5 s. The start is not passed: it is
    // taken from the bar, which SetUp left at 0.2.
    TweenProgressBar* tw = TweenProgressBar::Begin(barObject, 1.f, 0.8f, 0.5f);
    ASSERT_NE(tw, nullptr);
    EXPECT_EQ(barObject->GetComponent<TweenProgressBar>(), tw);
    EXPECT_FLOAT_EQ(tw->from, 0.2f);
    EXPECT_FLOAT_EQ(tw->to, 0.8f);
    RunFrames(12);  // 0.4 s: still waiting
    EXPECT_FLOAT_EQ(bar->value(), 0.2f);
    // Thirty frames make 1.0 s, so 0.5 s of the tween has run: 0.2 + 0.6 * 0.5 = 0.5. One step
    // moves the bar by 0.02, so the tolerance allows two steps either way.
    RunFrames(18);  // 1.0 s: about half-way
    EXPECT_NEAR(bar->value(), 0.5f, 0.05f);
    EXPECT_TRUE(tw->isPlaying());
    RunFrames(25);  // 1.83 s: done
    EXPECT_FALSE(tw->isPlaying());
    EXPECT_FLOAT_EQ(bar->value(), 0.8f);
    EXPECT_EQ(label->text(), "80%");
}

TEST_F(TweenBar, BeginWithNoDurationJumpsToTheEnd) {
    for (float duration : {0.f, -1.f}) {
        SCOPED_TRACE(duration);
        // Put back to 0.9 so that the second duration cannot pass on the value the first one left.
        bar->SetValue(0.9f);
        // No frame runs after this call, so the jump has to happen inside Begin, and the 2 s delay
        // must not hold it back.
        TweenProgressBar* tw = TweenProgressBar::Begin(barObject, duration, 0.379f, 2.f);
        ASSERT_NE(tw, nullptr);
        EXPECT_FALSE(tw->isPlaying());
        EXPECT_FLOAT_EQ(bar->value(), 0.379f);
        EXPECT_EQ(label->text(), "37%");
    }
}

TEST_F(TweenBar, BeginAgainReplacesTheRunningTween) {
    TweenProgressBar::Begin(barObject, 1.f, 1.f, 0.f);
    RunFrames(5);
    TweenProgressBar* tw = TweenProgressBar::Begin(barObject, 0.f, 0.1f, 0.f);
    // 40 frames are 1.33 s, longer than the first tween's 1 s. Were that one still running, it
    // would have carried the bar to 1.
    RunFrames(40);
    EXPECT_FLOAT_EQ(bar->value(), 0.1f);
    EXPECT_EQ(label->text(), "10%");
    EXPECT_FALSE(tw->isPlaying());
}

TEST_F(TweenBar, StartAndEndCanBeTakenFromTheCurrentValue) {
    auto* tw = barObject->AddComponent<TweenProgressBar>();
    bar->SetValue(0.3f);
    tw->SetStartToCurrentValue();
    bar->SetValue(0.6f);
    tw->SetEndToCurrentValue();
    EXPECT_FLOAT_EQ(tw->from, 0.3f);
    EXPECT_FLOAT_EQ(tw->to, 0.6f);
}

TEST_F(TweenBar, BeginOnNoObjectIsRefused) {
    EXPECT_EQ(TweenProgressBar::Begin(nullptr, 1.f, 0.5f, 0.f), nullptr);
    EXPECT_TRUE(LogContains("TweenProgressBar::Begin: no object"));
}

}  // namespace
