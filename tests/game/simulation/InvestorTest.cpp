// Investors: the walk in, the offer once arrived, the advert's outcomes and
// the walk out; and the timer that brings one in while none is inside.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdsService.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIRoot.h"
#include "game/core/EventManager.h"
#include "game/core/GameRegistry.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GlobalProfile.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/InvestorSpawner.h"
#include "game/simulation/SimulationLinks.h"
#include "game/simulation/TouZhiComp.h"
#include "game/progression/TouZhiResultViewScript.h"
#include "game/progression/TouZhiViewScript.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::TouZhiComp;

// The id ties three things together: the key of the client row added in SetUp, the client that
// Spawn asks the actor manager for, and the answer expected from FindInvestorClient.
constexpr int kInvestor = 100;
const Vector3 kDesk(5.f, 0.f, 5.f);
// The order matters. Spawn uses the first point, and the way out has to end at the first or
// second. The third stands about 9 units from either, so an exit there could not pass for one of
// them.
const std::vector<Vector3> kSpawns{Vector3(-8.f, 0.f, -8.f), Vector3(8.f, 0.f, -8.f), Vector3(0.f, 0.f, -12.f)};

// A walkable floor, one investor row walking to "TouZhi01", three spawn
// points, the view manager and the advert service with a video always there.
class InvestorWorld : public testing_support::TestWorld {
protected:
    // The order of the steps counts: statics left by an earlier test are cleared before the tables
    // are filled, the profile, client row and desk exist before an investor is made, and the floor
    // has its collider and surface before the NavMesh is built.
    void SetUp() override {
        TestWorld::SetUp();
        const std::string coins = std::string(HR_TEST_ASSET_DIR) + "/Simulation/Coins";
        engine::Resources::SetRoots({coins, HR_ASSET_DIR, HR_GENERATED_ASSET_DIR});
        engine::Resources::ClearCache();
        game::Util::loadedRes.clear();
        game::Util::specialPathPos.clear();
        game::RegisterGameClasses();
        engine::PlayerPrefs::Open(dataDir + "/prefs");
        game::EventManager::allEvent.clear();
        game::PlayerDataManager::Unload();
        game::PlayerDataManager::links = {};
        game::GameDataManager::ClearTables();
        save = std::make_unique<game::PlayerDataManager>();
        // The static instance is only a borrowed pointer; the fixture's unique_ptr owns the save,
        // which is why TearDown nulls the pointer before it frees the object.
        game::PlayerDataManager::instance = save.get();
        game::SimulationLinks::Reset();

        game::DataLayoutClient row;
        row.id = kInvestor;
        row.model = "Model/Client/investor";
        row.action = "TouZhiComp";
        // 40 is a key into the specialPath table, whose row names the scene object to walk to. The
        // name has to match the "TouZhi01" object created further down, or the investor has no
        // desk to reach.
        row.specialPath = {40};
        game::GameDataManager::client.Add(row.id, row);
        game::DataLayoutSpecialPath path;
        path.id = 40;
        path.path = {"TouZhi01"};
        game::GameDataManager::specialPath.Add(path.id, path);

        profile = GameObject::Create("Profile")->AddComponent<game::GlobalProfile>();
        profile->patientSpeed = 4.f;
        profile->spawnClientPoint = kSpawns;
        GameObject* floor = GameObject::Create("Floor");
        // The box is 0.2 high and centred at -0.1, so its top lies exactly at height 0, the height
        // of the desk and the spawn points. At 40 units wide it reaches 20 units each way, which
        // takes in all of them.
        floor->transform()->SetPosition(Vector3(0.f, -0.1f, 0.f));
        floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(40.f, 0.2f, 40.f));
        floor->AddComponent<engine::NavMeshSurface>();
        ASSERT_TRUE(engine::NavMesh::Build());
        GameObject* points = GameObject::Create("XiuXiDianWei");
        GameObject* desk = GameObject::Create("TouZhi01");
        desk->transform()->SetParent(points->transform());
        desk->transform()->SetPosition(kDesk);

        GameObject::Create("UIRoot")->AddComponent<engine::UIRoot>();
        managers = GameObject::Create("Managers");
        managers->AddComponent<game::UIManager>()->InitManager();
        actors = managers->AddComponent<game::ActorManager>();
        actors->InitManager();

        engine::AdsService::Boot("always");
        // Stands in for the video player. With 1 or 0 the answer comes inside the call itself, so
        // a test needs just a few frames to see the outcome; with -1 the callback is kept in
        // pending and the request stays open.
        engine::AdsService::SetPresenter([this](const std::string&, std::function<void(bool)> finished) {
            if (watchToTheEnd >= 0) finished(watchToTheEnd == 1);
            else pending = std::move(finished);  // -1: no answer until the test gives one
        });
    }

    // The base class tears the world down first, while the save, the tables and the events are
    // still there for anything that reaches for them on its way out.
    void TearDown() override {
        TestWorld::TearDown();
        engine::AdsService::Boot("");
        game::SimulationLinks::Reset();
        game::PlayerDataManager::links = {};
        game::PlayerDataManager::instance = nullptr;
        save.reset();
        game::GameDataManager::ClearTables();
        game::EventManager::allEvent.clear();
        engine::PlayerPrefs::Shutdown();
    }

    // The controllers of the open investment views, or null.
    static game::TouZhiViewScript* Offer() {
        // A view marked for destruction reads as closed even while the map still lists it, so a
        // test can't take an offer that is going away for a new one.
        auto it = game::UIManager::showViews.find("TouZhiView");
        GameObject* v = it == game::UIManager::showViews.end() ? nullptr : it->second.get();
        return v && !v->IsDestroying() ? v->GetComponent<game::TouZhiViewScript>() : nullptr;
    }
    static game::TouZhiResultViewScript* Result() {
        auto it = game::UIManager::showViews.find("TouZhiResultView");
        GameObject* v = it == game::UIManager::showViews.end() ? nullptr : it->second.get();
        return v && !v->IsDestroying() ? v->GetComponent<game::TouZhiResultViewScript>() : nullptr;
    }

    // The caller's Ref is what tells later whether the investor still exists. The returned
    // component pointer doesn't notice destruction, so it must not be used once that Ref is empty.
    TouZhiComp* Spawn(engine::Ref<GameObject>& out) {
        out = actors->CreateClient(kInvestor, kSpawns[0], engine::Quaternion(1.f, 0.f, 0.f, 0.f));
        return out ? out->GetComponent<TouZhiComp>() : nullptr;
    }
    // Turns seconds into frames at 30 a second, so 20.0 allows 600. The condition is tested after
    // each frame, never before the first, and the run stops at the first success; false means the
    // time ran out.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int frames = static_cast<int>(seconds * 30.0); frames > 0; --frames) {
            RunFrames(1);
            if (done()) return true;
        }
        return false;
    }
    // Distance on the ground only, so a difference in height between a walker and its target point
    // doesn't count.
    static float Flat(Vector3 a, Vector3 b) { return glm::distance(engine::Vector2(a.x, a.z), engine::Vector2(b.x, b.z)); }

    std::unique_ptr<game::PlayerDataManager> save;
    game::GlobalProfile* profile = nullptr;
    GameObject* managers = nullptr;
    game::ActorManager* actors = nullptr;
    // Read by the presenter when a video is asked for, so a test must set it before OnAccept: 1 is
    // watched to the end, 0 cut short, -1 not answered yet.
    int watchToTheEnd = 1;
    std::function<void(bool)> pending;
};

TEST_F(InvestorWorld, ItWalksInIgnoresTapsOnTheWayAndOffersOnceArrived) {
    engine::Ref<GameObject> go;
    TouZhiComp* investor = Spawn(go);
    ASSERT_TRUE(investor);
    EXPECT_FALSE(investor->isReady);
    // The straight line from the first spawn point to the desk is about 18.4 units, so five frames
    // leave the investor well short of it and the tap falls during the walk.
    RunFrames(5);
    investor->OnHit();
    EXPECT_EQ(Offer(), nullptr) << "not arrived yet";
    EXPECT_FALSE(investor->subscribed());

    ASSERT_TRUE(RunUntil([&] { return investor->isReady; }, 20.0));
    EXPECT_LT(Flat(go->transform()->position(), kDesk), 1.f);
    // The effect exists once the investor is ready and hangs under its FXPoint, so it moves along
    // with the model.
    ASSERT_TRUE(investor->FX.get());
    EXPECT_EQ(investor->FX->transform()->parent(), investor->FXPoint.get());
    EXPECT_EQ(investor->FXPoint->gameObject()->name(), "FXPointTop");

    investor->OnHit();
    ASSERT_TRUE(Offer());
    EXPECT_TRUE(investor->subscribed());
    EXPECT_TRUE(Offer()->ed);
}

TEST_F(InvestorWorld, EveryOutcomeOfTheOfferSendsItHomeThroughASpawnPointButTheLast) {
    struct Case {
        const char* name;
        bool refuse;
        int watch;  // the video: 1 watched, 0 cut short
        bool paid;
    };
    // The three cases run one after another in the same world, so each has to see its investor
    // destroyed before the next is made. A refusal asks for no video, which leaves the watch value
    // of the first case without effect.
    const Case cases[] = {
        {"refused", true, 1, false},
        {"watched to the end", false, 1, true},
        {"closed early", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        watchToTheEnd = c.watch;
        // Read anew for each case, because the paid one raises the balance that the next case
        // starts from.
        const int before = game::PlayerDataManager::GetCoin();
        engine::Ref<GameObject> go;
        TouZhiComp* investor = Spawn(go);
        ASSERT_TRUE(RunUntil([&] { return investor->isReady; }, 20.0));
        // A Ref of its own, taken while the effect is up: it empties when the effect is destroyed,
        // without going through the investor's field.
        engine::Ref<GameObject> fx = investor->FX;
        investor->OnHit();
        ASSERT_TRUE(Offer());
        if (c.refuse) Offer()->OnRefuse();
        else Offer()->OnAccept();
        RunFrames(2);
        EXPECT_FALSE(investor->subscribed());
        if (c.paid) {
            ASSERT_TRUE(Result());
            const int amount = Result()->Reward;
            // The reward lies in the half-open range from 600 up to but not including 1200, so the
            // test reads the amount from the view rather than expecting a fixed one.
            EXPECT_GE(amount, 600);
            EXPECT_LT(amount, 1200);
            Result()->OnGetReward();
            RunFrames(1);
            EXPECT_EQ(game::PlayerDataManager::GetCoin(), before + amount);
        } else {
            EXPECT_FALSE(Result());
            EXPECT_EQ(game::PlayerDataManager::GetCoin(), before);
        }
        // Closes what the case left open, so that Offer() and Result() start from nothing in the
        // next round.
        game::UIManager::RemoveAllView();
        RunFrames(1);
        EXPECT_FALSE(fx.get()) << "the effect goes at once";

        // Once the investor is destroyed it has no position to ask for. The lambda therefore
        // records it in each frame that it still lives, and last ends up as the place where it was
        // seen just before it went.
        Vector3 last = go->transform()->position();
        ASSERT_TRUE(RunUntil([&] {
            if (go.get()) last = go->transform()->position();
            return !go.get();
        }, 30.0)) << "destroyed on arrival";
        EXPECT_TRUE(Flat(last, kSpawns[0]) < 0.75f || Flat(last, kSpawns[1]) < 0.75f);
    }
}

TEST_F(InvestorWorld, OnItsWayOutItIsStillReadyAndASecondTapOffersAgain) {
    engine::Ref<GameObject> go;
    TouZhiComp* investor = Spawn(go);
    ASSERT_TRUE(RunUntil([&] { return investor->isReady; }, 20.0));
    investor->OnHit();
    ASSERT_TRUE(Offer());
    Offer()->OnRefuse();
    game::UIManager::RemoveAllView();
    RunFrames(3);
    // Three frames are far too few to reach an exit, so the investor must still exist here, on its
    // way out.
    ASSERT_TRUE(go.get());
    EXPECT_TRUE(investor->isReady);

    // Accepted on the way out; the service never answers: it stays, subscribed.
    const int before = game::PlayerDataManager::GetCoin();
    // Must come before OnAccept: from here on the presenter parks the callback in pending, so the
    // accepted video stays unanswered.
    watchToTheEnd = -1;
    investor->OnHit();
    ASSERT_TRUE(Offer()) << "offered again";
    Offer()->OnAccept();
    RunSeconds(1.0);
    EXPECT_TRUE(investor->subscribed());
    EXPECT_FALSE(Result());

    // A third tap while that video still plays keeps one request: the late
    // answer pays once.
    investor->OnHit();
    ASSERT_TRUE(pending);
    pending(true);
    RunFrames(3);
    ASSERT_TRUE(Result());
    const int amount = Result()->Reward;
    // OnGetReward isn't called here, unlike in the outcome test, yet the coins are expected once
    // the view is closed. Leaving the result without that button must not cost the player the
    // reward.
    game::UIManager::RemoveAllView();
    RunFrames(1);
    EXPECT_EQ(game::PlayerDataManager::GetCoin(), before + amount);
    // No subscription is left behind to pay out on the next video of the game.
    watchToTheEnd = 1;
    // This video is answered at once with "watched", but nobody asked for it through an offer. A
    // subscription left over from before would open a result or add coins.
    engine::AdsService::ShowRewardedVideo();
    RunFrames(3);
    EXPECT_FALSE(Result());
    EXPECT_EQ(game::PlayerDataManager::GetCoin(), before + amount);
}

TEST_F(InvestorWorld, WithoutTheOfferViewTheTapOnlyLogsIt) {
    // Leaves only the test's own directory as a root, where the offer view isn't found. Both
    // caches are emptied as well, since a template loaded by an earlier test would otherwise still
    // be served.
    engine::Resources::SetRoots({std::string(HR_TEST_ASSET_DIR) + "/Simulation/Coins"});
    engine::Resources::ClearCache();
    game::UIManager::loadedViews.clear();
    engine::Ref<GameObject> go;
    TouZhiComp* investor = Spawn(go);
    ASSERT_TRUE(RunUntil([&] { return investor->isReady; }, 20.0));
    investor->OnHit();
    EXPECT_TRUE(LogContains("Add TouZhiView Faild !"));
    EXPECT_TRUE(go.get());
}

// ---------------------------------------------------------------- the timer

TEST_F(InvestorWorld, TheTimerBringsOneInvestorAtATimeAndCountsOnlyWhileNoneIsInside) {
    EXPECT_EQ(game::InvestorSpawner::FindInvestorClient(), kInvestor);
    auto* spawner = managers->AddComponent<game::InvestorSpawner>();
    // Equal bounds turn the random interval into exactly 10 s: nobody at 9.5 s, one investor by
    // 10.5 s.
    spawner->minInterval = 10.f;
    spawner->maxInterval = 10.f;
    RunSeconds(9.5);
    EXPECT_FALSE(spawner->investor.get());
    RunSeconds(1.0);
    engine::Ref<GameObject> first = spawner->investor;
    ASSERT_TRUE(first.get());
    EXPECT_TRUE(first->GetComponent<TouZhiComp>());

    // Three whole intervals pass with the investor inside. The timer has to stay at 0 rather than
    // add up, or the next one would come the moment this one left.
    RunSeconds(30.0);
    EXPECT_EQ(spawner->investor.get(), first.get()) << "no second investor while one is inside";
    EXPECT_FLOAT_EQ(spawner->timer, 0.f);

    // The count starts from nothing when the investor goes: 9 s later there is still nobody, and
    // by 10.5 s the next has come.
    engine::Destroy(first.get());
    RunSeconds(9.0);
    EXPECT_FALSE(spawner->investor.get());
    RunSeconds(1.5);
    EXPECT_TRUE(spawner->investor.get());
    EXPECT_NE(spawner->investor.get(), first.get());
}

TEST_F(InvestorWorld, WithoutAnInvestorRowTheTimerMakesNobody) {
    game::GameDataManager::client.clear();
    auto* spawner = managers->AddComponent<game::InvestorSpawner>();
    spawner->minInterval = spawner->maxInterval = 1.f;
    // Three intervals of 1 s go by. The empty pawns list shows that no actor of any kind was made,
    // not just that the spawner holds none.
    RunSeconds(3.0);
    EXPECT_FALSE(spawner->investor.get());
    EXPECT_TRUE(actors->pawns.empty());
}

}  // namespace
