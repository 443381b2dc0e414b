// The small common views: the one-second tip, the message box's argument
// forms, floating amount tips and the frame-rate display.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/core/MessageViewScript.h"
#include "game/core/TipsViewScript.h"
#include "tests/game/core/ViewWorld.h"

namespace {

using game::UIManager;
using game::ViewAction;
using game::ViewArgs;

class CommonViews : public core_tests::ViewWorld {
protected:
    // Gives "<no label>" when the object or its label is missing, so a wrong path fails the
    // comparison with readable text instead of dereferencing null. That also keeps a missing label
    // apart from one whose text is empty, which the frame-rate test relies on.
    static std::string LabelText(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        auto* label = go ? go->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text() : "<no label>";
    }
};

// ---- the tip ----

TEST_F(CommonViews, TipWithoutTextShowsThePlaceholderAndClosesAfterOneSecond) {
    engine::GameObject* tip = UIManager::AddView("TipsView");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(LabelText("TipsView/TipsText"), "这是一个空的提示！");
    EXPECT_EQ(UIManager::GetViewCounts(), 0) << "a tip does not block";
    // The Ref is taken while the tip is alive and reads null once the object is destroyed, so the
    // last check shows that the tip is gone from the world and not merely off the list. The two
    // runs bracket the second: open at 0.9, closed at 1.1.
    engine::Ref<engine::GameObject> ref(tip);
    RunSeconds(0.9);
    EXPECT_TRUE(IsOpen("TipsView"));
    RunSeconds(0.2);
    EXPECT_FALSE(IsOpen("TipsView"));
    EXPECT_FALSE(ref.get());
}

TEST_F(CommonViews, TipStripFitsItsText) {
    UIManager::AddView("TipsView", {std::string("金币不足！")});
    auto* label = engine::GameObject::Find("TipsView/TipsText")->GetComponent<engine::UILabel>();
    auto* strip = engine::GameObject::Find("TipsView/TextureBG")->GetComponent<engine::UIWidget>();
    EXPECT_EQ(label->text(), "金币不足！");
    int shortWidth = strip->width();
    EXPECT_GE(shortWidth, (int)label->printedSize().x + game::TipsViewScript::kPadding);

    UIManager::AddView("TipsView", {std::string("金币不足，先去收一收各科室的金币吧！")});
    strip = UIManager::showViews["TipsView"]->transform()->Find("TextureBG")->gameObject()->GetComponent<engine::UIWidget>();
    EXPECT_GT(strip->width(), shortWidth);
}

// At 1.2 seconds the first tip's time is over but the second is only 0.6 old; at 1.7 the second is
// 1.1 old and has to be gone.
TEST_F(CommonViews, ANewTipLivesOneSecondFromItsOwnOpening) {
    UIManager::AddView("TipsView", {std::string("第一条")});
    RunSeconds(0.6);
    engine::GameObject* second = UIManager::AddView("TipsView", {std::string("第二条")});
    RunSeconds(0.6);  // past the first tip's second: it must not close the new one
    ASSERT_TRUE(IsOpen("TipsView"));
    EXPECT_EQ(UIManager::showViews["TipsView"].get(), second);
    RunSeconds(0.5);
    EXPECT_FALSE(IsOpen("TipsView"));
}

// ---- the message box ----

struct MessageCase {
    // Becomes the end of the test's name through the generator at the bottom, so it must be unique
    // and hold only letters, digits and underscores.
    const char* name;
    int argCount;           // 0..5: how many of the arguments below are passed
    const char* message;    // expected message text
    const char* okLabel;    // expected OK label
    bool okCloses;
    int okActionRuns;       // after one OK click
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class MessageForms : public CommonViews, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageForms, TextsAndButtonsFollowTheArgumentCount) {
    const MessageCase& c = GetParam();
    int okRuns = 0, noRuns = 0;
    bool closedBeforeNo = false;
    ViewArgs all = {std::string("病人等太久了"), std::string("知道了"), ViewAction([&] { ++okRuns; }),
                    ViewAction([&] {
                        ++noRuns;
                        // Sampled inside the action itself, since after the click the view is gone
                        // whichever came first.
                        closedBeforeNo = !UIManager::showViews.count("MessageView");
                    }),
                    std::string("多余")};
    // Passes the first argCount entries: 0 gives an empty list and 3 stops after the OK action.
    // All five include one text too many, and the box then shows its placeholder and default label
    // as if nothing had been passed.
    ViewArgs args(all.begin(), all.begin() + c.argCount);
    ASSERT_TRUE(UIManager::AddView("MessageView", args));
    EXPECT_EQ(UIManager::GetViewCounts(), 1);
    EXPECT_EQ(LabelText("MessageView/Panel/MessageText"), c.message);
    EXPECT_EQ(LabelText("MessageView/Panel/BtnOK/OKText"), c.okLabel);

    ASSERT_TRUE(Click("MessageView/Panel/BtnOK"));
    EXPECT_EQ(okRuns, c.okActionRuns);
    EXPECT_EQ(IsOpen("MessageView"), !c.okCloses);
    // A closed box has no second button left to press, so the form that closes on OK ends here.
    // The others go on to show that OK left the box open and that the no button closes it.
    if (c.okCloses) {
        EXPECT_EQ(UIManager::GetViewCounts(), 0);
        return;
    }
    ASSERT_TRUE(Click("MessageView/Panel/BtnNO")) << "the no button always closes";
    EXPECT_FALSE(IsOpen("MessageView"));
    EXPECT_EQ(UIManager::GetViewCounts(), 0);
    // Only exactly four arguments wire up the no action; with five it is passed but does not run.
    EXPECT_EQ(noRuns, c.argCount == 4 ? 1 : 0);
    if (c.argCount == 4) {
        EXPECT_TRUE(closedBeforeNo) << "the no action runs after the view is closed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    ByLength, MessageForms,
    ::testing::Values(MessageCase{"None", 0, "这是一个空的Message!", "确定", false, 0},
                      MessageCase{"MessageOnly", 1, "病人等太久了", "确定", false, 0},
                      MessageCase{"WithOKLabel", 2, "病人等太久了", "知道了", true, 0},
                      MessageCase{"WithOKAction", 3, "病人等太久了", "知道了", false, 1},
                      MessageCase{"WithNoAction", 4, "病人等太久了", "知道了", false, 1},
                      MessageCase{"TooMany", 5, "这是一个空的Message!", "确定", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommonViews, MessageOKLabelFollowsTheLanguage) {
    Language() = game::LocalizationType::EN;
    UIManager::AddView("MessageView", {std::string("Queue full")});
    EXPECT_EQ(LabelText("MessageView/Panel/BtnOK/OKText"), "OK");
}

TEST_F(CommonViews, MessageActionMayCloseTheBoxFromItsOwnClick) {
    // With an action given, OK does not close the box by itself, so the action does it here. The
    // view is removed while its own button's click is still being handled, and the count must
    // still end at 0.
    UIManager::AddView("MessageView", {std::string("去建造？"), std::string("好"),
                                       ViewAction([] { UIManager::RemoveView("MessageView"); })});
    ASSERT_TRUE(Click("MessageView/Panel/BtnOK"));
    EXPECT_FALSE(IsOpen("MessageView"));
    EXPECT_EQ(UIManager::GetViewCounts(), 0);
}

// ---- floating tips ----

TEST_F(CommonViews, FloatingTipNeedsATextOrAnIcon) {
    // The root may already have children, so this count is both the baseline and the index at
    // which the next tip appears.
    int before = uiRoot->transform()->childCount();
    UIManager::AddFloatTipsView(uiRoot->transform(), engine::Vector3(0.f), "", "");
    EXPECT_EQ(uiRoot->transform()->childCount(), before);

    UIManager::AddFloatTipsView(uiRoot->transform(), engine::Vector3(0.f), "+120", "");
    ASSERT_EQ(uiRoot->transform()->childCount(), before + 1);
    engine::Transform* tip = uiRoot->transform()->GetChild(before);
    EXPECT_EQ(tip->Find("Label")->gameObject()->GetComponent<engine::UILabel>()->text(), "+120");
    EXPECT_FALSE(tip->Find("Icon")->gameObject()->activeSelf());

    UIManager::AddFloatTipsView(uiRoot->transform(), engine::Vector3(0.f), "", "Icon/Other/icon_gem");
    tip = uiRoot->transform()->GetChild(before + 1);
    // The two unused halves are switched off differently: a missing text disables the label
    // component, a missing icon deactivates the whole icon object.
    EXPECT_FALSE(tip->Find("Label")->gameObject()->GetComponent<engine::UILabel>()->enabled());
    auto* icon = tip->Find("Icon")->gameObject();
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(icon->GetComponent<engine::UIWidget>()->spriteName(), "Icon/Other/icon_gem");
}

TEST_F(CommonViews, FloatingTipRisesThenGoes) {
    auto* holder = engine::GameObject::Create("Holder", uiRoot->transform());
    UIManager::AddFloatTipsView(holder->transform(), engine::Vector3(30, 40, 0), "+5", "Icon/Other/icon_coin");
    ASSERT_EQ(holder->transform()->childCount(), 1);
    engine::Ref<engine::Transform> tip(holder->transform()->GetChild(0));
    RunSeconds(0.5);
    ASSERT_TRUE(tip.get());
    float y = tip->localPosition().y;
    EXPECT_GT(y, 40.f);
    EXPECT_LT(y, 140.f);
    EXPECT_FLOAT_EQ(tip->localPosition().x, 30.f);
    RunSeconds(0.6);
    EXPECT_FALSE(tip.get()) << "gone after its move time";
    EXPECT_EQ(holder->transform()->childCount(), 0);
}

// ---- frame rate ----

TEST_F(CommonViews, FrameRateLabelRefreshesEveryHalfSecond) {
    UIManager::AddView("FPSView");
    EXPECT_EQ(UIManager::GetViewCounts(), 0);
    RunSeconds(0.3);
    EXPECT_EQ(LabelText("FPSView/TextFPS"), "");
    RunSeconds(0.4);
    std::string shown = LabelText("FPSView/TextFPS");
    // An assertion and not an expectation, because std::stoi throws on an empty string. The time
    // is now 0.7 seconds, past the first refresh at 0.5.
    ASSERT_FALSE(shown.empty());
    // Frames advance by the fixed kStep, so the rate is its reciprocal: a step of 0.02 would show
    // about 50.
    EXPECT_NEAR(std::stoi(shown), 1.0 / kStep, 1.0);
}

}  // namespace
