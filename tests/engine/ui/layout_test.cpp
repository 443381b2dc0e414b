// Root scaling, pivots and anchors on 4:3, 16:9 and 20:9 screens: one layout
// must keep its corners and edges where the designer put them on all three.
#include <gtest/gtest.h>

#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using ui_test::UITest;

// Places anchored widgets under a root that is always 720 units high and checks where they land in
// pixels. The Layout fixture runs each of its tests once per screen in the table, setting the
// screen size before it makes the root. Tests set anchors in UI units, run one Frame so the
// anchors are resolved into a position and size, then compare width and height in units and
// screenRect in pixels. Dividing units by psa gives pixels. The last tests need no table and cover
// pivots, a resize and widgets without a root.
struct ScreenCase {
    const char* name;
    int width, height;
    float psa;          // UI units per pixel
    float activeWidth;  // screen width in UI units
};

// The width in units is the pixel width times psa: 1024 * 720 / 768 = 960 and 2400 * 720 / 1080 =
// 1600. Only the width varies between screens.
const ScreenCase kScreens[] = {
    {"FourByThree", 1024, 768, 720.f / 768.f, 960.f},
    {"SixteenByNine", 1280, 720, 1.f, 1280.f},
    {"TwentyByNine", 2400, 1080, 720.f / 1080.f, 1600.f},
};

class Layout : public UITest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        UITest::SetUp();
        Screen::SetSize(GetParam().width, GetParam().height);
        root = MakeRoot();
    }
    UIRoot* root = nullptr;
};

// The tolerance is just over half a pixel, so rounding may shift an edge but an error of a whole
// pixel fails.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.51f);
    EXPECT_NEAR(r.y, y, 0.51f);
    EXPECT_NEAR(r.width, w, 0.51f);
    EXPECT_NEAR(r.height, h, 0.51f);
}

TEST_P(Layout, RootMapsDesignHeightToScreen) {
    const ScreenCase& s = GetParam();
    EXPECT_FLOAT_EQ(root->pixelSizeAdjustment(), s.psa);
    EXPECT_NEAR(root->activeWidth(), s.activeWidth, 0.01f);
    EXPECT_EQ(root->activeHeight(), 720.f);
    // The root's origin is the middle of the screen, so the top right corner is half the active
    // width and 360 units away. The bottom left pixel corner must map back to the negative of
    // both.
    Vector2 topRight = root->RootToScreen(Vector3(s.activeWidth / 2, 360, 0));
    EXPECT_NEAR(topRight.x, s.width, 0.01f);
    EXPECT_NEAR(topRight.y, s.height, 0.01f);
    Vector3 back = root->ScreenToRoot(Vector2(0, 0));
    EXPECT_NEAR(back.x, -s.activeWidth / 2, 0.01f);
    EXPECT_NEAR(back.y, -360.f, 0.01f);
}

TEST_P(Layout, CornerButtonStaysInTheCorner) {
    const ScreenCase& s = GetParam();
    // 100 x 50 units, 10 units in from the top right corner
    auto* w = Make<UIColorQuad>("Corner", root);
    // Each anchor is a fraction of the screen plus an offset in units. With left at -110 and right
    // at -10 from the right edge, the size follows as 100 x 50. At 2400 x 1080 that is 150 x 75
    // pixels with its left edge at x = 2235.
    w->leftAnchor = UIAnchorPoint::ToScreen(1.f, -110.f);
    w->rightAnchor = UIAnchorPoint::ToScreen(1.f, -10.f);
    w->bottomAnchor = UIAnchorPoint::ToScreen(1.f, -60.f);
    w->topAnchor = UIAnchorPoint::ToScreen(1.f, -10.f);
    Frame();
    EXPECT_EQ(w->width(), 100);
    EXPECT_EQ(w->height(), 50);
    ExpectRect(w->screenRect(), s.width - 110 / s.psa, s.height - 60 / s.psa, 100 / s.psa, 50 / s.psa);
}

TEST_P(Layout, BottomBarSpansTheWholeWidth) {
    const ScreenCase& s = GetParam();
    auto* bar = Make<UIColorQuad>("Bar", root);
    // The widget's own position is its bottom centre here, not its middle, so resolving the
    // anchors has to allow for the pivot or the bar would sit half its height off.
    bar->SetPivot(UIPivot::Bottom);
    bar->leftAnchor = UIAnchorPoint::ToScreen(0.f, 0.f);
    bar->rightAnchor = UIAnchorPoint::ToScreen(1.f, 0.f);
    bar->bottomAnchor = UIAnchorPoint::ToScreen(0.f, 0.f);
    bar->topAnchor = UIAnchorPoint::ToScreen(0.f, 80.f);
    Frame();
    EXPECT_EQ(bar->width(), (int)s.activeWidth);
    EXPECT_EQ(bar->height(), 80);
    ExpectRect(bar->screenRect(), 0, 0, (float)s.width, 80 / s.psa);
}

TEST_P(Layout, ChildStretchesInsideParentWidget) {
    const ScreenCase& s = GetParam();
    auto* frame = Make<UIColorQuad>("Frame", root, 400, 300, Vector3(50, -20, 0));
    auto* inner = Make<UIColorQuad>("Inner", frame);
    // The offsets are left, bottom, right and top, measured from the parent's matching edges.
    // Positive values on the low sides and negative ones on the high sides inset the child: 400 -
    // 10 - 10 = 380 and 300 - 20 - 20 = 260.
    inner->SetAnchor(UIAnchorPoint::Kind::Parent, 10, 20, -10, -20);
    Frame();
    EXPECT_EQ(inner->width(), 380);
    EXPECT_EQ(inner->height(), 260);
    // frame: x from 50-200 to 50+200, y from -20-150 to -20+150 in root units
    Vector2 origin = root->RootToScreen(Vector3(-150 + 10, -170 + 20, 0));
    ExpectRect(inner->screenRect(), origin.x, origin.y, 380 / s.psa, 260 / s.psa);
}

TEST_P(Layout, OneSidedAnchorMovesWithoutResizing) {
    const ScreenCase& s = GetParam();
    auto* tag = Make<UIColorQuad>("Tag", root, 120, 40);
    // With no right or bottom anchor the opposite edges are free, so the widget moves and keeps
    // its 120 x 40. Its top is 30 units below the screen's top, which puts its bottom at 30 + 40 =
    // 70.
    tag->leftAnchor = UIAnchorPoint::ToScreen(0.f, 20.f);
    tag->topAnchor = UIAnchorPoint::ToScreen(1.f, -30.f);
    Frame();
    EXPECT_EQ(tag->width(), 120);
    EXPECT_EQ(tag->height(), 40);
    ExpectRect(tag->screenRect(), 20 / s.psa, s.height - 70 / s.psa, 120 / s.psa, 40 / s.psa);
}

TEST_P(Layout, AnchorToAnotherWidget) {
    const ScreenCase& s = GetParam();
    auto* panelBg = Make<UIColorQuad>("Bg", root, 300, 200);
    auto* badge = Make<UIColorQuad>("Badge", root, 30, 30);
    // badge centred on the background's top-right corner
    badge->leftAnchor = UIAnchorPoint::ToWidget(panelBg, 1.f, -15.f);
    badge->rightAnchor = UIAnchorPoint::ToWidget(panelBg, 1.f, 15.f);
    badge->bottomAnchor = UIAnchorPoint::ToWidget(panelBg, 1.f, -15.f);
    badge->topAnchor = UIAnchorPoint::ToWidget(panelBg, 1.f, 15.f);
    Frame();
    // The background is centred on the root, so its corner lies at half of 300 x 200. Offsets of
    // -15 and 15 around that corner give the badge its 30 units.
    Vector2 corner = root->RootToScreen(Vector3(150, 100, 0));
    ExpectRect(badge->screenRect(), corner.x - 15 / s.psa, corner.y - 15 / s.psa, 30 / s.psa, 30 / s.psa);
}

INSTANTIATE_TEST_SUITE_P(UI, Layout, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The rectangle holds left, bottom, right and top relative to the pivot point. For Top the pivot
// is halfway along the upper edge, so x runs -50..50 and y -40..0. The widgets have no root, since
// only size and pivot matter here.
TEST(UIPivot, OffsetsAndDrawingRectangles) {
    struct Case {
        UIPivot pivot;
        Vector4 rect;  // for a 100 x 40 widget
    };
    const Case cases[] = {
        {UIPivot::TopLeft, {0, -40, 100, 0}},    {UIPivot::Top, {-50, -40, 50, 0}},
        {UIPivot::TopRight, {-100, -40, 0, 0}},  {UIPivot::Left, {0, -20, 100, 20}},
        {UIPivot::Center, {-50, -20, 50, 20}},   {UIPivot::Right, {-100, -20, 0, 20}},
        {UIPivot::BottomLeft, {0, 0, 100, 40}},  {UIPivot::Bottom, {-50, 0, 50, 40}},
        {UIPivot::BottomRight, {-100, 0, 0, 40}},
    };
    for (const Case& c : cases) {
        UIWidget w;
        w.SetDimensions(100, 40);
        w.SetPivot(c.pivot);
        EXPECT_EQ(w.drawingDimensions(), c.rect) << "pivot " << (int)c.pivot;
    }
}

TEST_F(UITest, AnchoredLayoutFollowsAScreenResize) {
    UIRoot* root = MakeRoot();
    auto* bar = Make<UIColorQuad>("Bar", root);
    bar->SetAnchor(UIAnchorPoint::Kind::Screen, 0, 0, 0, 0);
    Frame();
    EXPECT_EQ(bar->width(), 1280);
    // The screen gets wider in pixels but narrower in units: 1440 * 720 / 1080 = 960. The bar must
    // be laid out again from its anchors on the next Frame, although nothing on the bar itself
    // changed.
    Screen::SetSize(1440, 1080);  // 4:3 at a taller resolution
    Frame();
    EXPECT_EQ(bar->width(), 960);
    EXPECT_EQ(bar->height(), 720);
    EXPECT_NEAR(bar->screenRect().width, 1440.f, 0.5f);
}

TEST_F(UITest, WidgetsOutsideAnyRootAreNotDrawn) {
    // A null parent leaves the widget with no root above it, and so with no scale from units to
    // pixels. It has to be left out quietly rather than drawn in the wrong place.
    auto* loose = Make<UIColorQuad>("Loose", nullptr);
    Frame();
    EXPECT_FALSE(loose->wasDrawn());
    EXPECT_TRUE(UIDrawList::calls().empty());
}

}  // namespace
