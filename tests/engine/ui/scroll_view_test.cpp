// Scroll views: dragging moves the content under a fixed clip, content pulled
// past an end springs back, flings carry on, items outside the view are not
// drawn, the wheel scrolls, and a drag that starts on a button scrolls instead
// of clicking.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using ui_test::UITest;

class ScrollViews : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        UIRoot* root = MakeRoot();
        panel = MakePanel("List", root, 1);
        panel->SetClipping(UIClipping::Clip);
        panel->SetBaseClipRegion(Vector4(0, 0, 300, 200));  // screen 490..790 x 260..460
        view = panel->gameObject()->AddComponent<UIScrollView>();
        // ten rows of 50 units from the view's top edge down
        auto* grid = Make<UIGrid>("Grid", panel, 0, 0, Vector3(0, 75, 0));
        grid->cellHeight = 50;
        grid->maxPerLine = 1;
        for (int i = 0; i < 10; ++i) items.push_back(Make<UIColorQuad>("Row" + std::to_string(i), grid, 300, 50));
        grid->Reposition();
        Frame();
    }
    float offset() const { return view->transform()->localPosition().y; }

    UIPanel* panel = nullptr;
    UIScrollView* view = nullptr;
    std::vector<UIColorQuad*> items;
};

TEST_F(ScrollViews, DragMovesContentAndTheClipStaysOnScreen) {
    EXPECT_EQ(view->CalculateConstrainOffset(), Vector2(0.f));
    InputInjector::Drag(Vector2(640, 360), Vector2(640, 460), 5);  // finger up: content up
    RunFrames(6);  // pressed and moved, not released yet
    EXPECT_NEAR(offset(), 100.f, 0.01f);
    EXPECT_NEAR(panel->clipOffset().y, -100.f, 0.01f);
    EXPECT_TRUE(view->isDragging());
    ASSERT_FALSE(UIDrawList::calls().empty());
    EXPECT_EQ(UIDrawList::calls()[0].clip, (Rect{490, 260, 300, 200}));
    // rows 2..5 are in view now, 0 and 9 are not drawn
    EXPECT_FALSE(items[0]->wasDrawn());
    EXPECT_TRUE(items[2]->wasDrawn());
    EXPECT_TRUE(items[5]->wasDrawn());
    EXPECT_FALSE(items[9]->wasDrawn());
}

TEST_F(ScrollViews, PulledPastTheTopSpringsBack) {
    InputInjector::Drag(Vector2(640, 360), Vector2(640, 260), 5);  // finger down past the first row
    RunFrames(6);
    const float pulled = offset();
    EXPECT_LT(pulled, -20.f);
    EXPECT_GT(pulled, -100.f);  // held back past the end
    RunFrames(1);               // released
    EXPECT_TRUE(view->isSpringing());
    RunSeconds(1.5);
    EXPECT_FLOAT_EQ(offset(), 0.f);
    EXPECT_FLOAT_EQ(panel->clipOffset().y, 0.f);
    EXPECT_FALSE(view->isSpringing());
}

TEST_F(ScrollViews, FlingCarriesOnAndStopsInsideTheBounds) {
    InputInjector::Drag(Vector2(640, 300), Vector2(640, 420), 3);
    RunFrames(5);  // released on the last of these
    const float atRelease = offset();
    RunFrames(3);
    EXPECT_GT(offset(), atRelease + 5.f);
    RunSeconds(3);
    EXPECT_EQ(view->velocity(), Vector2(0.f));
    // never left past the bottom end: content is 500 tall in a 200 view
    EXPECT_LE(offset(), 300.f + 0.5f);
    EXPECT_EQ(view->CalculateConstrainOffset(), Vector2(0.f));
}

TEST_F(ScrollViews, ResetPositionAndWheel) {
    view->MoveRelative(Vector2(0, 130));
    view->ResetPosition();
    EXPECT_FLOAT_EQ(offset(), 0.f);
    EXPECT_FLOAT_EQ(panel->clipOffset().y, 0.f);

    Input::QueueMouseMove(Vector2(640, 360));
    Frame();
    InputInjector::Wheel(-1.f);  // towards the player: further down the list
    RunFrames(2);
    EXPECT_FLOAT_EQ(offset(), view->scrollWheelStep);
    InputInjector::Wheel(3.f);  // past the top: springs back to it
    RunFrames(1);
    RunSeconds(1.5);
    EXPECT_FLOAT_EQ(offset(), 0.f);
}

TEST_F(ScrollViews, DragStartingOnAButtonScrollsInsteadOfClicking) {
    auto* button = items[1]->gameObject()->AddComponent<UIButton>();
    int clicks = 0;
    button->onClick.push_back([&] { ++clicks; });
    Frame();
    InputInjector::Drag(Vector2(640, 400), Vector2(640, 480), 4);  // row 1 is at 410..360
    RunFrames(6);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(offset(), 40.f);
    // the row is half out of view: a tap above the clip does not reach it
    const Vector2 above(640, 470);
    ASSERT_TRUE(items[1]->screenRect().Contains(above));
    Tap(above);
    RunFrames(2);
    EXPECT_EQ(clicks, 0);
    view->ResetPosition();
    Frame();
    Tap(ui_test::CenterOf(items[1]));  // a plain tap on the row clicks
    RunFrames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViews, ContentThatFitsStaysAtTheTop) {
    for (size_t i = 3; i < items.size(); ++i) items[i]->gameObject()->SetActive(false);
    view->MoveRelative(Vector2(0, 40));
    EXPECT_TRUE(view->RestrictWithinBounds(true));
    EXPECT_FLOAT_EQ(offset(), 0.f);
    EXPECT_FALSE(view->shouldMoveVertically());
    view->disableDragIfFits = true;
    InputInjector::Drag(Vector2(640, 360), Vector2(640, 460), 4);
    RunFrames(5);
    EXPECT_FLOAT_EQ(offset(), 0.f);
}

}  // namespace
