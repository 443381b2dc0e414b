// Coin piles and the coin indicator: a tap collects the whole department,
// big piles take the overflow, and the arrow points to an off-screen pile.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "game/core/EventManager.h"
#include "game/core/FloatTipsViewScript.h"
#include "game/core/GameRegistry.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/CoinComp.h"
#include "game/simulation/CoinZhiShiViewScript.h"
#include "game/simulation/SimulationLinks.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CoinComp;

const engine::Quaternion kNoTurn(1.f, 0.f, 0.f, 0.f);

// The actor factory, the view manager with "UIRoot" and "UIRoot3D", a save
// held by the test and a camera at the origin looking along +Z (orthographic,
// 5 units up and down: on the 1280 x 720 screen a point 20 units aside is off).
class CoinWorld : public testing_support::TestWorld {
protected:
    // The managers and the hooks are static and outlive a test, so whatever an earlier one left is
    // emptied before the new save goes in. The UI roots are made before the view manager is
    // initialised, and the actor factory comes last.
    void SetUp() override {
        TestWorld::SetUp();
        engine::Resources::SetRoots(
            {std::string(HR_TEST_ASSET_DIR) + "/Simulation/Coins", HR_ASSET_DIR, HR_GENERATED_ASSET_DIR});
        engine::Resources::ClearCache();
        game::Util::loadedRes.clear();
        game::RegisterGameClasses();
        engine::PlayerPrefs::Open(dataDir + "/prefs");
        game::EventManager::allEvent.clear();
        game::PlayerDataManager::Unload();
        game::PlayerDataManager::links = {};
        game::GameDataManager::ClearTables();
        save = std::make_unique<game::PlayerDataManager>();
        // The static instance is a plain pointer and the fixture keeps the ownership, so TearDown
        // has to null it before it frees the save.
        game::PlayerDataManager::instance = save.get();
        game::SimulationLinks::Reset();
        // Plugged after Reset(), which would otherwise take the hook away again.
        game::SimulationLinks::addCoinMoney = &CoinComp::AddMoney;  // as the registration plugs it
        CoinComp::pushCheckGuide = nullptr;

        GameObject::Create("UIRoot")->AddComponent<engine::UIRoot>();
        GameObject::Create("UIRoot3D")->AddComponent<engine::UIRoot>();
        camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
        managers = GameObject::Create("Managers");
        managers->AddComponent<game::UIManager>()->InitManager();
        actors = managers->AddComponent<game::ActorManager>();
        actors->InitManager();
    }

    // The world goes down first, while the save and the links still stand, so anything that runs
    // as objects die still finds them. The instance pointer is nulled before the save is freed, so
    // it never dangles.
    void TearDown() override {
        TestWorld::TearDown();
        CoinComp::pushCheckGuide = nullptr;
        game::SimulationLinks::Reset();
        game::PlayerDataManager::links = {};
        game::PlayerDataManager::instance = nullptr;
        save.reset();
        game::EventManager::allEvent.clear();
        engine::PlayerPrefs::Shutdown();
    }

    // The default spot lies 10 units straight ahead of the camera, in the middle of the screen.
    // The result is null when the drop was added to the room's big pile, so callers assert it
    // where they need a new object.
    GameObject* Pile(int room, int coins, Vector3 at = Vector3(0.f, 0.f, 10.f)) {
        return actors->CreateMoney(room, coins, at, kNoTurn);
    }
    // Passes a null pile on as null; a caller that goes on to use the result must know that the
    // pile exists.
    static CoinComp* Coin(GameObject* pile) { return pile ? pile->GetComponent<CoinComp>() : nullptr; }

    // Texts of the floating tips open under the UI root.
    static std::vector<std::string> Tips() {
        // Tips already marked for destruction are left out, although they remain children of the
        // root until they are really gone. A tip without a label still counts, as an empty text,
        // so a stray one cannot go unnoticed.
        std::vector<std::string> out;
        for (auto& child : game::UIManager::uiRoot->children()) {
            if (child->IsDestroying() || !child->GetComponent<game::FloatTipsViewScript>()) continue;
            engine::Transform* label = child->transform()->Find("Label");
            out.push_back(label ? label->gameObject()->GetComponent<engine::UILabel>()->text() : "");
        }
        return out;
    }

    std::unique_ptr<game::PlayerDataManager> save;
    engine::Camera* camera = nullptr;
    GameObject* managers = nullptr;
    game::ActorManager* actors = nullptr;
};

// ---------------------------------------------------------------- piles

TEST_F(CoinWorld, ATapOnAnyPileOfARoomCollectsTheWholeRoomWithOneTip) {
    // 10 + 12 + 15 small and a big pile of 40: 77, whichever pile is tapped.
    for (int tapped : {0, 2, 3}) {
        SCOPED_TRACE("tapped pile " + std::to_string(tapped));
        // Set back on each pass, so every tap must lead to the same 100 + 77 = 177.
        save->coin = 100;
        for (int n : {10, 12, 15}) ASSERT_TRUE(Pile(2, n));
        // As the room's fourth pile it is listed among the small ones, at the back. That is why
        // pop_back() removes exactly this one before it is entered as the big pile.
        GameObject* big = actors->CreateMoney(2, 40, engine::Vector3(0.f), kNoTurn);
        ASSERT_TRUE(big);
        // Big piles come only after ten small ones; this one stands in for it.
        actors->coins[2].pop_back();
        actors->bigCoins[2] = big;
        ASSERT_TRUE(Pile(3, 5));

        // Copied before the tap, because collecting erases the room's lists. Indices 0 to 2 are
        // the small piles and 3 is the big one, so the passes tap the first small pile, the last
        // small pile and the big pile.
        std::vector<engine::Ref<GameObject>> piles(actors->coins[2].begin(), actors->coins[2].end());
        piles.emplace_back(big);
        Coin(piles[tapped].get())->OnHit();

        EXPECT_EQ(save->coin, 177);
        EXPECT_EQ(Tips(), std::vector<std::string>{"+77"});
        EXPECT_FALSE(actors->coins.contains(2));
        EXPECT_FALSE(actors->bigCoins.contains(2));
        // Destruction takes effect during a frame; until then the references still find their
        // piles.
        RunFrames(1);
        for (auto& p : piles) EXPECT_FALSE(p.get());
        EXPECT_EQ(actors->coins.at(3).size(), 1u) << "another room keeps its piles";
        // Room 3 must be empty again, or the next pass would count two piles there.
        actors->DestoryMoney(3);
        RunSeconds(1.5);  // the tip rises and goes
    }
}

TEST_F(CoinWorld, DropsPastTenSmallPilesGoOntoTheBigPileAndAreCollectedWithIt) {
    for (int i = 0; i < game::ActorManager::kMaxSmallPiles; ++i) ASSERT_TRUE(Pile(4, 1));
    GameObject* big = Pile(4, 5);
    ASSERT_TRUE(big);
    // The twelfth drop makes no object: its 7 coins join the 5 on the big pile, which gives 12.
    EXPECT_EQ(actors->CreateMoney(4, 7, Vector3(0.f), kNoTurn), nullptr);
    EXPECT_EQ(Coin(big)->moneyNum, 12);

    save->coin = 0;
    Coin(actors->coins[4][0].get())->OnHit();
    // Ten small piles of 1 and the big pile's 12 make 22.
    EXPECT_EQ(save->coin, 22);
}

TEST_F(CoinWorld, APileOfNoRoomPaysOnlyItselfWithoutATip) {
    // Made by hand instead of through the actor factory, so it stands in none of the factory's
    // lists and has to pay and vanish by itself.
    GameObject* loose = engine::GameObject::Create("Loose");
    CoinComp* coin = loose->AddComponent<CoinComp>();
    coin->InitComp(-1, 9);
    ASSERT_TRUE(Pile(-1, 30));  // a listed pile under room -1 is not swept up
    save->coin = 0;
    // The reference turns null when the object goes, whereas the plain pointer must not be used
    // after the frame below.
    engine::Ref<GameObject> ref(loose);

    coin->OnHit();
    // 9 and not 39: sharing the room number -1 does not join the two piles.
    EXPECT_EQ(save->coin, 9);
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(actors->coins.at(-1).size(), 1u);
    RunFrames(1);
    EXPECT_FALSE(ref.get());
}

TEST_F(CoinWorld, APileWithABodyJumpsAndSpinsAndRunsItsCallbacksWhenItGoes) {
    GameObject* go = engine::GameObject::Create("Pile");
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    CoinComp* coin = go->AddComponent<CoinComp>();
    coin->InitComp(2, 10);
    // Both speeds are read before a frame runs, so they are what InitComp gave the body and not a
    // result of the physics.
    EXPECT_GT(body->velocity().y, 0.f);
    EXPECT_GT(body->angularVelocity().x, 0.f);
    EXPECT_TRUE(coin->onCollect.empty());

    int ran = 0;
    coin->onCollect.push_back([&] { ++ran; });
    coin->onCollect.push_back([&] { ++ran; });
    // Destroy only marks the pile; its callbacks run in the frame that removes it. They hold a
    // reference to the local counter, so that frame has to run inside this test.
    engine::Destroy(go);
    EXPECT_EQ(ran, 0) << "only once the pile is really gone";
    RunFrames(1);
    EXPECT_EQ(ran, 2);
}

TEST_F(CoinWorld, ACollectionAsksForTheCoinGuideOnlyWhenNoGuideRuns) {
    struct Case {
        const char* name;
        int currGuide;  // -2: no guide manager at all
        bool asked;
    };
    const Case cases[] = {{"no guide runs", -1, true}, {"guide 5 runs", 5, false}, {"no guide manager", -2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::tuple<int, float, bool>> asked;
        // The static hook refers to this pass's own list, so it is plugged anew on every pass.
        CoinComp::pushCheckGuide = [&](int id, float delay, bool force) { asked.emplace_back(id, delay, force); };
        // An empty link stands for the missing guide manager. It counts as no guide running, so
        // the collection still asks, just as it does for -1.
        game::PlayerDataManager::links.currGuideID = nullptr;
        if (c.currGuide != -2) game::PlayerDataManager::links.currGuideID = [g = c.currGuide] { return g; };
        // Each collection empties room 2, so every pass drops a new pile to tap.
        Coin(Pile(2, 3))->OnHit();
        if (c.asked) {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0], std::make_tuple(3, 0.05f, true));
        } else {
            EXPECT_TRUE(asked.empty());
        }
    }
}

// ---------------------------------------------------------------- indicator

class CoinIndicator : public CoinWorld {
protected:
    // The base fixture comes first because AddView needs the view manager it sets up. The closing
    // frame gives the view one update without piles, so each test starts with the arrow hidden.
    void SetUp() override {
        CoinWorld::SetUp();
        view = game::UIManager::AddView("CoinZhiShiView");
        ASSERT_TRUE(view);
        script = view->GetComponent<game::CoinZhiShiViewScript>();
        ASSERT_TRUE(script);
        arrow = script->Arrow.get();
        ASSERT_TRUE(arrow);
        RunFrames(1);
    }
    void Scroll(Vector3 to) {
        // The arrow follows the camera during a frame, so moving the camera alone would leave the
        // old arrow state to be checked.
        camera->transform()->SetPosition(to);
        RunFrames(1);
    }
    GameObject* view = nullptr;
    game::CoinZhiShiViewScript* script = nullptr;
    GameObject* arrow = nullptr;
};

TEST_F(CoinIndicator, APileOnScreenHidesTheArrowOtherwiseItLocksOnTheFirstOffScreenPile) {
    EXPECT_FALSE(arrow->activeSelf()) << "no piles";
    engine::Ref<GameObject> seen(Pile(1, 5, Vector3(0.f, 0.f, 10.f)));
    // The view is 5 x 1280 / 720, about 8.9 units, wide to each side, so this pile at 20 is off
    // screen while room 1's is in the middle.
    engine::Ref<GameObject> aside(Pile(2, 5, Vector3(20.f, 0.f, 10.f)));
    RunFrames(1);
    EXPECT_FALSE(arrow->activeSelf()) << "one pile is on screen";
    EXPECT_FALSE(script->currLockCoin.get());

    // Both off screen: room 1 comes first in the scan, straight below the view.
    Scroll(Vector3(0.f, 50.f, 0.f));
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(script->currLockCoin.get(), seen.get());
    EXPECT_NEAR(arrow->transform()->localPosition().x, 0.f, 0.5f);
    EXPECT_NEAR(arrow->transform()->localPosition().y, -360.f, 0.5f);

    // A pile of an earlier room does not take the lock away.
    engine::Ref<GameObject> early(Pile(0, 5, Vector3(-20.f, 0.f, 10.f)));
    RunFrames(1);
    EXPECT_EQ(script->currLockCoin.get(), seen.get());

    // Collected: the first pile met now is room 0's.
    Coin(seen.get())->OnHit();
    // The collected pile needs a frame to go, and the second leaves time to choose anew. Room 0
    // now wins over room 2, whose pile is off screen too.
    RunFrames(2);
    EXPECT_EQ(script->currLockCoin.get(), early.get());
    EXPECT_TRUE(arrow->activeSelf());

    // Back over a pile: hidden again.
    Scroll(Vector3(-20.f, 0.f, 0.f));
    // Room 2's pile is now 40 units aside, yet the one pile in view is enough to hide the arrow
    // and drop the lock.
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(script->currLockCoin.get());
}

TEST_F(CoinIndicator, TheArrowsClickGlidesTheCameraOverTheLockedPile) {
    // The game's view: 45 degrees down, turned 45 degrees, high over the floor.
    camera->transform()->SetPositionAndRotation(Vector3(-60.f, 20.f, -60.f), engine::math::Euler(45.f, 45.f, 0.f));
    // From that camera the pile is centred sideways but about 46 units above the middle of a view
    // that reaches 5. Looking 45 degrees down from height 20, the view meets the floor 20 units
    // ahead, so a camera near (-14.1, 20, -14.1) has the pile in its middle.
    engine::Ref<GameObject> pile(Pile(1, 5, Vector3(0.f, 0.f, 0.f)));
    RunFrames(1);
    ASSERT_TRUE(arrow->activeSelf());
    ASSERT_EQ(script->currLockCoin.get(), pile.get());

    // Calls the button's first handler directly, so no pointer input is involved; the list must
    // not be empty.
    script->BtnArrow->onClick.front()();
    RunSeconds(0.6);
    EXPECT_FALSE(arrow->activeSelf()) << "the pile is on screen now";
    // The glide has to move the camera sideways only: a change of height would spoil the fixed
    // view over the floor.
    EXPECT_NEAR(camera->transform()->position().y, 20.f, 1e-3f);
}

// The offset from the centre is shrunk until it meets the nearer border. For (-20, -5) that is
// (-1440, -360) pixels times 640 / 1440, so (-640, -160); for (8, -20) it is (576, -1440) times
// 360 / 1440, so (144, -360). The angle counts anticlockwise from the right, as atan2 gives it.
TEST_F(CoinIndicator, TheArrowSitsOnTheScreenBorderTurnedTowardsThePile) {
    struct Case {
        const char* name;
        Vector3 pile;
        float x, y, angle;
    };
    // 72 pixels a unit; the border is 640 x 360 UI units from the centre.
    const Case cases[] = {
        {"right", Vector3(20.f, 0.f, 10.f), 640.f, 0.f, 0.f},
        {"above", Vector3(0.f, 20.f, 10.f), 0.f, 360.f, 90.f},
        {"left and a little down: the side edge", Vector3(-20.f, -5.f, 10.f), -640.f, -160.f, -165.96f},
        {"far down and right: the bottom edge", Vector3(8.f, -20.f, 10.f), 144.f, -360.f, -68.20f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<GameObject> pile(Pile(7, 1, c.pile));
        RunFrames(1);
        ASSERT_TRUE(arrow->activeSelf());
        Vector3 at = arrow->transform()->localPosition();
        EXPECT_NEAR(at.x, c.x, 0.5f);
        EXPECT_NEAR(at.y, c.y, 0.5f);
        float angle = arrow->transform()->localEulerAngles().z;
        // The same turn may be read as 194.04 or -165.96, so whole turns are taken off first. The
        // smaller way round then keeps 359.99 and 0 close together.
        float diff = std::fmod(std::fabs(angle - c.angle), 360.f);
        EXPECT_NEAR(std::min(diff, 360.f - diff), 0.f, 0.05f) << angle;
        // The arrow keeps its lock while the pile exists, so without this removal and a frame the
        // next case would still point to the old pile.
        actors->DestoryMoney(7);
        RunFrames(1);
    }
}

}  // namespace
