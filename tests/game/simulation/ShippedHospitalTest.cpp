// The cure flow on the shipped hospital: the real tables, a new game, the
// hospital layout and department models, and patients walking in through
// the entrance, waiting their turn, being treated and leaving.
#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "tests/game/simulation/FlowWorld.h"

namespace flow_tests {
namespace {

// Every test gets its hospital from scratch. SetUp empties the static state that outlives a test,
// loads the tables and then the save, builds the scene and its managers, and makes the navigation
// mesh last. The tests then drive it frame by frame through RunUntilGone.
class ShippedHospital : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Resources::SetRoots({HR_ASSET_DIR, HR_GENERATED_ASSET_DIR});
        // These caches are static, so entries from an earlier world would otherwise be found in
        // place of the objects created below.
        engine::Resources::ClearCache();
        game::Util::loadedRes.clear();
        game::Util::specialPathPos.clear();
        game::UIManager::loaded3DViews.clear();
        game::UIManager::uiRoot3D.reset();
        game::RegisterGameClasses();
        engine::PlayerPrefs::Open(dataDir + "/prefs");
        game::EventManager::allEvent.clear();
        game::PlayerDataManager::Unload();
        game::PlayerDataManager::links = {};
        game::RestStaffComp::RestNum = 0;
        // A failed ASSERT leaves SetUp at once; gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(game::GameDataManager::LoadGameData()) << game::GameDataManager::LastError();
        game::PlayerDataManager::LoadData();

        // The tuning the designers set on the boot scene.
        profile = engine::GameObject::Create("Profile")->AddComponent<game::GlobalProfile>();
        // The scene is only read as data, never instantiated: the profile's two values are picked
        // from the components of its root nodes, and child nodes are not searched.
        auto boot = engine::Resources::Load<engine::SceneAsset>("Scenes/Boot");
        ASSERT_TRUE(boot);
        for (const engine::TemplateNode& root : boot->roots)
            for (const engine::TemplateComponent& c : root.components)
                if (c.type == game::GlobalProfile::kClassName) {
                    profile->patientSpeed = c.fields.value("patientSpeed", 0.f);
                    for (const auto& p : c.fields.value("spawnClientPoint", nlohmann::json::array()))
                        profile->spawnClientPoint.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
                }
        // A missing key reads as an empty list or as 0 above, so these two checks turn it into a
        // plain failure. The test also takes k % spawns.size(), which needs at least one point.
        ASSERT_GE(profile->spawnClientPoint.size(), 2u);
        ASSERT_GT(profile->patientSpeed, 0.f);
        auto layout = engine::Resources::Load<engine::Template>("Model/Hospital/Layout");
        ASSERT_TRUE(layout);
        engine::GameObject* hospital = engine::Instantiate(layout);
        // The waiting points are looked up as "XiuXiDianWei/<name>" from a root.
        if (engine::Transform* points = hospital->transform()->Find("XiuXiDianWei")) points->SetParent(nullptr);
        engine::GameObject::Create("UIRoot3D");
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        actors = managers->AddComponent<game::ActorManager>();
        actors->InitManager();
        builds = managers->AddComponent<game::BuildManager>();
        builds->InitManager();
        // Comes last, once the layout stands in the scene and both managers have been initialised.
        ASSERT_TRUE(engine::NavMesh::Build());
    }
    // The scene goes first, while the tables and the player data are still loaded, so whatever its
    // destruction runs can still read them.
    void TearDown() override {
        engine::World::Reset();
        game::SaveWriter::Shutdown();
        engine::PlayerPrefs::Shutdown();
        TestWorld::TearDown();
        game::PlayerDataManager::Unload();
        game::PlayerDataManager::links = {};
        game::GameDataManager::ClearTables();
        game::EventManager::allEvent.clear();
    }
    // Runs until `busy` turns false or `seconds` of game time pass; true when it did.
    bool RunUntilGone(const std::function<bool()>& busy, double seconds) {
        // The condition is asked after each frame and not before the first, so one frame runs even
        // if nothing is busy. With zero or negative seconds no frame runs and the result is false.
        double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end) {
            RunFrames(1);
            if (!busy()) return true;
        }
        return false;
    }
    int Cured() const {
        // The counter has no entry before the first cure, which counts as 0.
        const int* n = game::PlayerDataManager::GetCollectsInfoDict().find(static_cast<int>(game::CollectType::CureNum));
        return n ? *n : 0;
    }

    // None of these is owned here: they belong to game objects of the world and are dead after
    // World::Reset.
    game::GlobalProfile* profile = nullptr;
    game::ActorManager* actors = nullptr;
    game::BuildManager* builds = nullptr;
};

// All six join the line before a frame has run, so they must be treated one after another. Six
// steps of 4 s make 24 s before the doctor's own factor, which leaves most of the 150 s for
// walking.
TEST_F(ShippedHospital, ALineOfPatientsIsTreatedAtTheReceptionDeskAndEveryoneLeaves) {
    game::BuildComp* desk = builds->GetBuild(1) ? builds->GetBuild(1)->GetComponent<game::BuildComp>() : nullptr;
    ASSERT_NE(desk, nullptr);
    ASSERT_FALSE(desk->staffUID.empty()) << "a new game posts the desk's doctor";
    const int deskOnly = 1001;  // the reception desk's own disease: one 4 s step
    std::vector<int> uids;
    for (int k = 0; k < 6; ++k) {
        const auto& spawns = profile->spawnClientPoint;
        // The patients take the spawn points in turn: with two points, k = 0 to 5 gives 0, 1, 0,
        // 1, 0, 1.
        engine::GameObject* go = actors->CreateClientByDiseaseID(deskOnly, spawns[k % spawns.size()],
                                                                 engine::Quaternion(1.f, 0.f, 0.f, 0.f));
        ASSERT_NE(go, nullptr);
        uids.push_back(go->GetComponent<game::PatientComp>()->GetUID());
        // The last argument is the building id, the same desk that was looked up above.
        game::EventManager::CallEvent(game::GameEventType::AddPatientToBuild, uids.back(), 1);
    }
    // Uids are kept rather than pointers, because a patient's object is gone once it has left;
    // GetPawn then gives null.
    auto anyoneLeft = [&] {
        for (int uid : uids)
            if (actors->GetPawn(uid)) return true;
        return false;
    };
    ASSERT_TRUE(RunUntilGone(anyoneLeft, 150.0)) << "still in the hospital: " << desk->patientsList.size()
                                                 << " in the desk's line";
    EXPECT_EQ(Cured(), 6);
    // Piles are stored under the building id. Nothing in the test picks them up, so six one-step
    // treatments leave six.
    EXPECT_EQ(actors->coins[1].size(), 6u);
}

}  // namespace
}  // namespace flow_tests
