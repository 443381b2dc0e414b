// Pointer routing: clicks and click lists, button looks, the topmost hit area
// taking a press, drags cancelling clicks, touches, and IsOverUI.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIHitBox.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using ui_test::CenterOf;
using ui_test::UITest;

// Feeds synthetic mouse and touch input through UIInput and checks which button, listener or hit
// box reacts. The fixture builds a fresh root for each test, and Button hangs a clickable quad
// under it. Input is queued first and takes effect only as frames run, so tests build the scene,
// run a Frame to lay it out, inject a gesture, then run enough frames for it to play out before
// checking. Root coordinates start at the middle of the 1280 x 720 screen, so a widget at the
// origin is hit at (640, 360).
class Input_ : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        root = MakeRoot();
    }
    // The UIButton goes on the quad's own object, so the quad is both its look and its area. At
    // the default position it covers x 580..700 and y 330..390 in screen pixels, which the tap
    // points below rely on.
    UIButton* Button(const char* name, Component* parent, Vector3 pos = Vector3(0.f), int depth = 0) {
        auto* q = Make<UIColorQuad>(name, parent, 120, 60, pos);
        q->SetDepth(depth);
        return q->gameObject()->AddComponent<UIButton>();
    }
    UIRoot* root = nullptr;
};
using UIInputRouting = Input_;

TEST_F(UIInputRouting, TapRunsTheClickListWithCurrentSet) {
    UIButton* b = Button("Ok", root);
    std::vector<UIButton*> seen;
    b->onClick.push_back([&] { seen.push_back(UIButton::current); });
    b->onClick.push_back([&] { seen.push_back(UIButton::current); });
    Frame();
    Tap(Vector2(640, 360));
    RunFrames(2);
    // Both entries ran, in one click, and each saw this button as current. Afterwards current must
    // be back to null, so code outside a click never sees a stale button.
    EXPECT_EQ(seen, (std::vector<UIButton*>{b, b}));
    EXPECT_EQ(UIButton::current, nullptr);
}

TEST_F(UIInputRouting, TapBesideTheButtonOrReleasedElsewhereDoesNotClick) {
    UIButton* b = Button("Ok", root);
    int clicks = 0;
    b->onClick.push_back([&] { ++clicks; });
    Frame();
    Tap(Vector2(640 + 70, 360));  // just past the right edge
    RunFrames(2);
    EXPECT_EQ(clicks, 0);
    // The release at x = 900 is 200 pixels past the right edge at 700, so press and release do not
    // share a target and no click may follow.
    InputInjector::Drag(Vector2(640, 360), Vector2(900, 360), 3);  // pressed on it, let go far away
    RunFrames(6);
    EXPECT_EQ(clicks, 0);
    // This moves only about 3 pixels, which has to stay below the distance that turns a press into
    // a drag, since a drag cancels the click.
    InputInjector::Drag(Vector2(640, 360), Vector2(643, 361), 2);  // a wobble is still a click
    RunFrames(5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIInputRouting, TouchTapClicksToo) {
    UIButton* b = Button("Ok", root);
    int clicks = 0;
    b->onClick.push_back([&] {
        ++clicks;
        // A failed ASSERT here leaves only the lambda, not the test. It still keeps the next line
        // from reading through a null touch.
        ASSERT_NE(UIInput::currentTouch(), nullptr);
        EXPECT_TRUE(UIInput::currentTouch()->isTouch);
    });
    Frame();
    InputInjector::TouchTap(Vector2(630, 350));
    RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

// One stacking situation for two overlapping buttons. With samePanel set, panelB is ignored and
// both buttons go into A's panel, so only widget depth and creation order can decide.
struct OverlapCase {
    const char* name;
    bool samePanel;
    int panelA, depthA;  // button A, made first
    int panelB, depthB;
    char expected;
};

class Overlap : public Input_, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(Overlap, TopmostButtonTakesThePress) {
    const OverlapCase& c = GetParam();
    UIPanel* pa = MakePanel("PanelA", root, c.panelA);
    UIPanel* pb = c.samePanel ? pa : MakePanel("PanelB", root, c.panelB);
    UIButton* a = Button("A", pa, Vector3(0.f), c.depthA);
    // B is shifted by (20, 10), so it covers 600..720 x 340..400 against A's 580..700 x 330..390.
    // The tap at (650, 365) lies inside both.
    UIButton* b = Button("B", pb, Vector3(20, 10, 0), c.depthB);
    std::string clicked;
    a->onClick.push_back([&] { clicked += 'A'; });
    b->onClick.push_back([&] { clicked += 'B'; });
    Frame();
    Tap(Vector2(650, 365));  // where both overlap
    RunFrames(2);
    // Comparing the whole string also catches a press that reaches both buttons, which would give
    // "AB" or "BA". Raycast must name the same winner as the click.
    EXPECT_EQ(clicked, std::string(1, c.expected));
    EXPECT_EQ(UIInput::Raycast(Vector2(650, 365))->name(), std::string(1, c.expected));
}

// Panel depth is compared first: A in panel 3 wins with widget depth 0 against B's 50 in panel 1.
// Widget depth counts only inside one panel, and a full tie goes to whatever is drawn later, here
// B.
INSTANTIATE_TEST_SUITE_P(UI, Overlap,
                         ::testing::Values(OverlapCase{"WidgetDepthInOnePanel", true, 0, 5, 0, 2, 'A'},
                                           OverlapCase{"PanelDepthBeatsWidgetDepth", false, 3, 0, 1, 50, 'A'},
                                           OverlapCase{"HigherPanelWins", false, 1, 9, 2, 0, 'B'},
                                           OverlapCase{"EqualPanelDepthsLaterPanelWins", false, 0, 9, 0, 0, 'B'},
                                           OverlapCase{"EqualDepthsLaterDrawnWins", true, 0, 1, 0, 1, 'B'}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIInputRouting, ButtonLooksFollowThePointer) {
    UIButton* b = Button("Ok", root);
    // With no fade time the colour is final in the frame the state changes, so it can be compared
    // exactly after a single Frame.
    b->duration = 0.f;
    UIWidget* w = b->targetWidget();
    ASSERT_NE(w, nullptr);
    // The colour is set before the first Frame because the button takes its default colour from
    // the widget. That default is what the Normal state must restore at the end.
    w->SetColor(Color(0.1f, 0.2f, 0.3f, 1));
    Frame();
    EXPECT_EQ(b->defaultColor(), Color(0.1f, 0.2f, 0.3f, 1));
    Input::QueueMouseMove(Vector2(640, 360));
    Frame();
    EXPECT_EQ(b->state(), UIButton::State::Hover);
    EXPECT_EQ(w->color(), b->hover);
    Input::QueueMouseButton(0, true, Vector2(640, 360));
    Frame();
    EXPECT_EQ(b->state(), UIButton::State::Pressed);
    EXPECT_EQ(w->color(), b->pressed);
    Input::QueueMouseButton(0, false, Vector2(640, 360));
    Frame();
    EXPECT_EQ(b->state(), UIButton::State::Hover);  // still under the mouse
    Input::QueueMouseMove(Vector2(100, 100));
    Frame();
    EXPECT_EQ(b->state(), UIButton::State::Normal);
    EXPECT_EQ(w->color(), Color(0.1f, 0.2f, 0.3f, 1));
}

TEST_F(UIInputRouting, ColourChangesTakeTheirDuration) {
    UIButton* b = Button("Ok", root);
    b->duration = 0.2f;
    UIWidget* w = b->targetWidget();
    Frame();
    // The false asks for a fade and the true further down for an immediate change. After one step
    // the fade is about a sixth done (1/30 of 0.2 s), so the colour may equal neither end.
    b->SetState(UIButton::State::Pressed, false);
    Frame();  // one 1/30 s step into 0.2 s
    EXPECT_NE(w->color(), b->pressed);
    EXPECT_NE(w->color(), Color::white());
    // 0.25 s is longer than the whole 0.2 s fade, so the colour must have arrived exactly and not
    // merely come close.
    RunSeconds(0.25);
    EXPECT_EQ(w->color(), b->pressed);
    b->SetState(UIButton::State::Normal, true);
    EXPECT_EQ(w->color(), Color::white());
}

// Records the sprite names a button asks for.
class NamedSprite : public UIColorQuad {
public:
    // Starts as the sprite the button should treat as its normal one. The test expects this name
    // back when a look has no sprite of its own.
    std::string name = "btn_normal";
    void SetSpriteName(const std::string& n) override { name = n; }
    std::string spriteName() const override { return name; }
};

TEST_F(UIInputRouting, ButtonSwapsSpritesPerLook) {
    auto* sprite = Make<NamedSprite>("Sprite", root, 100, 50);
    auto* b = sprite->gameObject()->AddComponent<UIButton>();
    b->pressedSprite = "btn_down";
    b->disabledSprite = "btn_grey";
    Frame();
    // No frame runs between these calls and the checks, so sprite and colour must change inside
    // the calls themselves.
    b->SetState(UIButton::State::Pressed, true);
    EXPECT_EQ(sprite->name, "btn_down");
    b->SetState(UIButton::State::Hover, true);  // no hover sprite: the normal one
    EXPECT_EQ(sprite->name, "btn_normal");
    b->SetIsEnabled(false);
    EXPECT_EQ(sprite->name, "btn_grey");
    EXPECT_EQ(sprite->color(), b->disabledColor);
}

// Both buttons share one place, with Top one depth higher. Disabling Top must silence its list
// without opening a hole, or a press on a greyed button would trigger whatever is underneath.
TEST_F(UIInputRouting, DisabledButtonIgnoresClicksButStillCoversWhatIsBelow) {
    UIButton* below = Button("Below", root, Vector3(0.f), 0);
    UIButton* top = Button("Top", root, Vector3(0.f), 1);
    int belowClicks = 0, topClicks = 0;
    below->onClick.push_back([&] { ++belowClicks; });
    top->onClick.push_back([&] { ++topClicks; });
    top->SetIsEnabled(false);
    Frame();
    Tap(Vector2(640, 360));
    RunFrames(2);
    EXPECT_EQ(topClicks, 0);
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(top->state(), UIButton::State::Disabled);
    top->SetIsEnabled(true);
    Tap(Vector2(640, 360));
    RunFrames(2);
    EXPECT_EQ(topClicks, 1);
}

TEST_F(UIInputRouting, ClickListMayDestroyItsButton) {
    UIButton* b = Button("Close", root);
    int after = 0;
    // Destroy takes effect at the end of the frame, so the button and its list outlive this call
    // and the second entry still runs. Without that delay the loop over onClick would walk freed
    // memory.
    b->onClick.push_back([&] { Destroy(b->gameObject()); });
    b->onClick.push_back([&] { ++after; });
    Frame();
    Tap(Vector2(640, 360));
    RunFrames(3);
    EXPECT_EQ(after, 1);  // the list ran to its end
    EXPECT_EQ(UIButton::current, nullptr);
}

// The points follow from the positions: Background at -300 is 200 wide and covers x 240..440, so
// 340 is inside and 445 is 5 pixels outside. Only widgets that are drawn and block the pointer
// count.
TEST_F(UIInputRouting, IsOverUIFollowsDrawnWidgetsAndHitAreas) {
    UIPanel* p = MakePanel("Hud", root, 2);
    Make<UIColorQuad>("Background", p, 200, 100, Vector3(-300, 0, 0));
    Button("Ok", p, Vector3(300, 0, 0));
    auto* hidden = Make<UIColorQuad>("Hidden", p, 100, 100, Vector3(0, 250, 0));
    hidden->SetAlpha(0.f);
    auto* empty = Make<UILabel>("Empty", p, 100, 100, Vector3(0, -250, 0));
    (void)empty;
    auto* see = Make<UIColorQuad>("Decor", p, 100, 100, Vector3(0, 150, 0));
    see->blocksPointer = false;
    Frame();
    struct Case {
        Vector2 point;
        bool over;
    };
    for (Case c : {Case{{340, 360}, true},    // background centre
                   Case{{445, 360}, false},   // just beside it
                   Case{{940, 360}, true},    // the button
                   Case{{640, 610}, false},   // fully transparent widget
                   Case{{640, 110}, false},   // a label with no text
                   Case{{640, 510}, false},   // drawn, but lets the pointer through
                   Case{{640, 360}, false}})  // open hospital
        EXPECT_EQ(UIInput::IsOverUI(c.point), c.over) << c.point.x << "," << c.point.y;
    // Background is over UI but has no hit area, so IsOverUI and Raycast disagree here on purpose:
    // the first asks whether UI covers the point, the second what would take a press.
    EXPECT_EQ(UIInput::Raycast(Vector2(340, 360)), nullptr);  // no hit area: nothing to press
}

TEST_F(UIInputRouting, PressThatBeganOverUIStaysOverUIWhileDragging) {
    Make<UIColorQuad>("Bar", root, 200, 100);
    Frame();
    Input::QueueMouseButton(0, true, Vector2(640, 360));
    Frame();
    // (100, 100) is well outside the bar, which covers 540..740 x 310..410. isOverUI stays true
    // because the press began on the bar, and drops once the button is released out here.
    Input::QueueMouseMove(Vector2(100, 100));
    Frame();
    EXPECT_TRUE(UIInput::isOverUI());
    Input::QueueMouseButton(0, false, Vector2(100, 100));
    Frame();
    EXPECT_FALSE(UIInput::isOverUI());
}

TEST_F(UIInputRouting, ListenerGetsPressDragAndClick) {
    auto* q = Make<UIColorQuad>("Handle", root, 100, 100);
    UIEventListener* l = UIEventListener::Get(q->gameObject());
    // Get adds a listener on first use and returns the same one afterwards, so callbacks set
    // through separate calls end up together. It also makes sure there is a hit box, without which
    // no press would arrive.
    EXPECT_EQ(UIEventListener::Get(q->gameObject()), l);
    EXPECT_NE(q->GetComponent<UIHitBox>(), nullptr);
    std::vector<std::string> events;
    Vector2 dragged(0.f);
    l->onPress = [&](GameObject*, bool down) { events.push_back(down ? "down" : "up"); };
    l->onDragStart = [&](GameObject*) { events.push_back("start"); };
    l->onDrag = [&](GameObject*, Vector2 d) { dragged += d; };
    l->onDragEnd = [&](GameObject*) { events.push_back("end"); };
    l->onClick = [&](GameObject*) { events.push_back("click"); };
    Frame();
    // Drag start comes after the press, drag end before the release, and no click follows. The
    // onDrag steps are summed: from (640, 360) to (700, 330) they must add up to (60, -30), with
    // nothing lost before the drag was recognised.
    InputInjector::Drag(Vector2(640, 360), Vector2(700, 330), 4);
    RunFrames(7);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "start", "end", "up"}));
    EXPECT_NEAR(dragged.x, 60.f, 0.01f);
    EXPECT_NEAR(dragged.y, -30.f, 0.01f);
    events.clear();
    Tap(Vector2(640, 360));
    RunFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(UIInputRouting, ExplicitHitBoxAreaAndRoutingSwitch) {
    auto* go = GameObject::Create("Zone", root->transform());
    auto* box = go->AddComponent<UIHitBox>();
    // The object has no widget to follow, so the area comes from center and size: 100 units right
    // of the middle and 50 wide gives x 715..765. The middle of the screen itself stays empty.
    box->followWidget = false;
    box->center = Vector2(100, 0);
    box->size = Vector2(50, 50);
    int clicks = 0;
    UIEventListener::Get(go)->onClick = [&](GameObject*) { ++clicks; };
    Frame();
    EXPECT_EQ(UIInput::Raycast(Vector2(740, 360)), go);
    EXPECT_EQ(UIInput::Raycast(Vector2(640, 360)), nullptr);
    UIInput::eventsEnabled = false;
    Tap(Vector2(740, 360));
    RunFrames(2);
    EXPECT_EQ(clicks, 0);
    // The switch is static and would outlast this test, so it is turned back on here. The second
    // tap shows that routing resumes and that the ignored tap was not kept for later.
    UIInput::eventsEnabled = true;
    Tap(Vector2(740, 360));
    RunFrames(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
