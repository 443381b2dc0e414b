// Panels: drawing order (panels by depth, widgets by depth), batching,
// clipping, alpha through parents, and the geometry cache (only changed or
// moved widgets are rebuilt).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using ui_test::UITest;

// Counts fills so the tests see what the panel rebuilt.
class CountingQuad : public UIColorQuad {
public:
    int fills = 0;
    void OnFill(std::vector<Vector3>& v, std::vector<Vector2>& u, std::vector<Color>& c) override {
        ++fills;
        UIColorQuad::OnFill(v, u, c);
    }
};

// A quad with its own texture, to see batching split by texture.
class TexturedQuad : public UIColorQuad {
public:
    std::shared_ptr<Texture> tex = Texture::Create(4, 4);
    std::shared_ptr<Texture> mainTexture() const override { return tex; }
};

// Colours of the quads in drawing order (red channel identifies them).
std::vector<float> DrawnOrder() {
    std::vector<float> out;
    for (const auto& call : UIDrawList::calls())
        for (size_t i = 0; i < call.vertices.size(); i += 4) out.push_back(call.vertices[i].color.r);
    return out;
}

class Panels : public UITest {
protected:
    CountingQuad* Q(const char* name, Component* parent, float id, int depth, int w = 100, int h = 100,
                    Vector3 pos = Vector3(0.f)) {
        auto* q = Make<CountingQuad>(name, parent, w, h, pos);
        q->SetColor(Color(id, 0, 0, 1));
        q->SetDepth(depth);
        return q;
    }
};

TEST_F(Panels, PanelsByDepthThenWidgetsByDepth) {
    UIRoot* root = MakeRoot();
    UIPanel* top = MakePanel("Top", root, 5);
    UIPanel* bottom = MakePanel("Bottom", root, 1);
    Q("t2", top, 0.6f, 2);
    Q("t1", top, 0.5f, 1);
    Q("b9", bottom, 0.3f, 9);
    Q("b0", bottom, 0.2f, 0);
    Q("r", root, 0.1f, 100);  // the root's own panel is depth 0
    Frame();
    EXPECT_EQ(DrawnOrder(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f, 0.6f}));
    EXPECT_EQ(top->widgets().size(), 2u);
    EXPECT_EQ(top->widgets()[0].get()->depth(), 1);

    top->SetDepth(-1);  // now below everything
    Frame();
    EXPECT_EQ(DrawnOrder(), (std::vector<float>{0.5f, 0.6f, 0.1f, 0.2f, 0.3f}));
}

TEST_F(Panels, EqualDepthsKeepHierarchyOrder) {
    UIRoot* root = MakeRoot();
    Q("a", root, 0.1f, 3);
    Q("b", root, 0.2f, 3);
    Q("c", root, 0.3f, 3);
    Frame();
    EXPECT_EQ(DrawnOrder(), (std::vector<float>{0.1f, 0.2f, 0.3f}));
}

TEST_F(Panels, ConsecutiveWidgetsWithOneTextureShareADrawCall) {
    UIRoot* root = MakeRoot();
    Q("a", root, 0.1f, 0);
    Q("b", root, 0.2f, 1);
    auto* t = Make<TexturedQuad>("t", root);
    t->SetDepth(2);
    Q("c", root, 0.3f, 3);
    UIPanel* other = MakePanel("Other", root, 1);
    Q("d", other, 0.4f, 0);
    Frame();
    const auto& calls = UIDrawList::calls();
    ASSERT_EQ(calls.size(), 4u);  // [a b] [t] [c] | [d]: panels never share a call
    EXPECT_EQ(calls[0].vertices.size(), 8u);
    EXPECT_EQ(calls[1].texture, t->tex);
    EXPECT_EQ(calls[0].texture, nullptr);
    EXPECT_EQ(root->GetComponent<UIPanel>()->drawCallCount(), 3);
    EXPECT_EQ(other->drawCallCount(), 1);
    EXPECT_EQ(UIPanel::stats().drawCalls, 4);
}

TEST_F(Panels, VerticesAreScreenPixelsInCornerOrder) {
    UIRoot* root = MakeRoot();
    auto* q = Q("q", root, 1.f, 0, 100, 50, Vector3(100, 0, 0));
    q->SetPivot(UIPivot::BottomLeft);
    Frame();
    const auto& v = UIDrawList::calls().at(0).vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].position, Vector2(740, 360));  // left bottom
    EXPECT_EQ(v[1].position, Vector2(740, 410));  // left top
    EXPECT_EQ(v[2].position, Vector2(840, 410));  // right top
    EXPECT_EQ(v[3].position, Vector2(840, 360));  // right bottom
}

TEST_F(Panels, ClippingRectangleCutsAndCulls) {
    UIRoot* root = MakeRoot();
    UIPanel* p = MakePanel("List", root, 0);
    p->SetClipping(UIClipping::Clip);
    p->SetBaseClipRegion(Vector4(0, 0, 200, 100));
    auto* inside = Q("inside", p, 0.1f, 0, 50, 50);
    auto* edge = Q("edge", p, 0.2f, 0, 50, 50, Vector3(100, 0, 0));
    auto* outside = Q("outside", p, 0.3f, 0, 50, 50, Vector3(0, 300, 0));
    Frame();
    EXPECT_TRUE(inside->wasDrawn());
    EXPECT_TRUE(edge->wasDrawn());
    EXPECT_FALSE(outside->wasDrawn());
    ASSERT_EQ(UIDrawList::calls().size(), 1u);
    const UIDrawCall& call = UIDrawList::calls()[0];
    EXPECT_TRUE(call.clipped);
    EXPECT_EQ(call.clip, (Rect{540, 310, 200, 100}));
    EXPECT_EQ(UIPanel::stats().widgetsCulled, 1);

    // the clip offset moves the window in the panel's space
    p->SetClipOffset(Vector2(0, 300));
    Frame();
    EXPECT_FALSE(inside->wasDrawn());
    EXPECT_TRUE(outside->wasDrawn());
    EXPECT_EQ(UIDrawList::calls()[0].clip, (Rect{540, 610, 200, 100}));
}

TEST_F(Panels, NestedClipsIntersect) {
    UIRoot* root = MakeRoot();
    UIPanel* outer = MakePanel("Outer", root, 0);
    outer->SetClipping(UIClipping::Clip);
    outer->SetBaseClipRegion(Vector4(0, 0, 200, 200));
    UIPanel* inner = MakePanel("Inner", outer, 1);
    inner->SetClipping(UIClipping::Clip);
    inner->SetBaseClipRegion(Vector4(100, 0, 200, 50));
    Q("q", inner, 0.5f, 0, 400, 400);
    Frame();
    ASSERT_EQ(UIDrawList::calls().size(), 1u);
    EXPECT_EQ(UIDrawList::calls()[0].clip, (Rect{640, 335, 100, 50}));
}

TEST_F(Panels, SoftClipFadesEdges) {
    UIRoot* root = MakeRoot();
    UIPanel* p = MakePanel("Soft", root, 0);
    p->SetClipping(UIClipping::SoftClip);
    p->SetBaseClipRegion(Vector4(0, 0, 200, 200));
    p->SetClipSoftness(Vector2(20, 20));
    Q("edge", p, 1.f, 0, 100, 100, Vector3(-50, 0, 0));  // left side on the clip's edge
    Frame();
    const auto& v = UIDrawList::calls().at(0).vertices;
    EXPECT_FLOAT_EQ(v[0].color.a, 0.f);  // on the left edge
    EXPECT_FLOAT_EQ(v[2].color.a, 1.f);  // at the centre, far from every edge
}

TEST_F(Panels, AlphaMultipliesThroughPanelsAndParentWidgets) {
    UIRoot* root = MakeRoot();
    UIPanel* p = MakePanel("Fade", root, 0);
    p->SetAlpha(0.5f);
    auto* parent = Q("parent", p, 0.1f, 0);
    parent->SetAlpha(0.5f);
    auto* child = Q("child", parent, 0.2f, 1);
    child->SetAlpha(0.8f);
    EXPECT_FLOAT_EQ(child->finalAlpha(), 0.2f);
    Frame();
    const auto& v = UIDrawList::calls().at(0).vertices;
    ASSERT_EQ(v.size(), 8u);
    EXPECT_FLOAT_EQ(v[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(v[4].color.a, 0.2f);

    const int fills = child->fills;
    p->SetAlpha(1.f);  // a panel fade refills what it covers
    Frame();
    EXPECT_EQ(child->fills, fills + 1);
    EXPECT_FLOAT_EQ(UIDrawList::calls()[0].vertices[4].color.a, 0.4f);
}

TEST_F(Panels, OnlyChangedOrMovedWidgetsAreRebuilt) {
    UIRoot* root = MakeRoot();
    auto* a = Q("a", root, 0.1f, 0);
    auto* b = Q("b", root, 0.2f, 1);
    Frame();
    EXPECT_EQ(a->fills, 1);
    EXPECT_EQ(UIPanel::stats().widgetsFilled, 2);

    Frame();  // nothing changed: both come from the cache
    EXPECT_EQ(a->fills, 1);
    EXPECT_EQ(b->fills, 1);
    EXPECT_EQ(UIPanel::stats().widgetsFilled, 0);
    EXPECT_EQ(UIPanel::stats().widgetsTransformed, 0);
    EXPECT_EQ(UIDrawList::calls().at(0).vertices.size(), 8u);

    a->transform()->SetLocalPosition(Vector3(10, 0, 0));  // moved: same geometry, new screen place
    Frame();
    EXPECT_EQ(a->fills, 1);
    EXPECT_EQ(UIPanel::stats().widgetsTransformed, 1);
    EXPECT_FLOAT_EQ(UIDrawList::calls()[0].vertices[0].position.x, 600.f);

    b->SetColor(Color(0.2f, 1, 0, 1));  // changed: filled again
    Frame();
    EXPECT_EQ(b->fills, 2);
    EXPECT_EQ(a->fills, 1);

    root->transform()->SetLocalPosition(Vector3(0, 5, 0));  // a parent moved: both move, neither refills
    Frame();
    EXPECT_EQ(UIPanel::stats().widgetsTransformed, 2);
    EXPECT_EQ(UIPanel::stats().widgetsFilled, 0);
}

TEST_F(Panels, InactiveAndDisabledWidgetsAreSkipped) {
    UIRoot* root = MakeRoot();
    auto* a = Q("a", root, 0.1f, 0);
    auto* b = Q("b", root, 0.2f, 1);
    a->gameObject()->SetActive(false);
    b->SetEnabled(false);
    Frame();
    EXPECT_TRUE(UIDrawList::calls().empty());
    a->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(DrawnOrder(), (std::vector<float>{0.1f}));
}

TEST_F(Panels, DestroyedWidgetsLeaveTheDrawList) {
    UIRoot* root = MakeRoot();
    auto* a = Q("a", root, 0.1f, 0);
    Q("b", root, 0.2f, 1);
    Frame();
    Destroy(a->gameObject());
    Frame();  // destroyed at the end of this frame, still drawn in it
    Frame();
    EXPECT_EQ(DrawnOrder(), (std::vector<float>{0.2f}));
}

}  // namespace
