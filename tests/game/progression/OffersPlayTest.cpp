// Campaigns, investors and the shop as a player meets them in the shipped
// game: the propaganda tab of the management menu, an investor walking in
// and tapped in the hospital, the menu's offer, and the shop's packs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdsService.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "game/boot/GameManager.h"
#include "game/data/GlobalProfile.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerInputManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Util.h"
#include "game/progression/AdsComp.h"
#include "game/progression/MenuViewScript.h"
#include "game/progression/TouZhiResultViewScript.h"
#include "game/simulation/InvestorSpawner.h"
#include "game/simulation/SimulationLinks.h"
#include "game/simulation/TouZhiComp.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::PlayerDataManager;

// Fixture for the offer tests. The Saved helpers read the save, so a check on them proves that a
// change was stored and not only shown. The investor helpers build on each other: one brings the
// figure in and aims the camera, one taps it, and the last joins both and checks that the offer
// opened.
class OffersPlay : public testing_support::PlayWorld {
protected:
    static int SavedCoin() { return Saved()["coin"]; }
    static int SavedGem() { return Saved()["gem"]; }
    // -1 stands for no campaign, and the end time is then 0; both are checked once a campaign has
    // run out.
    static int SavedPropa() { return Saved()["propaganda"]["propaID"]; }
    static int64_t SavedEnd() { return Saved()["propaganda"]["endTimestemp"]; }

    // Null while the result view is closed. The pointer belongs to the open view, so read the
    // reward from it before tapping the button that closes it.
    static game::TouZhiResultViewScript* Result() {
        engine::GameObject* v = View("TouZhiResultView");
        return v ? v->GetComponent<game::TouZhiResultViewScript>() : nullptr;
    }
    static game::InvestorSpawner* Spawner() {
        engine::GameObject* go = Find("Investors");
        return go ? go->GetComponent<game::InvestorSpawner>() : nullptr;
    }

    // Brings an investor in, waits for it to arrive and turns the camera to it.
    game::TouZhiComp* InvestorArrived(engine::Ref<engine::GameObject>& out) {
        // `out` is filled as soon as the figure is spawned, so it may hold an object even when
        // this returns null. The returned component lives on that object and must not be used once
        // `out` has become empty.
        game::InvestorSpawner* spawner = Spawner();
        if (!spawner) return nullptr;
        out = spawner->SpawnInvestor();
        game::TouZhiComp* investor = out ? out->GetComponent<game::TouZhiComp>() : nullptr;
        // The reference is tested before `isReady` on every pass, so a figure destroyed on its way
        // in is never read; the wait then runs to its 60 seconds and gives null.
        if (!investor || !RunUntil([&] { return out.get() && investor->isReady; }, 60.0)) return nullptr;
        // The camera has to be on the figure before it is tapped, because TapFigure refuses a
        // point that is off screen. The frames after it let the new view take effect.
        game::PlayerInputManager::LookAtPoint(out->transform()->position(), 0.f);
        RunFrames(3);
        return investor;
    }
    // Taps the figure on screen, as a finger does.
    bool TapFigure(engine::GameObject* go) {
        // Projects the figure to the screen and sends a real tap there, so the game's own input
        // path picks it. False means that no tap was sent, not that the tap hit nothing.
        engine::Camera* camera = game::UIManager::GetCamera();
        if (!camera || !go) return false;
        // The tap is aimed 0.9 units above the figure's origin, at the body and not at the floor
        // it stands on.
        const engine::Vector3 p = camera->WorldToScreenPoint(go->transform()->position() + engine::Vector3(0.f, 0.9f, 0.f));
        const engine::Vector2 at(p.x, p.y);
        // A point within 4 pixels of an edge counts as off screen. A point under the interface is
        // refused too, since the tap would land on a view and not on the figure.
        if (p.x < 4 || p.y < 4 || p.x > engine::Screen::width() - 4 || p.y > engine::Screen::height() - 4 ||
            engine::UIInput::IsOverUI(at))
            return false;
        engine::InputInjector::Tap(at);
        RunFrames(3);
        return true;
    }
    // Holds the callback of a video that is playing, until the test ends the video by calling it
    // with true or false. Empty when no video has been started.
    std::function<void(bool)> closeVideo;
    // An investor in, tapped: its offer open. Null when any step failed.
    game::TouZhiComp* InvestorOffering(engine::Ref<engine::GameObject>& out) {
        // The steps run in order and stop at the first failure: a figure that has not arrived is
        // not tapped, and the offer is looked for only after a tap was sent.
        game::TouZhiComp* investor = InvestorArrived(out);
        if (!investor || !TapFigure(out.get()) || !ViewOpen("TouZhiView")) return nullptr;
        return investor;
    }
    // Each step needs the view that the step before it opened, so the chain stops at the first tap
    // that fails. The menu has to be on screen, with the management view closed.
    bool OpenPropagandaTab() {
        return Tap("MenuView/btnManagement") && Tap("ManagementView/TabBar/BtnPropaganda") && ViewOpen("PropagandaView");
    }
};

// ---------------------------------------------------------------- propaganda

TEST_F(OffersPlay, ACampaignStartedOnItsTabTakesItsCoinsAndRunsItsTimeAndAgainExtendsIt) {
    // Adding the difference brings the total to exactly 1000 whatever a new game starts with, so
    // the sums below are fixed: 1000, then 700, then 400.
    ASSERT_TRUE(Boot(1280, 720, [] { PlayerDataManager::AddCoin(1000 - PlayerDataManager::GetCoin()); }));
    ASSERT_TRUE(OpenPropagandaTab());
    EXPECT_EQ(Find("PropagandaView/Detail/CurrInfo"), nullptr) << "nothing runs yet";
    EXPECT_NE(Find("PropagandaView/Propas/BtnPropa1/Selected"), nullptr) << "campaign 1 picked at first";

    // 3000 coins for the radio: one too few of everything
    ASSERT_TRUE(Tap("PropagandaView/Propas/BtnPropa2/Unselected"));
    EXPECT_NE(Find("PropagandaView/Propas/BtnPropa2/Selected"), nullptr);
    EXPECT_EQ(Find("PropagandaView/Propas/BtnPropa1/Selected"), nullptr);
    EXPECT_EQ(LabelText("PropagandaView/Detail/Figures/AddPeople"), "+50%");
    EXPECT_EQ(LabelText("PropagandaView/Detail/CostRow/Cost/Amount"), "3000");
    ASSERT_TRUE(Tap("PropagandaView/Detail/CostRow/BtnBegin"));
    EXPECT_EQ(TipText(), game::Util::GetLocalString("1541|金币不足！"));
    // A refused start leaves the save alone: still no campaign, and the 1000 coins are not touched
    // by the price of 3000.
    EXPECT_EQ(SavedPropa(), -1);
    EXPECT_EQ(SavedCoin(), 1000);

    ASSERT_TRUE(Tap("PropagandaView/Propas/BtnPropa1/Unselected"));
    // Read before the tap, so the saved end can be up to a second later than this time plus 600 if
    // the clock ticks in between; hence the tolerance of 1.
    const int64_t t0 = game::Util::GetTimeStamp();
    ASSERT_TRUE(Tap("PropagandaView/Detail/CostRow/BtnBegin"));
    EXPECT_EQ(SavedPropa(), 1);
    EXPECT_NEAR((double)SavedEnd(), (double)(t0 + 600), 1.0);
    EXPECT_EQ(SavedCoin(), 700);
    RunFrames(2);
    EXPECT_NE(Find("PropagandaView/Detail/CurrInfo"), nullptr);
    EXPECT_NE(Find("PropagandaView/Detail/CostRow/BtnBegin/Mask"), nullptr) << "the picked one runs";
    const std::string remain = LabelText("PropagandaView/Detail/CurrInfo/Remain");
    // The seconds are not padded: 600 seconds left reads "10:0", and one tick later 599 reads
    // "9:59".
    EXPECT_TRUE(remain == "10:0" || remain == "9:59") << remain;
    EXPECT_EQ(LabelText("PropagandaView/Detail/CurrInfo/CurrPropa"), game::Util::GetLocalString("2903|传单发放中"));

    // again while it runs: its time is added to the saved end
    ASSERT_TRUE(Tap("PropagandaView/Detail/CostRow/BtnBegin"));
    // The second run is counted from the saved end, not from now: t0 + 600 + 600 = t0 + 1200. It
    // costs another 300 coins, 700 to 400.
    EXPECT_NEAR((double)SavedEnd(), (double)(t0 + 1200), 1.0);
    EXPECT_EQ(SavedCoin(), 400);

    // closed and opened again, the running campaign is picked
    ASSERT_TRUE(Tap("ManagementView/BtnBack"));
    ASSERT_TRUE(OpenPropagandaTab());
    EXPECT_NE(Find("PropagandaView/Propas/BtnPropa1/Selected"), nullptr);
    EXPECT_NE(Find("PropagandaView/Detail/CurrInfo"), nullptr);
}

TEST_F(OffersPlay, WhileACampaignRunsTheSpawnIntervalIsDividedByItsFactorAndTheTimerEndsIt) {
    // campaign 3 (+80 %) ends 5 s after the start
    ASSERT_TRUE(Boot(1280, 720, [] { PlayerDataManager::SetPropa(game::PropagandeInfo(3, game::Util::GetTimeStamp() + 5)); }));
    // The hook holds its own share of this list, so the list stays valid for as long as the hook
    // is plugged in.
    auto dots = std::make_shared<std::vector<std::pair<std::string, int>>>();
    // The link is global, so the function already plugged in is kept, called from the replacement,
    // and put back at the end. Without the forwarding the real dots would stop following the game.
    const auto plugged = game::SimulationLinks::updateRedNode;
    game::SimulationLinks::updateRedNode = [dots, plugged](const std::string& n, int v) {
        if (n == "Management.Propaganda") dots->emplace_back(n, v);  // the task dots follow every save
        if (plugged) plugged(n, v);
    };
    game::GameManager* gm = game::GameManager::instance;
    ASSERT_NE(gm, nullptr);
    const float base = game::GlobalProfile::YY_spawnPatientBaseTime();
    // The campaign was set before the start, so the first interval is already the shortened one:
    // +80 % more patients means the base time divided by 1.8.
    EXPECT_FLOAT_EQ(gm->needTime, base / 1.8f);
    ASSERT_TRUE(OpenPropagandaTab());
    EXPECT_NE(Find("PropagandaView/Propas/BtnPropa3/Selected"), nullptr) << "the running one is picked";
    EXPECT_NE(Find("PropagandaView/Detail/CostRow/BtnBegin/Mask"), nullptr);
    // the tap on the tab dismissed its dot, as starting a campaign would undo
    PlayerDataManager::RemoveRedFormFinishedRedPoints("Management.Propaganda");

    // Three seconds of the five have to pass with the campaign still on; the four after them carry
    // the clock to about seven, past the end and the next tick of the timer.
    RunSeconds(3);
    EXPECT_EQ(SavedPropa(), 3);
    EXPECT_TRUE(dots->empty()) << "no dot while it runs";
    RunSeconds(4);
    EXPECT_EQ(SavedPropa(), -1) << "ended by the one-second timer";
    EXPECT_EQ(SavedEnd(), 0);
    EXPECT_EQ(Find("PropagandaView/Detail/CurrInfo"), nullptr);
    EXPECT_EQ(Find("PropagandaView/Detail/CostRow/BtnBegin/Mask"), nullptr);
    RunSeconds(2.5);
    ASSERT_FALSE(dots->empty()) << "with none running the propaganda dot lights";
    EXPECT_EQ(dots->back(), std::make_pair(std::string("Management.Propaganda"), 1));
    // the interval in force after the next spawn is the plain one
    ASSERT_TRUE(RunUntil([&] { return gm->timer == 0.f; }, base + 2.0));
    EXPECT_FLOAT_EQ(gm->needTime, base);

    // cleared by the player: no dot any more
    PlayerDataManager::AddRedToFinishedRedPoints("Management.Propaganda");
    // Emptied after the dot is dismissed, so that calls recorded up to here do not count against
    // the three quiet seconds that follow.
    dots->clear();
    RunSeconds(3);
    EXPECT_TRUE(dots->empty());
    game::SimulationLinks::updateRedNode = plugged;
}

TEST_F(OffersPlay, ACampaignThatEndedWhileTheGameWasClosedIsOverAtStart) {
    // The end lies 30 seconds in the past, so the save still names campaign 4 at the start. The
    // interval must ignore it at once, while the save is cleared a little later, within the 2.5
    // seconds run below.
    ASSERT_TRUE(Boot(1280, 720, [] { PlayerDataManager::SetPropa(game::PropagandeInfo(4, game::Util::GetTimeStamp() - 30)); }));
    game::GameManager* gm = game::GameManager::instance;
    ASSERT_NE(gm, nullptr);
    EXPECT_FLOAT_EQ(gm->needTime, game::GlobalProfile::YY_spawnPatientBaseTime()) << "no boost from a past campaign";
    RunSeconds(2.5);
    EXPECT_EQ(SavedPropa(), -1);
    ASSERT_TRUE(OpenPropagandaTab());
    EXPECT_NE(Find("PropagandaView/Propas/BtnPropa1/Selected"), nullptr);
    EXPECT_EQ(Find("PropagandaView/Detail/CurrInfo"), nullptr);
}

// ---------------------------------------------------------------- investors

TEST_F(OffersPlay, AnInvestorTappedAndAcceptedPaysAfterTheVideoAndLeaves) {
    ASSERT_TRUE(Boot());
    // In this mode the video is over and rewarded without anyone closing it, so three frames after
    // the tap are enough for the result to open.
    engine::AdsService::Boot("instant");
    const int before = SavedCoin();
    engine::Ref<engine::GameObject> go;
    game::TouZhiComp* investor = InvestorOffering(go);
    ASSERT_NE(investor, nullptr);
    ASSERT_TRUE(Tap("TouZhiView/BtnOK"));
    RunFrames(3);
    game::TouZhiResultViewScript* result = Result();
    ASSERT_NE(result, nullptr) << "the reward opens the result";
    // Copied now, because the view and its script go away when the reward is collected.
    const int amount = result->Reward;
    // The reward lies from 600 up to and including 1199.
    EXPECT_GE(amount, 600);
    EXPECT_LT(amount, 1200);
    EXPECT_EQ(LabelText("TouZhiResultView/Reward/TextGuideReward"), std::to_string(amount));
    EXPECT_EQ(SavedCoin(), before) << "nothing before the player collects";
    ASSERT_TRUE(Tap("TouZhiResultView/BtnOK"));
    EXPECT_FALSE(ViewOpen("TouZhiResultView"));
    EXPECT_EQ(SavedCoin(), before + amount);
    if (!engine::Resources::Exists(game::TouZhiResultViewScript::kCoinBurst, engine::Template::kExtensions)) {
        EXPECT_FALSE(LogContains("fx_jinbi_dianji_bao")) << "a missing burst is no error";
    }

    // The reference becomes empty when the figure is destroyed, which is how its leaving is seen.
    // `investor` must not be used after this.
    ASSERT_TRUE(RunUntil([&] { return !go.get(); }, 90.0)) << "it walks out and is gone";
    EXPECT_EQ(SavedCoin(), before + amount) << "paid once";
    // the next one comes three to five minutes later
    game::InvestorSpawner* spawner = Spawner();
    const double gone = engine::Time::timeAsDouble();
    // The limit is above the longest wait of 300 seconds. The bounds below allow a second on
    // either side of 180 and 300, as the moment of leaving is only noticed between frames.
    ASSERT_TRUE(RunUntil([&] { return spawner->investor.get() != nullptr; }, 310.0));
    const double wait = engine::Time::timeAsDouble() - gone;
    EXPECT_GE(wait, 179.0);
    EXPECT_LE(wait, 301.0);
}

TEST_F(OffersPlay, AnInvestorRefusedOrWhoseVideoIsCutShortPaysNothingAndLeaves) {
    struct Case {
        const char* name;
        const char* button;
        const char* ads;
    };
    // The refusal runs with videos that pay at once, so a video started by mistake would show up
    // as a result. The other case needs a video that stays open until the test closes it.
    const Case cases[] = {{"refused", "TouZhiView/BtnNO", "instant"}, {"video closed early", "TouZhiView/BtnOK", "always"}};
    ASSERT_TRUE(Boot());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AdsService::Boot(c.ads);
        // the video, when one plays, is closed by the player after a second
        engine::AdsService::SetPresenter([this](const std::string&, std::function<void(bool)> finished) {
            closeVideo = std::move(finished);
        });
        const int before = SavedCoin();
        engine::Ref<engine::GameObject> go;
        game::TouZhiComp* investor = InvestorOffering(go);
        ASSERT_NE(investor, nullptr);
        ASSERT_TRUE(Tap(c.button));
        EXPECT_FALSE(ViewOpen("TouZhiView"));
        RunSeconds(1);
        // Empty in the refused case, where no video starts. The callback is moved out and the
        // member cleared before the call, so the next case cannot find an old one; a moved-from
        // function is not certain to be empty.
        if (closeVideo) {
            auto close = std::move(closeVideo);
            closeVideo = nullptr;
            close(false);
        }
        RunFrames(3);
        EXPECT_FALSE(ViewOpen("TouZhiResultView"));
        // Checked while the figure still exists: if it went on listening, a later video of
        // somebody else could pay this investor.
        EXPECT_FALSE(investor->subscribed());
        ASSERT_TRUE(RunUntil([&] { return !go.get(); }, 90.0)) << "it walks out and is gone";
        EXPECT_EQ(SavedCoin(), before);
    }
}

TEST_F(OffersPlay, OnlyTheOfferThatStartedTheVideoIsPaidAndOnlyOnce) {
    ASSERT_TRUE(Boot());
    engine::AdsService::Boot("instant");
    const int before = SavedCoin();
    // an investor's offer taken away unanswered (a close-all) ...
    engine::Ref<engine::GameObject> go;
    game::TouZhiComp* investor = InvestorOffering(go);
    ASSERT_NE(investor, nullptr);
    // Takes the offer away with neither button pressed, so the investor gets no answer and has to
    // stay out of the payment that follows.
    game::UIManager::RemoveAllView();
    RunFrames(2);
    // ... then the menu's offer, accepted: one result, the menu's
    ASSERT_TRUE(RunUntil([] { return Find("MenuView/btnTouZhi") != nullptr; }, 75.0));
    ASSERT_TRUE(Tap("MenuView/btnTouZhi"));
    ASSERT_TRUE(Tap("TouZhiView/BtnOK"));
    RunFrames(3);
    ASSERT_NE(Result(), nullptr);
    const int amount = Result()->Reward;
    ASSERT_TRUE(Tap("TouZhiResultView/BtnOK"));
    // Time for a second result to show itself, had the abandoned offer answered the same video as
    // the menu's.
    RunFrames(3);
    EXPECT_FALSE(ViewOpen("TouZhiResultView")) << "no second result behind it";
    EXPECT_EQ(SavedCoin(), before + amount);
    ASSERT_TRUE(go.get()) << "the investor was not paid, so it still waits";
    EXPECT_TRUE(investor->isReady);

    // a video of another view (the card draw's) pays neither
    engine::AdsService::ShowRewardedVideo();
    RunFrames(3);
    EXPECT_FALSE(ViewOpen("TouZhiResultView"));
    EXPECT_EQ(SavedCoin(), before + amount);
}

TEST_F(OffersPlay, AResultReplacedByTheNextIsPaidAsItGoes) {
    ASSERT_TRUE(Boot());
    const int before = SavedCoin();
    std::vector<int> tips;
    engine::GameObject* listener = engine::GameObject::Create("TipListener");
    // Records each payout that is announced, in order, so a reward paid twice or without its tip
    // shows in the list. The list is captured by reference, so the listener is unbound before the
    // test ends.
    game::EventManager::BindEvent(game::GameEventType::TipsCoinAdd, listener, [&tips](int n) { tips.push_back(n); });
    game::UIManager::AddView("TouZhiResultView", {850});
    RunFrames(2);
    // Opening the view again replaces the first result, whose 850 coins are paid without a tap.
    // The button then pays the 600 of the second: 850 + 600 = 1450, and with the 700 further down
    // 2150.
    game::UIManager::AddView("TouZhiResultView", {600});
    RunFrames(2);
    EXPECT_EQ(SavedCoin(), before + 850);
    ASSERT_TRUE(Tap("TouZhiResultView/BtnOK"));
    EXPECT_EQ(SavedCoin(), before + 1450);
    EXPECT_EQ(tips, (std::vector<int>{850, 600}));
    // and a result cleared with every view is paid too, once
    game::UIManager::AddView("TouZhiResultView", {700});
    RunFrames(2);
    game::UIManager::RemoveAllView();
    RunFrames(2);
    EXPECT_EQ(SavedCoin(), before + 2150);
    game::EventManager::UnbindAllEvent(listener);
}

// ---------------------------------------------------------------- the shop

TEST_F(OffersPlay, APackBoughtInTheShopGivesItsCoinsAndGemsOnce) {
    ASSERT_TRUE(Boot());
    const int coin = SavedCoin(), gem = SavedGem();
    engine::Camera* camera = game::UIManager::GetCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(Tap("PlayerInfoView/sprZuanShi"));
    ASSERT_TRUE(ViewOpen("ShoppingView"));
    EXPECT_FALSE(camera->gameObject()->activeSelf()) << "the hospital is not drawn behind the shop";
    // a pack of coins shows coins; one of both shows its gems
    EXPECT_EQ(LabelText("ShoppingView/List/Packs/Grid/Pack3/Amount/Text"), "5000");
    EXPECT_EQ(LabelText("ShoppingView/List/Packs/Grid/Pack4/Amount/Text"), "100");

    // cancelled: nothing
    ASSERT_TRUE(Tap("ShoppingView/List/Packs/Grid/Pack1/BtnBuy"));
    ASSERT_TRUE(ViewOpen("MessageView"));
    ASSERT_TRUE(Tap("MessageView/Panel/BtnNO"));
    EXPECT_FALSE(ViewOpen("MessageView"));
    EXPECT_EQ(SavedCoin(), coin);
    EXPECT_EQ(SavedGem(), gem);

    // the vault pack, confirmed
    ASSERT_TRUE(Tap("ShoppingView/List/Packs/Grid/Pack4/BtnBuy"));
    EXPECT_EQ(LabelText("MessageView/Panel/MessageText"),
              game::Util::GetLocalString(game::GameDataManager::shopping.find(4)->desc));
    engine::UIButton* ok = Find("MessageView/Panel/BtnOK")->GetComponent<engine::UIButton>();
    // two presses reaching the confirmation in one frame still buy once
    const auto confirm = ok->onClick;
    for (auto& f : confirm) f();
    for (auto& f : confirm) f();
    RunFrames(3);
    // Granted once: a second grant would make it 100000 coins and 200 gems.
    EXPECT_EQ(SavedCoin(), coin + 50000);
    EXPECT_EQ(SavedGem(), gem + 100);
    EXPECT_EQ(LabelText("MessageView/Panel/MessageText"), game::Util::GetLocalString("1505|购买成功！"));
    // The note reuses the confirmation's view and its button, so this press must not be taken for
    // another purchase. The view stays open after it and is closed with the other button.
    ASSERT_TRUE(Tap("MessageView/Panel/BtnOK"));
    EXPECT_EQ(SavedCoin(), coin + 50000) << "the success note grants nothing";
    ASSERT_TRUE(Tap("MessageView/Panel/BtnNO"));

    // a second purchase of the same pack is a purchase of its own
    ASSERT_TRUE(Tap("ShoppingView/List/Packs/Grid/Pack1/BtnBuy"));
    ASSERT_TRUE(Tap("MessageView/Panel/BtnOK"));
    // 100 gems from pack 4 and 60 from pack 1.
    EXPECT_EQ(SavedGem(), gem + 160);
    ASSERT_TRUE(Tap("MessageView/Panel/BtnNO"));

    // the gem counter, still above the shop, opens it again in its place
    ASSERT_TRUE(Tap("PlayerInfoView/sprZuanShi"));
    RunFrames(2);
    ASSERT_TRUE(ViewOpen("ShoppingView"));
    EXPECT_FALSE(camera->gameObject()->activeSelf());
    ASSERT_TRUE(Tap("ShoppingView/BtnBack"));
    EXPECT_FALSE(ViewOpen("ShoppingView"));
    EXPECT_TRUE(camera->gameObject()->activeSelf()) << "the hospital is back";
}

}  // namespace

namespace {

// ---------------------------------------------------------------- the advert try-out

TEST_F(OffersPlay, TheAdvertTryOutTellsOfVideosAndShowsTheRewardOfItsOwnVideoOnly) {
    ASSERT_TRUE(Boot());
    engine::AdsService::Boot("instant");
    engine::GameObject* holder = engine::GameObject::Create("AdsTry");
    auto* ads = holder->AddComponent<game::AdsComp>();
    RunFrames(2);  // started: subscribed
    ads->CheckAds();
    RunFrames(2);
    EXPECT_EQ(TipText(), "有广告了");

    // somebody else's video: no message here
    engine::AdsService::ShowRewardedVideo();
    RunFrames(3);
    EXPECT_FALSE(ViewOpen("MessageView"));

    // Only a video asked for through this component is answered with a message. The one started
    // directly on the service above had the same reward and was ignored.
    ads->WatchAds();
    RunFrames(3);
    ASSERT_TRUE(ViewOpen("MessageView"));
    EXPECT_EQ(LabelText("MessageView/Panel/MessageText"), "广告奖励：reward");
    game::UIManager::RemoveView("MessageView");
    RunFrames(2);

    // nothing available: no tip
    engine::AdsService::Boot("never");
    // The old holder is destroyed and given a frame to go, so the check below is made by a new
    // component that started with no videos on offer.
    engine::Destroy(holder);
    RunFrames(1);
    holder = engine::GameObject::Create("AdsTry");
    ads = holder->AddComponent<game::AdsComp>();
    RunFrames(2);
    RunSeconds(1.5);  // the earlier tip has gone
    ads->CheckAds();
    RunFrames(2);
    EXPECT_EQ(TipText(), "");
}

}  // namespace
