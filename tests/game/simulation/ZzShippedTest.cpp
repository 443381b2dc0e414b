/*
 * Loads the hospital layout from the asset roots, sets up the managers and the navigation mesh on
 * it by hand, and sends seven patients to build 1. It then steps the world a second at a time, up
 * to 120 times, and prints how they fare. Only the setup is asserted, so patients who never leave
 * show in the output but do not fail the test.
 */
#include "tests/game/simulation/FlowWorld.h"
#include "engine/scene/Template.h"
namespace flow_tests {
TEST(ZzShipped, Road) {}
class Shipped : public testing_support::TestWorld {};
TEST_F(Shipped, Road) {
    engine::Resources::SetRoots({HR_ASSET_DIR, HR_GENERATED_ASSET_DIR});
    engine::Resources::ClearCache();
    // These containers are static and outlive a test in the same process, so they are emptied
    // before anything loads.
    game::Util::loadedRes.clear(); game::Util::specialPathPos.clear();
    game::UIManager::loaded3DViews.clear(); game::UIManager::uiRoot3D.reset();
    game::RegisterGameClasses();
    engine::PlayerPrefs::Open(dataDir + "/prefs");
    game::EventManager::allEvent.clear();
    game::PlayerDataManager::Unload();
    ASSERT_TRUE(game::GameDataManager::LoadGameData());
    game::PlayerDataManager::LoadData();
    auto* prof = engine::GameObject::Create("Profile")->AddComponent<game::GlobalProfile>();
    prof->patientSpeed = 3.5f;
    prof->spawnClientPoint = {Vector3(-15, 0, -108), Vector3(-11, 0, -108), Vector3(-19, 0, -108)};
    auto layout = engine::Resources::Load<engine::Template>("Model/Hospital/Layout");
    ASSERT_TRUE(layout);
    engine::GameObject* hosp = engine::Instantiate(layout);
    if (auto* x = hosp->transform()->Find("XiuXiDianWei")) x->SetParent(nullptr);
    engine::GameObject::Create("UIRoot3D");
    auto* m = engine::GameObject::Create("M");
    auto* actors = m->AddComponent<game::ActorManager>(); actors->InitManager();
    auto* builds = m->AddComponent<game::BuildManager>(); builds->InitManager();
    // Built once the layout and both managers exist, and before the first patient is created.
    ASSERT_TRUE(engine::NavMesh::Build());
    auto* desk = builds->GetBuild(1)->GetComponent<game::BuildComp>();
    std::cerr << "desk staff " << desk->staffUID.size() << "\n";
    std::vector<int> uids;
    // k % 3 deals the patients over the points as 0, 1, 2, 0, 1, 2, 0.
    for (int k = 0; k < 7; ++k) {
        auto* go = actors->CreateClientByDiseaseID(1001, prof->spawnClientPoint[k % 3], engine::Quaternion(1,0,0,0));
        int uid = go->GetComponent<game::PatientComp>()->GetUID();
        uids.push_back(uid);
        game::EventManager::CallEvent(game::GameEventType::AddPatientToBuild, uid, 1);
    }
    for (int i = 0; i < 120; ++i) {
        RunSeconds(1.0);
        int alive = 0; std::string st;
        // A uid without a pawn counts as gone; the others append their state number.
        for (int u : uids) if (auto* g = actors->GetPawn(u)) { ++alive; st += std::to_string((int)g->GetComponent<game::PatientComp>()->patientState); }
        if (i % 5 == 0) std::cerr << i << " alive " << alive << " states " << st << " desk " << (int)desk->buildState << " list " << desk->patientsList.size() << " coins " << actors->coins[1].size() << "\n";
        if (!alive) { std::cerr << "all gone at " << i << "\n"; break; }
    }
    // "rror" matches both "Error" and "error".
    for (auto& l : logLines()) if (l.find("navigation") != std::string::npos || l.find("rror") != std::string::npos) std::cerr << l << "\n";
    engine::World::Reset();
    game::SaveWriter::Shutdown();
    engine::PlayerPrefs::Shutdown();
}
}
