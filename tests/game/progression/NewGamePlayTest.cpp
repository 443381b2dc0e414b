// A new game played through the interface the way a player's finger plays
// it: research the first disease, wait for patients to be cured, tap the
// coin piles, build the next department, buy equipment in its sheet, and
// reach hospital level 2, whose view opens. The save is checked after each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIInput.h"
#include "game/boot/GameManager.h"
#include "game/data/GameDataManager.h"
#include "game/simulation/ActorManager.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/CoinComp.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::PlayerDataManager;

constexpr int kDesk = 1;
constexpr int kSurgery = 3;
constexpr int kFirstDisease = 1001;

class NewGamePlay : public testing_support::PlayWorld {
protected:
    // Where a floor point is on screen; false when it is off screen or under the interface.
    static bool OnScreen(engine::Vector3 world, engine::Vector2& out) {
        engine::Camera* camera = game::UIManager::GetCamera();
        if (!camera) return false;
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        out = engine::Vector2(p.x, p.y);
        return p.x > 4 && p.y > 4 && p.x < engine::Screen::width() - 4 && p.y < engine::Screen::height() - 4 &&
               !engine::UIInput::IsOverUI(out);
    }
    void TapScreen(engine::Vector2 p) {
        engine::InputInjector::Tap(p);
        RunFrames(3);
    }
    static int SavedCoin() { return Saved()["coin"]; }
    static std::vector<int> SavedEquips(int bid) {
        const nlohmann::json save = Saved();
        for (size_t i = 0; i < save["buildInfoDictKeys"].size(); ++i)
            if (save["buildInfoDictKeys"][i] == bid) return save["buildInfoDictValues"][i]["equips"];
        return {};
    }

    // Taps every coin pile on screen; the coins they held.
    int CollectVisiblePiles() {
        int collected = 0;
        auto* actors = game::ActorManager::instance;
        for (int round = 0; round < 8 && actors; ++round) {
            engine::GameObject* pile = nullptr;
            engine::Vector2 at;
            int worth = 0;
            for (auto& [room, piles] : actors->coins) {
                int roomTotal = 0;
                for (auto& p : piles)
                    if (auto* c = p ? p->GetComponent<game::CoinComp>() : nullptr) roomTotal += c->moneyNum;
                for (auto& p : piles)
                    // aim at the middle of the pile, not at its foot
                    if (p && !p->IsDestroying() &&
                        OnScreen(p->transform()->TransformPoint(engine::Vector3(0.f, 0.15f, 0.f)), at)) {
                        pile = p.get();
                        worth = roomTotal;
                        break;
                    }
                if (pile) break;
            }
            if (!pile) return collected;
            const int before = SavedCoin();
            engine::Ref<engine::GameObject> tapped(pile);
            TapScreen(at);
            if (tapped.get() && !tapped->IsDestroying()) {
                // the finger hit the room instead: close its sheet and try again later
                if (ViewOpen("BuildInfoView")) Tap("BuildInfoView/BtnClose");
                return collected;
            }
            RunFrames(2);
            EXPECT_EQ(SavedCoin(), before + worth) << "the save gains what the room's piles held";
            collected += worth;
        }
        return collected;
    }

    // Runs the hospital, collecting coins, until `coins` are in hand.
    bool EarnUntil(int coins, double seconds) {
        return RunUntil(
            [&] {
                if (engine::GameObject* arrow = Find("CoinZhiShiView/Arrow")) {  // piles off screen: follow the arrow
                    (void)arrow;
                    Tap("CoinZhiShiView/Arrow");
                }
                CollectVisiblePiles();
                RunFrames(15);
                return PlayerDataManager::GetCoin() >= coins;
            },
            seconds);
    }

    bool OpenDepartmentSheet(int bid) {
        engine::GameObject* build = game::BuildManager::instance->GetBuild(bid);
        if (!build) return false;
        engine::Vector2 at;
        for (int tries = 0; tries < 3 && !ViewOpen("BuildInfoView"); ++tries) {
            if (!OnScreen(build->transform()->position(), at)) return false;
            TapScreen(at);
        }
        return ViewOpen("BuildInfoView");
    }
};

TEST_F(NewGamePlay, FromTheFirstResearchToHospitalLevelTwo) {
    ASSERT_TRUE(Boot());
    RunSeconds(10);
    EXPECT_EQ(game::GameManager::patientCounts, 0) << "nothing researched: nobody comes";

    // 1. research the first disease
    const int researchPrice = game::GameDataManager::diseases.find(kFirstDisease)->unlockGold;
    const int startCoins = SavedCoin();
    ASSERT_TRUE(Tap("MenuView/btnManagement"));
    ASSERT_TRUE(Tap("ManagementView/TabBar/BtnDisease"));
    ASSERT_TRUE(ViewOpen("DiseaseView"));
    ASSERT_TRUE(Tap("DiseaseView/DiseaseList/Diseases/LearnGrid/Disease1001"));
    ASSERT_TRUE(Tap("DiseaseView/Detail/Content/BtnLearning"));
    {
        const nlohmann::json save = Saved();
        const std::vector<int> diseases = save["diseases"];
        EXPECT_NE(std::find(diseases.begin(), diseases.end(), kFirstDisease), diseases.end());
        EXPECT_EQ((int)save["coin"], startCoins - researchPrice);
    }
    ASSERT_TRUE(Tap("ManagementView/BtnBack"));

    // 2. patients come and are cured; their coins are tapped up
    ASSERT_TRUE(RunUntil([] { return game::GameManager::patientCounts > 0; }, 30.0)) << "patients come";
    int cured = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            RunFrames(10);
            cured = PlayerDataManager::GetCollectsInfoDict()[(int)game::CollectType::CureNum];
            return cured >= 2;
        },
        180.0));
    int collected = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            collected += CollectVisiblePiles();
            RunFrames(15);
            return collected > 0;
        },
        120.0))
        << "a coin pile was tapped";
    RunFrames(20);
    EXPECT_EQ(LabelText("PlayerInfoView/Coin/textCoin"), std::to_string(PlayerDataManager::GetCoin()))
        << "the counter has counted up to the total";

    // 3. build the GP surgery once it is affordable
    const int buildPrice = game::GameDataManager::build.find(kSurgery)->buildGold;
    ASSERT_TRUE(EarnUntil(buildPrice, 900.0)) << "the coins for the GP surgery";
    ASSERT_TRUE(Tap("MenuView/btnManagement"));
    const int beforeBuild = SavedCoin();
    ASSERT_TRUE(Tap("NewBuildView/List/Grid/BuildItem300/BtnBuild"));
    EXPECT_EQ(SavedCoin(), beforeBuild - buildPrice);
    EXPECT_EQ(PlayerDataManager::GetBuildInfoDict().find(kSurgery)->buildingState, game::BuildingState::Built);
    RunSeconds(3);  // the scene shows it after two seconds, under the camera

    // 4. buy equipment in the departments' sheets until the hospital reaches level 2
    int bought = 0;
    const double until = engine::Time::timeAsDouble() + 1200.0;
    while (PlayerDataManager::GetHospitalLevel() < 2 && engine::Time::timeAsDouble() < until) {
        ASSERT_TRUE(EarnUntil(120, 600.0));
        const int bid = bought % 2 == 0 ? kSurgery : kDesk;
        if (!OpenDepartmentSheet(bid)) {
            // the camera wandered after a coin pile: the flat list brings it back
            game::UIManager::AddView("BuildView");
            RunFrames(2);
            ASSERT_TRUE(Tap("BuildView/BtnType" + std::to_string(bid == kDesk ? 1 : 2)));
            ASSERT_TRUE(Tap("BuildView/List/Grid/Build" + std::to_string(bid)));
            RunSeconds(1);
        }
        ASSERT_TRUE(ViewOpen("BuildInfoView"));
        // the cheapest piece on offer in this department
        const game::DataLayoutBuild* row = game::GameDataManager::build.find(bid);
        int bestType = 0, bestCost = 1 << 30, bestNext = 0;
        for (int type : row->equipment) {
            int level = 0;
            for (int id : PlayerDataManager::GetBuildInfoDict().find(bid)->equips)
                if (id / 1000 == type) level = id % 1000;
            const game::DataLayoutEquipment* next = game::GameDataManager::equipment.find(type * 1000 + level + 1);
            if (next && next->needCoin < bestCost) {
                bestType = type;
                bestCost = next->needCoin;
                bestNext = next->id;
            }
        }
        ASSERT_NE(bestType, 0);
        ASSERT_TRUE(EarnUntil(bestCost, 600.0));
        ASSERT_TRUE(Tap("BuildInfoView/ListArea/EquipList/Grid/Equip" + std::to_string(bestType)));
        const int beforeBuy = SavedCoin();
        ASSERT_TRUE(Tap("BuildInfoView/Detail/BtnUpgrade"));
        const std::vector<int> equips = SavedEquips(bid);
        EXPECT_NE(std::find(equips.begin(), equips.end(), bestNext), equips.end()) << "bought " << bestNext;
        EXPECT_EQ(SavedCoin(), beforeBuy - bestCost);
        ++bought;
        if (ViewOpen("BuildInfoView")) {
            ASSERT_TRUE(Tap("BuildInfoView/BtnClose"));
        }
    }
    ASSERT_EQ(PlayerDataManager::GetHospitalLevel(), 2) << "after " << bought << " purchases";
    EXPECT_EQ((int)Saved()["hospitalLevel"], 2);
    RunFrames(2);
    EXPECT_TRUE(ViewOpen("HospitalUpView")) << "the level-up view shows what level 2 brings";
}

}  // namespace
