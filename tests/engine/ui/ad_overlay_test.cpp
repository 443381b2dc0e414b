// The advert overlay as the service's presenter: a show puts it above every
// view and in front of every tap, its countdown runs on game time, and when
// it ends (or is cut short) the service's callbacks arrive once, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdsService.h"
#include "engine/scene/World.h"
#include "engine/ui/AdVideoOverlay.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using Calls = std::vector<std::string>;

class AdOverlay : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // a view like the game's topmost ones, covering the screen, with a button in the middle
        root = MakeRoot();
        view = MakePanel("TopView", root, 950);
        auto* bg = Make<UIColorQuad>("Background", view, 1280, 720);
        bg->SetDepth(0);
        button = Make<UIColorQuad>("Button", view, 200, 80)->gameObject()->AddComponent<UIButton>();
        button->onClick.push_back([this] { ++clicks; });
    }

    // Boots the service in `mode`, records its callbacks and installs the overlay.
    void Start(const std::string& mode) {
        AdsService::Boot(mode);
        AdsService::Init({});
        AdsService::SubscribeReward(
            [this](const std::string&, const std::string& placement, float) { seen.push_back("reward " + placement); });
        AdsService::SubscribeClosed([this](const std::string& placement) { seen.push_back("closed " + placement); });
        AdVideoOverlay::Install();
    }

    void TapMiddle() {
        Tap(Vector2(640, 360));
        RunFrames(2);
    }

    UIRoot* root = nullptr;
    UIPanel* view = nullptr;
    UIButton* button = nullptr;
    int clicks = 0;
    Calls seen;
};

TEST_F(AdOverlay, ShowsAboveEveryViewUntilTheCountdownEndsThenRewardsOnce) {
    Start("always");
    AdsService::ShowRewardedVideo();
    AdVideoOverlay* overlay = AdVideoOverlay::current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->placement(), "rewarded_video");
    RunFrames(1);
    ASSERT_NE(overlay->panel(), nullptr);
    EXPECT_GT(overlay->panel()->depth(), view->depth());
    EXPECT_FALSE(overlay->panel()->widgets().empty());
    GameObject* top = UIInput::Raycast(Vector2(640, 360));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name(), "Dim");
    // a scene change (the loading screen) must not end the video
    EXPECT_EQ(overlay->gameObject()->scene(), World::Get().dontDestroyScene());
    EXPECT_EQ(overlay->countdownLabel()->text(), "5");

    RunSeconds(2.2);
    EXPECT_EQ(overlay->countdownLabel()->text(), "3");
    RunSeconds(2.5);  // 4.7 s in: still playing, nothing handed out yet
    ASSERT_EQ(AdVideoOverlay::current(), overlay);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(AdsService::IsPlaying());

    RunSeconds(0.6);
    EXPECT_EQ(AdVideoOverlay::current(), nullptr);
    EXPECT_EQ(GameObject::Find("AdVideoOverlay"), nullptr);
    EXPECT_EQ(seen, (Calls{"reward rewarded_video", "closed rewarded_video"}));
    EXPECT_FALSE(AdsService::IsPlaying());
    RunSeconds(3);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(AdOverlay, TapsDuringTheVideoDoNotReachTheGame) {
    Start("always");
    RunFrames(1);
    TapMiddle();
    ASSERT_EQ(clicks, 1) << "the button under the overlay should work before the video";

    AdsService::ShowRewardedVideo();
    RunFrames(1);
    TapMiddle();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(UIInput::IsOverUI(Vector2(5, 5)));  // nor does a tap reach the hospital behind

    RunSeconds(AdVideoOverlay::kSeconds + 0.5);
    TapMiddle();
    EXPECT_EQ(clicks, 2);
}

TEST_F(AdOverlay, DestroyedEarlyClosesWithoutRewardAndTheNextShowWorks) {
    Start("always");
    AdsService::ShowRewardedVideo();
    RunFrames(10);
    ASSERT_NE(AdVideoOverlay::current(), nullptr);
    Destroy(AdVideoOverlay::current()->gameObject());
    RunFrames(2);
    EXPECT_EQ(AdVideoOverlay::current(), nullptr);
    EXPECT_EQ(seen, (Calls{"closed rewarded_video"}));
    EXPECT_FALSE(AdsService::IsPlaying());

    seen.clear();
    AdsService::ShowRewardedVideo();
    EXPECT_NE(AdVideoOverlay::current(), nullptr);
    RunSeconds(AdVideoOverlay::kSeconds + 0.5);
    EXPECT_EQ(seen, (Calls{"reward rewarded_video", "closed rewarded_video"}));
}

TEST_F(AdOverlay, ThePlayersCloseButtonEndsTheVideoWithoutReward) {
    Start("always");
    AdsService::ShowRewardedVideo();
    RunSeconds(2.0);
    AdVideoOverlay* overlay = AdVideoOverlay::current();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->closeButton(), nullptr);
    const Rect r = overlay->closeButton()->GetComponent<UIWidget>()->screenRect();
    Tap(Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
    RunFrames(3);
    EXPECT_EQ(AdVideoOverlay::current(), nullptr);
    EXPECT_EQ(seen, (Calls{"closed rewarded_video"}));
    EXPECT_EQ(clicks, 0) << "the tap closed the video and reached nothing under it";
    RunSeconds(AdVideoOverlay::kSeconds);
    EXPECT_EQ(seen, (Calls{"closed rewarded_video"})) << "no late reward";
}

TEST_F(AdOverlay, NoOverlayWhenTheServiceNeedsNone) {
    {
        SCOPED_TRACE("--ads instant rewards at once");
        Start("instant");
        AdsService::ShowRewardedVideo();
        EXPECT_EQ(AdVideoOverlay::current(), nullptr);
        RunFrames(1);
        EXPECT_EQ(seen, (Calls{"reward rewarded_video", "closed rewarded_video"}));
    }
    {
        SCOPED_TRACE("uninstalled: the service's own timer plays");
        seen.clear();
        Start("always");
        AdVideoOverlay::Uninstall();
        AdsService::ShowRewardedVideo();
        EXPECT_EQ(AdVideoOverlay::current(), nullptr);
        RunSeconds(AdsService::kVideoSeconds + 0.5);
        EXPECT_EQ(seen, (Calls{"reward rewarded_video", "closed rewarded_video"}));
    }
}

TEST_F(AdOverlay, HeadlessApplicationKeepsTheServiceTimer) {
    // the fixture's application runs headless: nothing was installed at start-up
    AdsService::Init({});
    int rewards = 0;
    AdsService::SubscribeReward([&](const std::string&, const std::string&, float) { ++rewards; });
    RunSeconds(AdsService::kFirstFillMax + 0.5);  // the first video is ready by then
    AdsService::ShowRewardedVideo();
    ASSERT_TRUE(AdsService::IsPlaying());
    EXPECT_EQ(AdVideoOverlay::current(), nullptr);
    RunSeconds(AdsService::kVideoSeconds + 0.5);
    EXPECT_EQ(rewards, 1);
}

}  // namespace
