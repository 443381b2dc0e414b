// Per-frame input state from queued events and scripted gestures.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

namespace {

// Drives the input state in a fixed cycle: events or scripted gestures are queued, BeginFrame
// takes in the next step, and the getters then describe that frame. Down and up marks, wheel
// movement and ended touches last for one frame, so each check belongs to the BeginFrame just
// before it. The state is static, and the fixture therefore resets it on both sides of each test.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, TapIsADownFrameThenAnUpFrame) {
    InputInjector::Tap({100, 50});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 50));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(InputInjector::pendingFrames(), 0);
}

TEST_F(InputTest, GesturesPlayOneAfterAnother) {
    InputInjector::Tap({1, 1});
    InputInjector::Tap({2, 2});
    // Two frames for each tap. If the second were merged into the first, the loop would count one
    // press instead of two.
    EXPECT_EQ(InputInjector::pendingFrames(), 4);
    int downs = 0;
    for (int i = 0; i < 4; ++i) {
        Input::BeginFrame();
        downs += Input::GetMouseButtonDown(0);
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(Input::mousePosition(), Vector2(2, 2));
}

TEST_F(InputTest, TouchDragGoesThroughItsPhases) {
    // Three moves plus a begin and an end frame make five. Each move covers 90 / 3 = 30, and the
    // end repeats the last position.
    InputInjector::Drag({0, 0}, {90, 0}, 3, /*touch=*/true);
    std::vector<TouchPhase> phases;
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        Input::BeginFrame();
        ASSERT_EQ(Input::touchCount(), 1) << "frame " << i;
        phases.push_back(Input::GetTouch(0).phase);
        xs.push_back(Input::GetTouch(0).position.x);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                               TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(xs, (std::vector<float>{0, 30, 60, 90, 90}));
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);  // an ended touch is gone the frame after
}

TEST_F(InputTest, PinchMovesTwoFingersApart) {
    InputInjector::Pinch({400, 300}, 100, 300, 4);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    float start = glm::length(Input::GetTouch(0).position - Input::GetTouch(1).position);
    // The first frame put the fingers down 100 apart, and these four steps bring them to 300. They
    // are still down and moving in the last step, so deltaPosition is not zero.
    for (int i = 0; i < 4; ++i) Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    float end = glm::length(Input::GetTouch(0).position - Input::GetTouch(1).position);
    EXPECT_FLOAT_EQ(start, 100);
    EXPECT_FLOAT_EQ(end, 300);
    EXPECT_NE(Input::GetTouch(0).deltaPosition, Vector2(0.f));
}

TEST_F(InputTest, WheelLastsOneFrameAndUntouchedFingersAreStationary) {
    InputInjector::Wheel(2.f);
    Input::QueueTouch(7, TouchPhase::Began, {10, 10});
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 2.f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0.f);
    // No new event came for the finger, so it stays listed at index 0 with its own id, 7: index
    // and id are different things.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
}

TEST_F(InputTest, ReleaseWithoutPressIsNotAClick) {
    Input::QueueMouseButton(0, false, {5, 5});
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Input::QueueMouseButton(3, true, {5, 5});  // unknown button: ignored
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButton(3));
}

}  // namespace
