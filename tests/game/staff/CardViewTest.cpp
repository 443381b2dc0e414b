// Hiring as a player does it, through taps: the pools of the hiring screen,
// prices per currency, the one-time packs (also across a restart), the
// cards turned face up, and the advert pool, which pays only for its own video.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/AdsService.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/EventManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Util.h"
#include "game/staff/CardViewScript.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::PlayerDataManager;

// A pool's item sits under one of the two lists and is named "Pool" plus its id in the card pool
// table, which a test below relies on to find the pool's row.
const std::string kCoinGrid = "CardView/CoinList/Grid/";
const std::string kGemGrid = "CardView/GemList/Grid/";

// Boots the game with a chosen purse, drives the hiring screen by taps and judges the outcome
// mostly by the save. The usual pattern is to take SavedStaff before a hire and pass it to
// NewStaff afterwards, which leaves just the members gained in between.
class CardView : public testing_support::PlayWorld {
protected:
    // Sets both currencies exactly, so a test can stand one unit short of a price or right on it,
    // such as 799 or 800 coins against a price of 800.
    bool BootWith(int coins, int gems) {
        return Boot(1280, 720, [coins, gems] {
            PlayerDataManager::instance->coin = coins;
            PlayerDataManager::instance->gem = gems;
        });
    }
    bool OpenCards() { return Tap("MenuView/btnCard") && ViewOpen("CardView"); }
    // Null while the screen is closed. The tests below dereference the result directly, so they
    // call this only with CardView open.
    game::CardViewScript* Cards() {
        engine::GameObject* v = View("CardView");
        return v ? v->GetComponent<game::CardViewScript>() : nullptr;
    }
    // Taps a pool, then the confirmation's OK.
    bool Hire(const std::string& pool) {
        // Each step runs only if the one before it succeeded. True means that OK was pressed, not
        // that anybody was hired: a refusal for lack of money also returns true.
        return Tap(pool) && Find("CardView/Confirm") && Tap("CardView/Confirm/BtnOK");
    }
    // Saved staff table ids by unique id.
    static std::map<int, int> SavedStaff() {
        // Keyed by unique id, because two members may share one staff table id and would overwrite
        // each other if that were the key.
        std::map<int, int> out;
        // The save is held in a local because the loop below walks a reference into it; on a
        // temporary that reference could dangle. The object is const, so operator[] does not add a
        // missing key and the key has to exist.
        const nlohmann::json save = Saved();
        for (const auto& v : save["staffInfoDictValues"]) out[v["uniqueneID"]] = v["id"];
        return out;
    }
    // The staff saved now that were not in `before`.
    static std::vector<nlohmann::json> NewStaff(const std::map<int, int>& before) {
        // Compares unique ids and not table ids, so a second copy of somebody already employed
        // still counts as new.
        std::vector<nlohmann::json> out;
        const nlohmann::json save = Saved();
        for (const auto& v : save["staffInfoDictValues"])
            if (!before.count(v["uniqueneID"])) out.push_back(v);
        return out;
    }
    // Expected texts are looked up by key rather than written out, so these checks are not tied to
    // the wording of one language.
    static std::string Text(const char* key) { return game::Util::GetLocalString(key); }
};

TEST_F(CardView, HireFromACoinPoolTurnTheCardAndOpenIt) {
    // 800 coins is exactly the price of Pool1, which tests the edge where the purse just suffices
    // and ends at 0.
    ASSERT_TRUE(BootWith(800, 0));
    ASSERT_TRUE(OpenCards());
    engine::Camera* camera = game::UIManager::GetCamera();
    ASSERT_TRUE(camera);
    EXPECT_FALSE(camera->gameObject()->activeSelf()) << "the hospital is not drawn behind the hiring screen";
    EXPECT_EQ(LabelText(kCoinGrid + "Pool1/Price/Amount"), "800");
    EXPECT_EQ(LabelText(kCoinGrid + "Pool1/Name"), Text("2913|普通招聘"));
    EXPECT_FALSE(Find(kCoinGrid + "Pool10")) << "the tutorial's pool shows only during its guide";

    const auto before = SavedStaff();
    ASSERT_TRUE(Tap(kCoinGrid + "Pool1"));
    EXPECT_EQ(LabelText("CardView/Confirm/Desc"), Text("2914|花800金币招一位新同事。"));
    ASSERT_TRUE(Tap("CardView/Confirm/BtnOK"));
    EXPECT_FALSE(Find("CardView/Confirm")) << "the panel closes after a draw";

    // paid with every last coin, and the new member is saved before the result shows
    const nlohmann::json save = Saved();
    EXPECT_EQ(save["coin"], 0);
    const auto hired = NewStaff(before);
    // Fatal on purpose: hired[0] is read right below and needs the one entry.
    ASSERT_EQ(hired.size(), 1u);
    const int id = hired[0]["id"];
    const game::DataLayoutStaff* row = game::GameDataManager::staff.find(id);
    ASSERT_TRUE(row);
    // A new member starts unassigned, with -1 for both the building and the doctor, no experience,
    // and energy filled to the VIT of its table row.
    EXPECT_EQ(hired[0]["isOnJob"], false);
    EXPECT_EQ(hired[0]["buildID"], -1);
    EXPECT_EQ(hired[0]["exp"], 0);
    EXPECT_EQ(hired[0]["energy"], row->VIT);
    EXPECT_EQ(hired[0]["doctorUID"], -1);
    ASSERT_TRUE(ViewOpen("CardResultView"));
    EXPECT_TRUE(Find("CardResultView/Grid/Card1/Mask")) << "face down until turned";

    // the first press turns the cards, the second closes the result
    ASSERT_TRUE(Tap("CardResultView/BtnOK"));
    // Gives the turn time to finish; the mask, the button's caption and the card's angle are all
    // read in their final state.
    RunSeconds(0.7);
    EXPECT_FALSE(Find("CardResultView/Grid/Card1/Mask"));
    EXPECT_EQ(LabelText("CardResultView/BtnOK/Caption"), Text("1504|确定"));
    EXPECT_TRUE(ViewOpen("CardResultView"));
    EXPECT_NEAR(Find("CardResultView/Grid/Card1")->transform()->localEulerAngles().y, 0.f, 0.5f)
        << "the card is flat again";

    ASSERT_TRUE(Tap("CardResultView/Grid/Card1"));
    ASSERT_TRUE(ViewOpen("CardInfoView"));
    EXPECT_EQ(LabelText("CardInfoView/Window/TitleBar/Title"), game::Util::GetLocalString(row->title));
    EXPECT_EQ(LabelText("CardInfoView/Level"), Text("1747|等级：") + std::to_string(row->level));
    EXPECT_EQ(LabelText("CardInfoView/HP"), Text("1748|体力：") + std::to_string(row->VIT));
    ASSERT_TRUE(Tap("CardInfoView/Window/BtnClose"));
    EXPECT_FALSE(ViewOpen("CardInfoView"));
    ASSERT_TRUE(Tap("CardResultView/BtnOK"));
    EXPECT_FALSE(ViewOpen("CardResultView"));

    ASSERT_TRUE(Tap("CardView/BtnBack"));
    EXPECT_FALSE(ViewOpen("CardView"));
    EXPECT_TRUE(camera->gameObject()->activeSelf());
}

TEST_F(CardView, PricesAreCheckedAndTakenInThePoolsOwnCurrency) {
    struct Case {
        // One purchase attempt. Both currencies are given before and after, so a row also shows
        // that the other purse stays untouched. A null tip marks a hire that must succeed;
        // otherwise it is the key of the refusal's message.
        std::string pool;
        int coins, gems;
        bool hires;
        int coinsAfter, gemsAfter;
        const char* tip;
    };
    // The first and third rows are one unit short, 799 against 800 coins and 59 against 60 gems,
    // while the other currency is plentiful and must not help. The second leaves change, 900 - 800
    // = 100, and the last two spend the purse to exactly 0.
    const std::vector<Case> cases = {
        {kCoinGrid + "Pool1", 799, 5000, false, 799, 5000, "1541|金币不足！"},
        {kCoinGrid + "Pool1", 900, 5000, true, 100, 5000, nullptr},
        {kGemGrid + "Pool3", 100000, 59, false, 100000, 59, "1553|钻石不足！"},
        {kGemGrid + "Pool3", 100000, 60, true, 100000, 0, nullptr},
        {kCoinGrid + "Pool2", 7000, 0, true, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pool + " with " + std::to_string(c.coins) + " coins, " + std::to_string(c.gems) + " gems");
        ASSERT_TRUE(BootWith(c.coins, c.gems));
        ASSERT_TRUE(OpenCards());
        // Taken after this row's boot, so members hired by earlier rows cannot count as new.
        const auto before = SavedStaff();
        ASSERT_TRUE(Hire(c.pool));
        const nlohmann::json save = Saved();
        EXPECT_EQ(save["coin"], c.coinsAfter);
        EXPECT_EQ(save["gem"], c.gemsAfter);
        EXPECT_EQ(ViewOpen("CardResultView"), c.hires);
        if (c.tip) {
            EXPECT_EQ(TipText(), Text(c.tip));
            EXPECT_TRUE(Find("CardView/Confirm")) << "the panel stays open after a refusal";
            EXPECT_TRUE(NewStaff(before).empty());
        } else {
            // Cuts the id out of the path: find gives the position of "Pool", and 4 more
            // characters skip the word itself, so a path ending in "Pool3" yields 3. This needs
            // "Pool" to appear nowhere earlier in the path.
            const game::DataLayoutCardPool* pool =
                game::GameDataManager::cardPool.find(std::stoi(c.pool.substr(c.pool.find("Pool") + 4)));
            ASSERT_TRUE(pool);
            const auto hired = NewStaff(before);
            EXPECT_EQ((int)hired.size(), pool->getNum) << "every card is its own member, repeats included";
            // A set drops repeats, so its size equals the number of hires only if every unique id
            // differs.
            std::set<int> uids;
            for (const auto& h : hired) {
                uids.insert((int)h["uniqueneID"]);
                EXPECT_NE(std::find(pool->cards.begin(), pool->cards.end(), (int)h["id"]), pool->cards.end());
            }
            EXPECT_EQ(uids.size(), hired.size());
        }
    }
}

TEST_F(CardView, APackIsTakenOnceAlsoAcrossARestart) {
    ASSERT_TRUE(BootWith(0, 1000));
    ASSERT_TRUE(OpenCards());
    ASSERT_TRUE(Find(kGemGrid + "Pool5"));
    const auto before = SavedStaff();
    ASSERT_TRUE(Hire(kGemGrid + "Pool5"));

    // the tag, the staff and the price are in the store together, before anything else saves
    nlohmann::json save = Saved();
    // The pack costs 30 gems, 1000 - 970, and gotPak records the pack's tag, 1, not its pool id,
    // 5.
    EXPECT_EQ(save["gem"], 970);
    EXPECT_EQ(save["gotPak"], nlohmann::json::array({1}));
    // A multiset keeps repeats, so a pack granted twice would show four ids and fail the
    // comparison, where a plain set would hide it.
    std::multiset<int> ids;
    for (const auto& h : NewStaff(before)) ids.insert((int)h["id"]);
    EXPECT_EQ(ids, (std::multiset<int>{4006, 13006}));
    // The item is looked up again only after a frame has run, which gives the list time to drop
    // it.
    RunFrames(1);
    EXPECT_FALSE(Find(kGemGrid + "Pool5")) << "the pack leaves the list";
    EXPECT_TRUE(Find(kGemGrid + "Pool7")) << "another pack's tag is another pack";

    // a restart right away: the pack is not offered again and its staff are there once
    ASSERT_TRUE(sim.Start());
    ASSERT_TRUE(OpenCards());
    RunFrames(2);
    EXPECT_FALSE(Find(kGemGrid + "Pool5"));
    EXPECT_TRUE(Find(kGemGrid + "Pool7"));
    ids.clear();
    // `before` still dates from ahead of the purchase, so the pair must appear here exactly once:
    // no ids would mean the staff were lost, four that they were granted again.
    for (const auto& h : NewStaff(before)) ids.insert((int)h["id"]);
    EXPECT_EQ(ids, (std::multiset<int>{4006, 13006}));
}

TEST_F(CardView, TheGemListScrollsToTheLastPackWhichIsTakenByTaps) {
    // 300 gems is exactly the price of Pool7, so the purchase at the end leaves 0.
    ASSERT_TRUE(BootWith(0, 300));
    ASSERT_TRUE(OpenCards());
    RunFrames(2);
    engine::GameObject* pack = Find(kGemGrid + "Pool7");
    ASSERT_TRUE(pack);
    // Looks the rectangle up anew on each call, since the item moves with the list. It is
    // dereferenced without a check, which relies on the item having been found just above.
    auto bottom = [] { return RectOf(kGemGrid + "Pool7")->y; };
    const float start = bottom();
    // a finger pushes the list up, starting between two items' buttons (the list itself)
    const float x = (float)engine::Screen::width() * 0.75f;
    // At a width of 1280, x is 960. The finger rises 300 pixels, from 120 to 420, and y grows
    // upwards, so the item's y must grow too.
    engine::InputInjector::Drag(engine::Vector2(x, 120.f), engine::Vector2(x, 420.f), 12, true);
    // Lets the list come to rest before it is measured; 60 of the finger's 300 pixels are enough
    // to pass.
    RunSeconds(1.5);
    EXPECT_GT(bottom(), start + 60.f) << "the list follows the finger";
    EXPECT_TRUE(ViewOpen("CardView")) << "a drag is no tap";
    EXPECT_FALSE(Find("CardView/Confirm"));

    const auto before = SavedStaff();
    ASSERT_TRUE(Hire(kGemGrid + "Pool7"));
    const nlohmann::json save = Saved();
    EXPECT_EQ(save["gem"], 0);
    EXPECT_EQ(save["gotPak"], nlohmann::json::array({2}));
    std::multiset<int> ids;
    for (const auto& h : NewStaff(before)) ids.insert((int)h["id"]);
    EXPECT_EQ(ids, (std::multiset<int>{8016, 14011}));
}

TEST_F(CardView, TheTutorialPoolShowsOnlyDuringItsGuide) {
    ASSERT_TRUE(BootWith(100, 0));
    // The link is a function asked for the current guide. It is replaced while the screen is
    // closed, and each opening below has to reflect the value it returns by then.
    PlayerDataManager::links.currGuideID = [] { return game::CardViewScript::kGuideID; };
    ASSERT_TRUE(OpenCards());
    EXPECT_TRUE(Find(kCoinGrid + "Pool10"));
    ASSERT_TRUE(Tap("CardView/BtnBack"));
    // Any guide other than kGuideID must hide the pool, and 4 stands for such a one.
    PlayerDataManager::links.currGuideID = [] { return 4; };
    ASSERT_TRUE(OpenCards());
    EXPECT_FALSE(Find(kCoinGrid + "Pool10"));
}

TEST_F(CardView, PoolTextsFollowALanguageSwitch) {
    ASSERT_TRUE(BootWith(0, 0));
    ASSERT_TRUE(OpenCards());
    // The confirmation opens even with an empty purse, because money is checked on OK and not on
    // this tap. Leaving it open puts its title and description through the language switch as
    // well.
    ASSERT_TRUE(Tap(kGemGrid + "Pool3"));
    EXPECT_EQ(LabelText(kGemGrid + "Pool3/Name"), "猎头挖人");
    auto setting = PlayerDataManager::GetSetting();
    setting.localizationType = game::LocalizationType::EN;
    PlayerDataManager::SetSetting(setting);
    // Raised after the setting is stored, so that the views read the new language when they
    // refresh.
    game::EventManager::CallEvent(game::GameEventType::OnLanguageChanged);
    RunFrames(1);
    EXPECT_EQ(LabelText(kGemGrid + "Pool3/Name"), "Headhunter");
    EXPECT_EQ(LabelText(kGemGrid + "Pool3/Price/Amount"), "60");
    EXPECT_EQ(LabelText("CardView/Confirm/Window/TitleBar/Title"), "Headhunter");
    EXPECT_EQ(LabelText("CardView/Confirm/Desc"), "60 gems for one expert; a legend may answer.");
    EXPECT_EQ(LabelText("CardView/CoinTitle"), "Hire with Coins");
}

class CardViewAds : public CardView {
protected:
    // Opens the hiring screen with videos shown at once and waits for the advert pool.
    bool OpenWithAdvert(const char* mode = "instant") {
        // The purse is empty, so a member gained later cannot have been bought. The advert service
        // starts after the world and before the screen opens; the pool then has two seconds to
        // appear, and false comes back if any step fails.
        if (!BootWith(0, 0)) return false;
        engine::AdsService::Boot(mode);
        engine::AdsService::Init(engine::AdsConfig{});
        if (!OpenCards()) return false;
        return RunUntil([] { return Find(kCoinGrid + "Pool6") != nullptr; }, 2.0);
    }
};

TEST_F(CardViewAds, TheAdvertPoolShowsOnlyWhenAVideoIsAvailable) {
    ASSERT_TRUE(BootWith(0, 0));
    engine::AdsService::Boot("never");
    engine::AdsService::Init(engine::AdsConfig{});
    ASSERT_TRUE(OpenCards());
    // As long as OpenWithAdvert waits for the pool, so its absence here is not just a look taken
    // too early.
    RunSeconds(2);
    EXPECT_FALSE(Find(kCoinGrid + "Pool6"));
    // The screen is closed first, so that it opens afresh under the service's next mode.
    game::UIManager::RemoveView("CardView");
    RunFrames(1);

    ASSERT_TRUE(OpenWithAdvert("always"));
    engine::GameObject* first = Find(kCoinGrid + "Pool6");
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 0) << "at the top of the coin list";
    EXPECT_EQ(LabelText(kCoinGrid + "Pool6/Price/Amount"), Text("1743|看广告"));
    EXPECT_TRUE(Find(kCoinGrid + "Pool6/RedPoint"));
}

TEST_F(CardViewAds, AWatchedVideoGrantsItsCardsOnce) {
    ASSERT_TRUE(OpenWithAdvert());
    const auto before = SavedStaff();
    ASSERT_TRUE(Tap(kCoinGrid + "Pool6"));
    // The reward does not have to arrive within the tap itself, so the result view gets up to a
    // second to open.
    ASSERT_TRUE(RunUntil([] { return ViewOpen("CardResultView"); }, 1.0));
    RunFrames(2);
    const auto hired = NewStaff(before);
    ASSERT_EQ(hired.size(), 1u);
    const game::DataLayoutCardPool* pool = game::GameDataManager::cardPool.find(6);
    EXPECT_NE(std::find(pool->cards.begin(), pool->cards.end(), (int)hired[0]["id"]), pool->cards.end());
    EXPECT_FALSE(Find(kCoinGrid + "Pool6")) << "the advert pool leaves until the screen opens again";

    // later videos, the view's own reward handler called again: nothing more
    game::UIManager::RemoveView("CardResultView");
    engine::AdsService::ShowRewardedVideo();
    RunFrames(3);
    Cards()->MOnRewardedVideoReceivedRewardEvent("reward", "rewarded_video", 1.f);
    RunFrames(2);
    // Counted against the state before the first video, so 1 means that the first grant stands and
    // nothing was added to it.
    EXPECT_EQ(NewStaff(before).size(), 1u);
    EXPECT_FALSE(ViewOpen("CardResultView"));
}

TEST_F(CardViewAds, ARewardFromAnotherAdvertGrantsNothing) {
    ASSERT_TRUE(OpenWithAdvert());
    const auto before = SavedStaff();
    // the menu's offer or an investor plays a video while the hiring screen is open
    engine::AdsService::ShowRewardedVideo();
    // The video was started through the service and not by tapping the pool, so its reward belongs
    // to no pool; the frames give it time to arrive before the checks.
    RunFrames(3);
    EXPECT_TRUE(NewStaff(before).empty());
    EXPECT_FALSE(ViewOpen("CardResultView"));
    EXPECT_TRUE(Find(kCoinGrid + "Pool6")) << "the pool is still on offer";
    // no pool asked for: the handler finds nothing to draw and says so
    Cards()->MOnRewardedVideoReceivedRewardEvent("reward", "rewarded_video", 1.f);
    RunFrames(2);
    EXPECT_TRUE(NewStaff(before).empty());
    EXPECT_FALSE(ViewOpen("CardResultView"));
}

TEST_F(CardViewAds, APoolPressedDuringAnotherVideoWaitsForNothing) {
    // In this mode a video keeps playing for a while, which leaves time to press the pool in the
    // middle of it; the instant mode would leave no such gap.
    ASSERT_TRUE(OpenWithAdvert("always"));
    const auto before = SavedStaff();
    // another part of the game starts a video; the player presses the pool meanwhile
    engine::AdsService::ShowRewardedVideo();
    ASSERT_TRUE(engine::AdsService::IsPlaying());
    ASSERT_TRUE(Tap(kCoinGrid + "Pool6"));
    // AdsButtonID holds the id of the pool whose video is awaited, and -1 when there is none. Were
    // it set to 6 here, the reward of the foreign video would be taken for this pool's.
    EXPECT_EQ(Cards()->AdsButtonID, -1) << "a video already playing is not this pool's";
    // Waits out the foreign video, with a second to spare, so that its reward has had its chance
    // before the checks that nothing was granted.
    ASSERT_TRUE(RunUntil([] { return !engine::AdsService::IsPlaying(); }, engine::AdsService::kVideoSeconds + 1));
    RunFrames(3);
    EXPECT_TRUE(NewStaff(before).empty());
    EXPECT_FALSE(ViewOpen("CardResultView"));

    // its own video, watched to the end in five seconds, grants its card
    ASSERT_TRUE(Tap(kCoinGrid + "Pool6"));
    // The earlier press left nothing pending, so the same pool can be asked for again and is now
    // the one awaited.
    EXPECT_EQ(Cards()->AdsButtonID, 6);
    ASSERT_TRUE(RunUntil([] { return ViewOpen("CardResultView"); }, engine::AdsService::kVideoSeconds + 1));
    EXPECT_EQ(NewStaff(before).size(), 1u);
}

}  // namespace
