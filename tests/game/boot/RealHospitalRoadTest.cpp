// One patient's road through the shipped game, booted as a player starts it:
// the boot scene, the real tables and the real hospital, here with the GP
// surgery built and one disease researched whose road is reception desk ->
// GP surgery (1003: 1 s at the desk, 8 s at the surgery).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/simulation/BuildComp.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/CoinComp.h"
#include "game/simulation/PatientComp.h"
#include "game/simulation/SceneTool.h"
#include "tools/soak/SimHarness.h"

namespace {

using engine::Vector3;
using game::BuildState;

constexpr int kDesk = 1;
constexpr int kSurgery = 3;
constexpr int kDisease = 1003;

class RealHospitalRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.Start()) << "the game did not boot";
        sim_harness::Sim::WriteFullHospitalSave({kSurgery}, {kDisease});
        ASSERT_TRUE(sim.Start()) << "the game did not boot on the save";
        game::GlobalProfile::instance->SpawnDiseaseID = kDisease;
        game::GlobalProfile::instance->YiYuanMaxCount = 1;  // the one patient the start made
    }

    game::BuildComp* Dept(int id) {
        engine::GameObject* go = game::BuildManager::instance->GetBuild(id);
        return go ? go->GetComponent<game::BuildComp>() : nullptr;
    }
    Vector3 Point(int id, const std::string& name) {
        engine::Transform* t = game::SceneTool::FindNode(game::BuildManager::instance->GetBuild(id), name);
        return t ? t->position() : Vector3(1e9f);
    }
    static bool ProgressIconShown() {
        engine::GameObject* root = engine::GameObject::Find("UIRoot3D");
        if (!root) return false;
        for (int i = 0; i < root->transform()->childCount(); ++i)
            if (root->transform()->GetChild(i)->gameObject()->name().rfind("Progress3DView", 0) == 0) return true;
        return false;
    }
    // The coins dropped for a department so far.
    std::vector<engine::GameObject*> Piles(int id) {
        std::vector<engine::GameObject*> out;
        auto it = game::ActorManager::instance->coins.find(id);
        if (it != game::ActorManager::instance->coins.end())
            for (auto& pile : it->second)
                if (pile) out.push_back(pile.get());
        return out;
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < until) {
            if (done()) return true;
            sim.Frame();
        }
        return done();
    }
    static float Flat(Vector3 a, Vector3 b) { return glm::length(engine::Vector2(a.x - b.x, a.z - b.z)); }

    sim_harness::Sim sim{1.0};
};

TEST_F(RealHospitalRoad, DeskThenSurgeryThenCuredAndHome) {
    game::BuildComp* desk = Dept(kDesk);
    game::BuildComp* surgery = Dept(kSurgery);
    ASSERT_TRUE(desk && surgery);
    ASSERT_EQ(game::GameManager::patientCounts, 1) << "the start makes the first patient";
    ASSERT_EQ(desk->patientsList.size(), 1u);
    const int uid = desk->patientsList[0];
    auto patient = [&] {
        engine::GameObject* go = game::ActorManager::instance->GetPawn(uid);
        return go ? go->GetComponent<game::PatientComp>() : nullptr;
    };
    ASSERT_TRUE(patient());
    const int curedBefore = sim_harness::Read().cured;

    // At the desk: walks to the cure point and is treated under a progress icon.
    ASSERT_TRUE(RunUntil([&] { return desk->buildState == BuildState::CurePatient; }, 30.0));
    EXPECT_EQ(desk->currPatientUID, uid);
    EXPECT_LT(Flat(patient()->transform()->position(), Point(kDesk, "PatientPos1")), 1.0f);
    EXPECT_TRUE(ProgressIconShown()) << "the progress icon over the desk";

    // 1 s at timeGold 3: three coins on the desk's coin point.
    ASSERT_TRUE(RunUntil([&] { return !Piles(kDesk).empty(); }, 5.0));
    ASSERT_EQ(Piles(kDesk).size(), 1u);
    EXPECT_EQ(Piles(kDesk)[0]->GetComponent<game::CoinComp>()->moneyNum, 3);

    // On to the surgery, treated there for 8 s.
    ASSERT_TRUE(RunUntil([&] { return surgery->buildState == BuildState::CurePatient; }, 40.0));
    EXPECT_EQ(surgery->currPatientUID, uid);
    EXPECT_TRUE(desk->patientsList.empty());
    const double cureStart = engine::Time::timeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return !Piles(kSurgery).empty(); }, 12.0));
    EXPECT_NEAR(engine::Time::timeAsDouble() - cureStart, 8.0, 0.1);

    // 8 s at timeGold 5 with a doctor of goldUp 1: forty coins where the surgery drops them.
    engine::GameObject* pile = Piles(kSurgery)[0];
    EXPECT_EQ(pile->GetComponent<game::CoinComp>()->moneyNum, 40);
    EXPECT_EQ(sim_harness::Read().cured, curedBefore + 1);
    RunUntil([] { return false; }, 3.0);  // the pile pops and lands
    EXPECT_LT(Flat(pile->transform()->position(), Point(kSurgery, "MoneyPos1")), 0.5f);

    // Cured: no disease any more, and out of the door.
    EXPECT_EQ(game::GameManager::patientCounts, 0);
    EXPECT_TRUE(RunUntil([&] { return !patient(); }, 60.0)) << "the patient walks out and is gone";
}

}  // namespace
