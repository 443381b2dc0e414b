// The main menu as a player meets it: its buttons open their views, and the
// investor's offer appears only when a video is available and always goes
// back to polling, however its view goes away.
#include <gtest/gtest.h>

#include "engine/ads/AdsService.h"
#include "engine/resources/Resources.h"
#include "game/progression/MenuViewScript.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::MenuViewScript;

class MenuView : public testing_support::PlayWorld {
protected:
    MenuViewScript* Menu() {
        engine::GameObject* v = View("MenuView");
        return v ? v->GetComponent<MenuViewScript>() : nullptr;
    }
    // Runs until the availability poll has shown the offer button (about a minute).
    bool WaitForOffer() {
        return RunUntil([] { return Find("MenuView/btnTouZhi") != nullptr; }, 75.0);
    }
    void SetUp() override {
        PlayWorld::SetUp();
        engine::AdsService::Boot("always");
        ASSERT_TRUE(Boot());
        engine::AdsService::Boot("always");
        // a stand-in offer view: the real one comes with the investment screens
        auto roots = engine::Resources::roots();
        roots.push_back(HR_TEST_ASSET_DIR "/Progression");
        engine::Resources::SetRoots(roots);
    }
};

TEST_F(MenuView, ButtonsOpenTheirViews) {
    EXPECT_TRUE(Tap("MenuView/btnManagement"));
    EXPECT_TRUE(ViewOpen("ManagementView"));
    game::UIManager::RemoveAllView();
    RunFrames(1);
    // views that come later: the view manager says which one it could not open
    EXPECT_TRUE(Tap("MenuView/btnCard"));
    EXPECT_TRUE(ViewOpen("CardView"));
    game::UIManager::RemoveAllView();
    RunFrames(1);
    EXPECT_TRUE(Tap("MenuView/btnTask"));
    EXPECT_TRUE(ViewOpen("NewTaskView"));
    game::UIManager::RemoveAllView();
    RunFrames(1);
    EXPECT_TRUE(Tap("MenuView/btnSetting"));
    EXPECT_TRUE(ViewOpen("SettingView"));
    EXPECT_TRUE(game::UIManager::showViews.count("MenuView")) << "a close-all never closes the menu";
}

TEST_F(MenuView, OfferAppearsAfterAMinuteAndComesBackAfterACloseAll) {
    EXPECT_EQ(Find("MenuView/btnTouZhi"), nullptr) << "hidden right after the menu opens";
    RunSeconds(30);
    EXPECT_EQ(Find("MenuView/btnTouZhi"), nullptr);
    ASSERT_TRUE(WaitForOffer());

    ASSERT_TRUE(Tap("MenuView/btnTouZhi"));
    ASSERT_TRUE(ViewOpen("TouZhiView"));
    EXPECT_FALSE(Menu()->begintimer) << "the poll pauses while the offer is open";
    // a level-up or any close-all takes the offer view away without an answer
    game::UIManager::RemoveAllView();
    RunFrames(2);
    EXPECT_TRUE(Menu()->begintimer) << "the poll runs again";
    EXPECT_EQ(Find("MenuView/btnTouZhi"), nullptr);
    // and a video that nobody asked for pays no investment
    engine::AdsService::ShowRewardedVideo();
    RunSeconds(7);
    EXPECT_FALSE(ViewOpen("TouZhiResultView"));
    EXPECT_FALSE(LogContains("Add TouZhiResultView Faild !"));
    ASSERT_TRUE(WaitForOffer()) << "the offer comes back a minute later";
}

TEST_F(MenuView, RefusalAndAWatchedVideoBothEndTheOffer) {
    ASSERT_TRUE(WaitForOffer());
    ASSERT_TRUE(Tap("MenuView/btnTouZhi"));
    // the offer view's refusal is the action it was given
    ASSERT_TRUE(ViewOpen("TouZhiView"));
    EXPECT_FALSE(Menu()->begintimer);
    ASSERT_TRUE(Tap("TouZhiView/BtnNO"));
    EXPECT_FALSE(ViewOpen("TouZhiView"));
    EXPECT_TRUE(Menu()->begintimer);
    EXPECT_EQ(Find("MenuView/btnTouZhi"), nullptr);

    ASSERT_TRUE(WaitForOffer());
    ASSERT_TRUE(Tap("MenuView/btnTouZhi"));
    ASSERT_TRUE(Tap("TouZhiView/BtnOK"));  // the player accepts: the video plays to its end
    EXPECT_FALSE(ViewOpen("TouZhiView"));
    RunSeconds(7);
    EXPECT_TRUE(ViewOpen("TouZhiResultView")) << "the reward opens the result view";
    EXPECT_TRUE(Menu()->begintimer);
    EXPECT_EQ(Find("MenuView/btnTouZhi"), nullptr);
}

}  // namespace
