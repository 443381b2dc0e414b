// Disease components: the patient count, the road step, each disease's look
// from the first frame until the patient is cured or leaves, and the
// researchable-disease dots of DiseaseManager.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/simulation/Disease1004Comp.h"
#include "game/simulation/Disease1005Comp.h"
#include "game/simulation/Disease1015Comp.h"
#include "game/simulation/Disease1050Comp.h"
#include "game/simulation/DiseaseComp.h"
#include "game/simulation/DiseaseObject.h"
#include "tests/game/simulation/SimWorld.h"

namespace {

// Each test makes patients through the actor factory that SetUp starts, runs frames so the disease
// components can act, then removes either the component or the whole patient and looks again.
// Destruction is only checked after at least one frame has run, so a test that reads patientCount
// or a look straight after Destroy would read it too early. DiseaseManagerTest further down works
// on the save and the tables instead of on patients.
class DiseaseTest : public sim_tests::SimWorld {
protected:
    void SetUp() override {
        SimWorld::SetUp();
        StartActors();
    }

    engine::GameObject* Patient(int diseaseID) {
        return actors->CreateClientByDiseaseID(diseaseID, engine::Vector3(0.f), engine::Quaternion(1, 0, 0, 0));
    }
    // What PatientComp does when the patient is cured: the disease component alone goes.
    static void Cure(engine::GameObject* patient) {
        // The patient object stays in the scene without its disease, so a test can check what the
        // component puts back on it and must destroy the object separately.
        engine::Destroy(patient->GetComponent<game::DiseaseComp>());
    }
    // Lists the material paths of one part in slot order, so comparing the whole vector also
    // checks the number of slots. The part must exist and carry a MeshRenderer, since neither
    // lookup is tested for null.
    static std::vector<std::string> Look(engine::GameObject* patient, const char* part) {
        std::vector<std::string> out;
        auto* r = patient->transform()->Find(part)->gameObject()->GetComponent<engine::MeshRenderer>();
        for (auto& m : r->sharedMaterials()) out.push_back(m->path);
        return out;
    }
    // Returns the material itself rather than its path, because two copies of one material can
    // share a path and only the pointers tell them apart.
    static std::shared_ptr<engine::Material> MaterialOf(engine::GameObject* patient, const char* part) {
        return patient->transform()->Find(part)->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    }
};

// ---------------------------------------------------------------- the count and the road

TEST_F(DiseaseTest, PatientsAreCountedUntilCuredOrGone) {
    engine::GameObject* a = Patient(1001);
    engine::GameObject* b = Patient(1001);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(patientCount, 2);

    // The count goes 2, 1, 0: curing a takes one off, destroying b with its disease takes off the
    // other. Destroying a afterwards must take off nothing, or the count would end at -1.
    Cure(a);
    RunFrames(1);
    EXPECT_EQ(patientCount, 1);
    EXPECT_EQ(a->GetComponent<game::DiseaseComp>(), nullptr);

    engine::Destroy(b);  // walked home with its disease
    engine::Destroy(a);  // cured and home: counted out once only
    RunFrames(1);
    EXPECT_EQ(patientCount, 0);
}

TEST_F(DiseaseTest, ComponentNeverInitialisedCountsNobodyOut) {
    auto* go = engine::GameObject::Create("Visitor");
    // This first component never gets InitComp, so it must not add to the count, nor subtract from
    // it when the object is destroyed.
    go->AddComponent<game::DiseaseComp>();
    auto* twice = go->AddComponent<game::DiseaseComp>();
    twice->InitComp(1001);
    // A second InitComp on the same component replaces the disease id but must not count the
    // patient again: the count stays 1, and the one removal brings it back to 0.
    twice->InitComp(1004);
    EXPECT_EQ(patientCount, 1);
    EXPECT_EQ(twice->GetDiseaseID(), 1004);
    engine::Destroy(go);
    RunFrames(1);
    EXPECT_EQ(patientCount, 0);
}

TEST_F(DiseaseTest, RoadStepIsKeptThroughTheInterface) {
    engine::GameObject* go = Patient(1001);
    // The lookup asks for the interface type, so it has to find the concrete disease component
    // without naming its class.
    game::DiseaseObject* disease = go->GetComponent<game::DiseaseObject>();
    ASSERT_NE(disease, nullptr);
    EXPECT_EQ(disease->GetCurrPathIndex(), 0);
    disease->SetCurrPathIndex(2);
    EXPECT_EQ(disease->GetCurrPathIndex(), 2);
    EXPECT_EQ(disease->GetDiseaseID(), 1001);
}

// ---------------------------------------------------------------- looks

TEST_F(DiseaseTest, EffectOverTheHeadFromTheFirstFrameUntilCured) {
    const std::pair<int, const char*> cases[] = {
        {1004, "fx_disease_fare"},          {1010, "fx_disease_tanchi"},
        {1025, "fx_disease_mengyouzheng"},  {1035, "fx_disease_huanxiangzheng"},
        {1047, "fx_disease_mengyouzheng"},  {1050, "fx_disease_tuisezheng"},
        {1052, "fx_disease_pijiu"},         {1060, "fx_disease_zhongli"},
    };
    for (auto [disease, effect] : cases) {
        SCOPED_TRACE(disease);
        engine::GameObject* go = Patient(disease);
        ASSERT_NE(go, nullptr);
        engine::Transform* top = go->transform()->Find("FXPointTop");
        EXPECT_EQ(top->childCount(), 0) << "the effect comes with the first frame";
        RunFrames(1);
        ASSERT_EQ(top->childCount(), 1);
        // The Ref reads as null once the effect object is destroyed, which lets the test ask about
        // it after the cure; a plain pointer would be left dangling.
        engine::Ref<engine::GameObject> fx(top->GetChild(0)->gameObject());
        EXPECT_EQ(fx->name(), effect);

        Cure(go);
        RunFrames(2);
        EXPECT_FALSE(fx.get());
        EXPECT_EQ(top->childCount(), 0);
    }
}

TEST_F(DiseaseTest, FiftyCuredPatientsLeaveTheCountWhereItWas) {
    engine::GameObject* waiting = Patient(1001);
    ASSERT_NE(waiting, nullptr);
    // Taken with only the waiting patient present, so every pass of the loop must add one and take
    // one off to end at the same number.
    const int before = patientCount;
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* go = Patient(1004);
        ASSERT_NE(go, nullptr);
        RunFrames(1);
        Cure(go);
        RunFrames(1);
        // By now the disease component is already gone, so this removal must not lower the count a
        // second time.
        engine::Destroy(go);  // home
        RunFrames(1);
    }
    EXPECT_EQ(patientCount, before);
    // The last patient's entry is still in the list after its object was destroyed, hence 2 and
    // not 1; without any forgetting the list would hold 51.
    EXPECT_EQ(actors->pawns.size(), 2u) << "the one waiting and the last to leave; the others were forgotten";
}

TEST_F(DiseaseTest, SeeThroughPatientGetsItsOwnMaterialsBackWhenCured) {
    engine::GameObject* go = Patient(1015);
    ASSERT_NE(go, nullptr);
    RunFrames(1);
    EXPECT_EQ(Look(go, "head"), std::vector<std::string>{"Mat/boli"});
    EXPECT_EQ(Look(go, "body"), std::vector<std::string>{"Mat/boli"});

    Cure(go);
    RunFrames(1);
    EXPECT_EQ(Look(go, "head"), std::vector<std::string>{"Mat/skin_head"});
    EXPECT_EQ(Look(go, "body"), std::vector<std::string>{"Mat/skin_body"});
}

TEST_F(DiseaseTest, FadedPatientWearsFadedCopiesOfItsOwnTextures) {
    engine::GameObject* go = Patient(1050);
    ASSERT_NE(go, nullptr);
    RunFrames(1);
    auto head = MaterialOf(go, "head");
    auto body = MaterialOf(go, "body");
    ASSERT_TRUE(head && body);
    // Copies keep the path of the material they were made from, so an equal path does not show
    // whether the parts share one; the pointer comparison below does.
    EXPECT_EQ(head->path, "Mat/m_tuise");
    EXPECT_NE(head, body) << "each part has its own copy";
    EXPECT_EQ(head->GetTexture("_Albedo"), "Tex/patient_head");
    EXPECT_EQ(body->GetTexture("_Albedo"), "Tex/patient_body");
    auto shared = game::Util::LoadRes<engine::Material>("Mat/m_tuise");
    EXPECT_EQ(shared->GetTexture("_Albedo"), "") << "the shared material is untouched";

    Cure(go);
    RunFrames(1);
    EXPECT_EQ(Look(go, "head"), std::vector<std::string>{"Mat/skin_head"});
    EXPECT_EQ(Look(go, "body"), std::vector<std::string>{"Mat/skin_body"});
}

TEST_F(DiseaseTest, BigHeadGrowsAfterEveryPoseAndShrinksWhenCured) {
    engine::GameObject* go = Patient(1005);
    ASSERT_NE(go, nullptr);
    engine::Transform* head = go->transform()->Find("head");
    // Read before the first frame, because from then on the head already carries the enlarged
    // scale.
    const engine::Vector3 own = head->localScale();
    RunFrames(1);
    EXPECT_EQ(head->localScale(), own * 1.5f);

    // Putting the head back to its own scale shows that the growth is applied again in a later
    // frame; a component that scaled the head just once would leave it at its own size here.
    head->SetLocalScale(own);  // what a pose that sets the head would do
    RunFrames(1);
    EXPECT_EQ(head->localScale(), own * 1.5f);

    Cure(go);
    RunFrames(1);
    EXPECT_EQ(head->localScale(), own);
}

TEST_F(DiseaseTest, PatientWithoutTheNamedPartsStillCarriesItsDisease) {
    // The staff model has no "head", "body" or "FXPointTop".
    auto* go = engine::GameObject::Create("Plain");
    // The object is created bare and gets four disease components directly, without the actor
    // factory. The count follows initialised components, not objects, so it reaches 4 for this one
    // object and returns to 0 when it goes.
    go->AddComponent<game::Disease1004Comp>()->InitComp(1004);
    go->AddComponent<game::Disease1005Comp>()->InitComp(1005);
    go->AddComponent<game::Disease1015Comp>()->InitComp(1015);
    go->AddComponent<game::Disease1050Comp>()->InitComp(1050);
    RunFrames(2);
    EXPECT_EQ(patientCount, 4);
    engine::Destroy(go);
    RunFrames(1);
    EXPECT_EQ(patientCount, 0);
}

TEST_F(DiseaseTest, EveryDiseaseOfTheShippedTableHasItsClass) {
    // The hand-made rows go first, so the loop below sees just the shipped table. The roots are
    // switched and the cache emptied before loading, so that nothing found under the fixture's
    // folders is reused.
    game::GameDataManager::ClearTables();
    engine::Resources::SetRoots({HR_ASSET_DIR, HR_GENERATED_ASSET_DIR});
    engine::Resources::ClearCache();
    ASSERT_TRUE(game::GameDataManager::LoadGameData()) << game::GameDataManager::LastError();
    ASSERT_FALSE(game::GameDataManager::diseases.empty());
    auto* probe = engine::GameObject::Create("Probe");
    for (const auto& [id, row] : game::GameDataManager::diseases) {
        SCOPED_TRACE(id);
        // Checked before the component is created by name. As an ASSERT it ends the test at the
        // first missing class, whereas the EXPECT checks below let the loop go on to the next row.
        ASSERT_TRUE(engine::ComponentRegistry::Has(row.action)) << row.action;
        // The components pile up on one probe and are never initialised; this test is about the
        // class names in the table, not about behaviour.
        engine::Component* c = probe->AddComponent(row.action);
        EXPECT_NE(dynamic_cast<game::DiseaseObject*>(c), nullptr) << row.action;
        EXPECT_FALSE(row.clients.empty());
    }
}

// ---------------------------------------------------------------- researchable diseases

class DiseaseManagerTest : public sim_tests::SimWorld {
protected:
    // The disease dots lit so far (the building manager lights area dots beside them).
    std::map<std::string, int> DiseaseDots() const {
        std::map<std::string, int> out;
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a prefix test.
        for (const auto& [name, value] : redNodes)
            if (name.rfind("Disease.", 0) == 0) out[name] = value;
        return out;
    }

    void SetUp() override {
        SimWorld::SetUp();
        // The desk offers 1001 from 30 % and 1004 from 60 %; the second clinic offers 1001 too.
        auto& desk = game::GameDataManager::build.at(kDesk);
        // The two lists run in parallel: entry i of the levels is the share of completeness at
        // which disease i is offered. The rows are changed in place, before a test starts the
        // managers.
        desk.unlockDisease = {1001, 1004};
        desk.unlockDiseaseLevel = {0.3f, 0.6f};
        auto& clinic = game::GameDataManager::build.at(kClinicA);
        clinic.unlockDisease = {1010, 1001};
        clinic.unlockDiseaseLevel = {0.f, 0.f};
    }
};

// Completeness is compared with each threshold inclusively: 12 of 40 is 0.3 and lights 1001, while
// 1004 needs 0.6, or 24 of 40, so half way lights the first alone. A disease that is already
// researched, or whose dot was dismissed, stays dark even when its threshold is met.
TEST_F(DiseaseManagerTest, DotsLightForDiseasesTheDepartmentIsCompleteEnoughFor) {
    struct Case {
        const char* what;
        std::vector<int> equips;  // of the desk, whose total is 40
        std::vector<int> researched;
        std::vector<std::string> dismissed;
        std::map<std::string, int> lit;
    };
    const Case cases[] = {
        {"below every threshold", {101001}, {}, {}, {}},
        {"exactly the first threshold", {101001, 102001, 103001}, {}, {}, {{"Disease.1001", 1}}},  // 12 of 40
        {"half way: the first only", {101003}, {}, {}, {{"Disease.1001", 1}}},
        {"complete enough for both", {101003, 102001}, {}, {}, {{"Disease.1001", 1}, {"Disease.1004", 1}}},
        {"researched already", {101003}, {1001}, {}, {}},
        {"dot dismissed", {101003}, {}, {"Disease.1001"}, {}},
    };
    StartManagers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddBuild(kDesk, game::BuildingState::Built, c.equips);
        save->diseases = c.researched;
        save->FinishedRedPoints = c.dismissed;
        // The managers live on through all cases, so dots lit by the previous case must be dropped
        // before the next check.
        redNodes.clear();
        diseases->PushNewDiseaseUnlock();
        // The whole map can be compared here, without the prefix filter, because nothing but the
        // disease check has run since it was cleared.
        EXPECT_EQ(redNodes, c.lit);
    }
}

TEST_F(DiseaseManagerTest, OnlyBuiltDepartmentsCount) {
    StartManagers();
    AddBuild(kDesk, game::BuildingState::Unlock, {101003, 102002});
    // The clinic's thresholds are 0, so its building state alone keeps its diseases dark.
    AddBuild(kClinicA, game::BuildingState::Lock);
    game::PlayerDataManager::SaveData();
    EXPECT_TRUE(DiseaseDots().empty());
    EXPECT_TRUE(diseases->CalCanCureDiseases().empty());

    // Build returns a reference into the save, so this edits the record in place; the SaveData
    // that follows is what sets off the new check.
    Build(kClinicA).buildingState = game::BuildingState::Built;
    game::PlayerDataManager::SaveData();  // the check runs on every PlayerInfoChanged
    // 1001 is lit by the clinic alone, as the desk is still not built.
    EXPECT_EQ(DiseaseDots(), (std::map<std::string, int>{{"Disease.1001", 1}, {"Disease.1010", 1}}));
}

TEST_F(DiseaseManagerTest, CurableDiseasesOfTheBuiltDepartments) {
    StartManagers();
    AddBuild(kClinicA, game::BuildingState::Built);
    AddBuild(kClinicB, game::BuildingState::Unlock);
    AddBuild(kDesk, game::BuildingState::Built);
    game::GameDataManager::build.at(kClinicB).unlockDisease = {1060};
    // Departments contribute in the order they were added, and a disease offered twice is listed
    // once: 1010 and 1001 from the clinic, then just 1004 from the desk. The desk has no equipment
    // here, so completeness thresholds play no part in this list, and 1060 is absent because its
    // clinic is not built.
    EXPECT_EQ(diseases->CalCanCureDiseases(), (std::vector<int>{1010, 1001, 1004}));
}

}  // namespace
