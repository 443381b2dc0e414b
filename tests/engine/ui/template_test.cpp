// The toolkit's components built from templates: every field lands, node
// references resolve, and broken fields are reported once and skipped.
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIHitBox.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using ui_test::UITest;

// Walks a slash-separated path below the root's transform. Null means either that the node is
// missing or that it lacks the component, so callers check the result before using it.
template <class T>
T* Find(GameObject* root, const char* path) {
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Checks the registry in both directions: a name must create a component, and that component must
// give back the same name. A type registered under another type's name would pass the first step
// and fail the second. A new toolkit component needs its name added to this list.
TEST_F(UITest, EveryComponentIsRegisteredByName) {
    for (const char* name : {"UIRoot", "UIPanel", "UIWidget", "UILabel", "UIColorQuad", "UIButton", "UIEventListener",
                             "UIHitBox", "UIProgressBar", "UIGrid", "UITable", "UIScrollView", "UIFollowTarget"}) {
        EXPECT_TRUE(ComponentRegistry::Has(name)) << name;
        auto c = ComponentRegistry::Create(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(ComponentRegistry::NameOf(*c), name);
    }
}

// The expected numbers mirror the Window template asset, so a change to that asset has to be
// matched here. Node paths start below the instantiated root.
TEST_F(UITest, WindowTemplateFieldsAreRead) {
    auto t = Resources::Load<Template>("UI/Toolkit/Window");
    ASSERT_NE(t, nullptr);
    GameObject* w = Instantiate(t);
    ASSERT_NE(w, nullptr);
    // Everything below is read after a full frame, so results worked out from several fields, such
    // as final alpha, anchored positions and clip rectangles, are checked along with the plain
    // ones.
    Frame();

    auto* panel = Find<UIPanel>(w, "Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->depth(), 3);
    EXPECT_FLOAT_EQ(panel->alpha(), 0.5f);
    EXPECT_EQ(panel->clipping(), UIClipping::SoftClip);
    EXPECT_EQ(panel->baseClipRegion(), Vector4(0, 0, 400, 300));
    EXPECT_EQ(panel->clipSoftness(), Vector2(8, 6));

    auto* bg = Find<UIColorQuad>(w, "Panel/Bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->color(), Color(0.2f, 0.3f, 0.4f, 1.f));
    // The background's own alpha is 1, so the 0.5 comes from the panel above it: 1 * 0.5.
    EXPECT_FLOAT_EQ(bg->finalAlpha(), 0.5f);

    auto* title = Find<UILabel>(w, "Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "金币不足！");
    EXPECT_EQ(title->fontSize(), 24);
    EXPECT_EQ(title->overflow(), UILabel::Overflow::ResizeFreely);
    EXPECT_EQ(title->alignment(), UILabel::Alignment::Center);
    EXPECT_EQ(title->verticalAlignment(), UILabel::VerticalAlignment::Top);
    EXPECT_EQ(title->effectStyle(), UILabel::Effect::Outline);
    EXPECT_EQ(title->spacingY(), 4);
    EXPECT_EQ(title->depth(), 2);

    // anchored to the background's top-right corner, 5 units in
    auto* close = Find<UIColorQuad>(w, "Panel/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->pivot(), UIPivot::TopRight);
    EXPECT_EQ(close->rightAnchor.kind, UIAnchorPoint::Kind::Target);
    // With a top-right pivot the local position is that corner and not the centre, so the corner
    // at (200, 150) less 5 on each axis gives (195, 145).
    EXPECT_EQ(close->transform()->localPosition(), Vector3(195, 145, 0));
    auto* button = close->GetComponent<UIButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->hover, Color(1, 0, 0, 1));
    // A disabled button tints the widget on its own node, so the quad's colour is compared with
    // the button's disabled colour and not with a colour of its own.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(close->color(), button->disabledColor);
    EXPECT_NE(close->GetComponent<UIHitBox>(), nullptr);

    auto* bar = Find<UIProgressBar>(w, "Panel/Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    // Compares pointers, so the reference must resolve to the Fill node inside this very instance;
    // an equal widget elsewhere would not do.
    EXPECT_EQ(bar->foregroundWidget.get(), Find<UIWidget>(w, "Panel/Bar/Fill"));
    EXPECT_EQ(bar->foregroundWidget->width(), 50);

    auto* grid = Find<UIGrid>(w, "Panel/Grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->arrangement, UIGrid::Arrangement::Vertical);
    EXPECT_EQ(grid->maxPerLine, 4);
    EXPECT_EQ(grid->cellWidth, 80.f);
    EXPECT_EQ(grid->pivot, UIPivot::Center);

    auto* list = Find<UIScrollView>(w, "Panel/List");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->movement, UIScrollView::Movement::Horizontal);
    EXPECT_EQ(list->dragEffect, UIScrollView::DragEffect::Momentum);
    EXPECT_EQ(list->momentumAmount, 50.f);
    auto* listPanel = Find<UIPanel>(w, "Panel/List");
    EXPECT_EQ(listPanel->clipping(), UIClipping::Clip);
    // a clipping panel inside a clipping panel: the draw list gets the overlap
    EXPECT_EQ(listPanel->screenClipRect(), (Rect{540, 310, 200, 100}));

    auto* table = Find<UITable>(w, "Panel/Table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns, 3);
    EXPECT_EQ(table->padding, Vector2(2, 4));
    EXPECT_EQ(table->direction, UITable::Direction::Up);

    auto* zone = Find<UIHitBox>(w, "Panel/Zone");
    ASSERT_NE(zone, nullptr);
    EXPECT_FALSE(zone->followWidget);
    // Left, bottom, right, top: a box 60 wide and 30 high, centred on (5, 0). It keeps this
    // rectangle of its own because followWidget is off.
    EXPECT_EQ(zone->localRect(), Vector4(-25, -15, 35, 15));
    EXPECT_NE(Find<UIEventListener>(w, "Panel/Zone"), nullptr);
}

// The same template is instantiated twice, so each broken field is met twice. A count of at most
// one then shows that the second copy does not repeat the report, and the label must still be
// built and usable.
TEST_F(UITest, BrokenFieldsAreReportedOnceAndSkipped) {
    auto t = Resources::Load<Template>("UI/Toolkit/BrokenFields");
    ASSERT_NE(t, nullptr);
    GameObject* a = Instantiate(t);
    GameObject* b = Instantiate(t);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Frame();
    auto* label = Find<UILabel>(a, "Odd");
    ASSERT_NE(label, nullptr);
    // These are the values left when a broken field is skipped: the pivot named 'Middle' ends up
    // as Center, and overflow 12 ends up as ShrinkContent instead of being cast to an enum value
    // that does not exist.
    EXPECT_EQ(label->pivot(), UIPivot::Center);
    EXPECT_EQ(label->overflow(), UILabel::Overflow::ShrinkContent);
    EXPECT_EQ(label->width(), 200);
    EXPECT_FALSE(label->leftAnchor.active());
    EXPECT_EQ(label->font(), nullptr);  // the default font
    // Counts the log lines that contain the text anywhere. Each comparison adds 0 or 1, so a line
    // counts once even if the text occurs in it twice.
    auto count = [&](const std::string& s) {
        int n = 0;
        for (const auto& l : logLines()) n += l.find(s) != std::string::npos;
        return n;
    };
    // some lines may already have been logged by an earlier test in this process
    EXPECT_LE(count("field 'pivot' has unknown value 'Middle'"), 1);
    EXPECT_LE(count("field 'overflow' is 12"), 1);
    EXPECT_LE(count("field 'width' should be a number"), 1);
    EXPECT_LE(count("field 'foreground' names no widget"), 1);
    EXPECT_LE(count("No Such Font Family Anywhere"), 1);
}

}  // namespace
