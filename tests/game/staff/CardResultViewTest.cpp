// The draw's result and the card details: the frame after turning goes only
// to cards of level 10 and up, texts follow a language switch, and arguments
// that name no staff row open an empty view instead of failing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventManager.h"
#include "game/staff/CardInfoViewScript.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::PlayerDataManager;

class CardResult : public testing_support::PlayWorld {
protected:
    // The setting is stored before the event is raised, so that a handler which reads the language
    // back gets the new one. GetSetting's result is changed here and handed back through
    // SetSetting.
    static void SwitchTo(game::LocalizationType lang) {
        auto setting = PlayerDataManager::GetSetting();
        setting.localizationType = lang;
        PlayerDataManager::SetSetting(setting);
        game::EventManager::CallEvent(game::GameEventType::OnLanguageChanged);
    }
};

TEST_F(CardResult, OnlyCardsOfLevelTenAndUpGetTheFrame) {
    ASSERT_TRUE(Boot());
    // 1009 is level 9, 1010 level 10; 8016 and 14011 are the packs' masters
    const std::vector<int> drawn = {1009, 1010, 8016, 2001, 14011};
    // The cards are named from Card1 in the order of this list, hence the i + 1 in the lookups
    // below.
    game::UIManager::AddView("CardResultView", {drawn});
    RunFrames(2);
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_TRUE(Find("CardResultView/Grid/Card" + std::to_string(i + 1) + "/Mask")) << "face down at first";
    ASSERT_TRUE(Tap("CardResultView/BtnOK"));
    RunSeconds(0.3);
    EXPECT_FALSE(Find("CardResultView/Grid/Card1/fx_ui_biankuang")) << "no frame before the wait";
    // With the 0.3 seconds above this makes 0.8 since the press; by then the masks must be gone
    // and the frames in place.
    RunSeconds(0.5);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const std::string card = "CardResultView/Grid/Card" + std::to_string(i + 1);
        EXPECT_FALSE(Find(card + "/Mask")) << card;
        // The last three digits of an id give the level here: 8016 % 1000 is 16 and expects a
        // frame, 2001 % 1000 is 1 and expects none.
        EXPECT_EQ(Find(card + "/fx_ui_biankuang") != nullptr, drawn[i] % 1000 >= 10) << card;
    }
}

TEST_F(CardResult, TextsFollowALanguageSwitch) {
    ASSERT_TRUE(Boot());
    // The result view takes a list of ids, the details view a single id. Both stay open across the
    // switch, so the new texts must reach labels already on screen.
    game::UIManager::AddView("CardResultView", {std::vector<int>{8016}});
    game::UIManager::AddView("CardInfoView", {8016});
    RunFrames(2);
    EXPECT_EQ(LabelText("CardResultView/Grid/Card1/Title"), "神医华老");
    EXPECT_EQ(LabelText("CardInfoView/Window/TitleBar/Title"), "神医华老");
    EXPECT_EQ(LabelText("CardInfoView/Level"), "等级：16");
    SwitchTo(game::LocalizationType::EN);
    RunFrames(1);
    EXPECT_EQ(LabelText("CardResultView/Grid/Card1/Title"), "Master Hua");
    EXPECT_EQ(LabelText("CardInfoView/Window/TitleBar/Title"), "Master Hua");
    EXPECT_EQ(LabelText("CardInfoView/Level"), "Level: 16");
    EXPECT_EQ(LabelText("CardInfoView/Cost"), "Cost: 5.55");
    EXPECT_EQ(LabelText("CardInfoView/Buff"), "Buff: 0.52");
}

TEST_F(CardResult, FiguresReadAsThePlayerExpects) {
    struct Case {
        float value;
        const char* text;
    };
    // salary / 100 and goldUp - 1 in single precision: no float noise on the card
    const std::vector<Case> cases = {{1.1f, "1.1"},   {1.02f - 1.f, "0.02"}, {555.f / 100.f, "5.55"},
                                     {0.f, "0"},      {1.f - 1.f, "0"},      {12.f, "12"},
                                     {-0.f, "0"},     {1.48f - 1.f, "0.48"}};
    // 1.02f - 1.f is about 0.01999998 and has to read 0.02, and a negative zero has to lose its
    // sign.
    for (const Case& c : cases) EXPECT_EQ(game::CardInfoViewScript::Figure(c.value), c.text) << c.value;
}

TEST_F(CardResult, ArgumentsThatNameNoStaffOpenQuietly) {
    ASSERT_TRUE(Boot());
    game::UIManager::AddView("CardInfoView", {99999});
    RunFrames(2);
    EXPECT_TRUE(ViewOpen("CardInfoView"));
    EXPECT_TRUE(LogContains("CardInfoView: staff 99999 is not in the staff table"));
    ASSERT_TRUE(Tap("CardInfoView/Window/BtnClose"));
    EXPECT_FALSE(ViewOpen("CardInfoView"));
    // A string stands where the list of ids belongs; the view must open with no cards at all.
    game::UIManager::AddView("CardResultView", {std::string("no list")});
    RunFrames(2);
    EXPECT_TRUE(ViewOpen("CardResultView"));
    EXPECT_FALSE(Find("CardResultView/Grid/Card1"));
    // Even without cards the button takes two presses: the view is still there for the second one,
    // which closes it.
    ASSERT_TRUE(Tap("CardResultView/BtnOK"));
    RunSeconds(0.7);
    ASSERT_TRUE(Tap("CardResultView/BtnOK"));
    EXPECT_FALSE(ViewOpen("CardResultView"));
}

}  // namespace
