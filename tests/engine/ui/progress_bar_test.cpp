// Progress bars: a resizable foreground keeps its start edge; a fillable one
// gets the fill amount; steps and change callbacks.
#include <gtest/gtest.h>

#include "engine/ui/UIProgressBar.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using ui_test::UITest;

// A foreground that cannot fill itself partly: the bar resizes it.
class PlainQuad : public UIWidget {};

// One row per fill direction. The expected rectangle holds left, bottom, right, top with y
// pointing up, and name also becomes the suffix of the generated test's name.
struct BarCase {
    const char* name;
    UIProgressBar::FillDirection direction;
    Vector4 expected;  // drawn rectangle in the bar's space at 0.25
};

class ProgressBars : public UITest, public ::testing::WithParamInterface<BarCase> {};

// The drawn rectangle is relative to the foreground's own position, so adding the local position
// moves it into the bar's space. LeftToRight at 0.25 leaves 50 of 200 units, so the right edge
// comes in to -50 while the left edge stays at -100.
TEST_P(ProgressBars, ResizedForegroundKeepsItsStartEdge) {
    const BarCase& c = GetParam();
    UIRoot* root = MakeRoot();
    auto* bar = Make<UIProgressBar>("Bar", root);
    auto* fg = Make<PlainQuad>("Fill", bar, 200, 40);  // centred: -100..100 x -20..20
    bar->foregroundWidget = fg;
    bar->fillDirection = c.direction;
    bar->SetValue(0.25f);
    Vector3 p = fg->transform()->localPosition();
    Vector4 d = fg->drawingDimensions();
    EXPECT_EQ(Vector4(d.x + p.x, d.y + p.y, d.z + p.x, d.w + p.y), c.expected);
    // Going back to full must restore the size and centre it began with. A bar that scaled the
    // current width of 50 instead of the remembered 200 would fail here.
    bar->SetValue(1.f);
    EXPECT_EQ(fg->width(), 200);
    EXPECT_EQ(fg->height(), 40);
    EXPECT_EQ(fg->transform()->localPosition(), Vector3(0.f));
}

INSTANTIATE_TEST_SUITE_P(
    UI, ProgressBars,
    ::testing::Values(BarCase{"LeftToRight", UIProgressBar::FillDirection::LeftToRight, {-100, -20, -50, 20}},
                      BarCase{"RightToLeft", UIProgressBar::FillDirection::RightToLeft, {50, -20, 100, 20}},
                      BarCase{"BottomToTop", UIProgressBar::FillDirection::BottomToTop, {-100, -20, 100, -10}},
                      BarCase{"TopToBottom", UIProgressBar::FillDirection::TopToBottom, {-100, 10, 100, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

// A colour quad can cut its own geometry, so the widget keeps its width of 200 and only the drawn
// quad shrinks: 200 * 0.4 = 80 pixels between opposite corners.
TEST_F(UITest, FillableForegroundGetsTheFillAmount) {
    UIRoot* root = MakeRoot();
    auto* bar = Make<UIProgressBar>("Bar", root);
    auto* fg = Make<UIColorQuad>("Fill", bar, 200, 40);
    bar->foregroundWidget = fg;
    bar->SetValue(0.4f);
    EXPECT_FLOAT_EQ(fg->fillAmount(), 0.4f);
    EXPECT_EQ(fg->width(), 200);
    Frame();
    const auto& v = fg->screenVertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, 80.f);
}

// Five steps make four gaps, so 0.3 * 4 = 1.2 rounds to step 1, which is 0.25, and 0.26 lands
// there too and fires nothing. -3 is clamped to 0. The static current names the bar during the
// callback and is null again afterwards.
TEST_F(UITest, StepsAndChangeCallbacks) {
    UIRoot* root = MakeRoot();
    auto* bar = Make<UIProgressBar>("Bar", root);
    bar->numberOfSteps = 5;
    std::vector<float> seen;
    bar->onChange.push_back([&] { seen.push_back(UIProgressBar::current->value()); });
    bar->SetValue(0.3f);  // nearest of 0, 0.25, 0.5, 0.75, 1
    bar->SetValue(0.26f);  // same step: no change
    bar->SetValue(-3.f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.f}));
    EXPECT_EQ(UIProgressBar::current, nullptr);
}

}  // namespace
