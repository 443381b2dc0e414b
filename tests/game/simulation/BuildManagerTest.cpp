// Departments in the scene: models by state, behaviours and the area lists,
// equipment and upgrades, posted staff, completion and the floor bands,
// construction, previews, the area red dots and the level-up's grants.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "game/core/UIManager.h"
#include "game/data/UITool.h"
#include "game/simulation/SubBuildComp.h"
#include "tests/game/simulation/SimWorld.h"

namespace {

using game::BuildingState;
using game::BuildManager;
using sim_tests::SimTestAction;

// Save records are turned into departments in the scene, and the tests compare the two. Most tests
// add build and staff records, call StartManagers to build from them, then change a record in
// place and call an Update method, which brings the scene in line with it. The model comes first,
// since equipment, staff and effects hang on its nodes and go when it is replaced. The manager's
// equips, staffs and areaBuilds hold what really stands in the scene, which can be less than the
// record asks for.
class BuildManagerTest : public sim_tests::SimWorld {
protected:
    // The path of a renderer's materials ("Mat/floor_base", "Mat/floor_1").
    static std::vector<std::string> MaterialsOf(engine::Transform* node) {
        // An empty material slot becomes an empty string, so list positions match the slots. A
        // null node or one without a renderer gives an empty list.
        std::vector<std::string> out;
        auto* r = node ? node->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
        if (r)
            for (auto& m : r->sharedMaterials()) out.push_back(m ? m->path : "");
        return out;
    }
    // An empty name covers both a missing node and one without children.
    static std::string FirstChildName(engine::Transform* node) {
        return node && node->childCount() > 0 ? node->GetChild(0)->gameObject()->name() : "";
    }
    // Null covers three cases: the department has no equipment entry, the id is not in it, or the
    // object behind the Ref is gone.
    engine::GameObject* Equip(int buildID, int equipID) {
        auto dept = builds->equips.find(buildID);
        if (dept == builds->equips.end()) return nullptr;
        const engine::Ref<engine::GameObject>* ref = dept->second.find(equipID);
        return ref ? ref->get() : nullptr;
    }
    // Keys come in the order they were added, not by number, and tests compare that order.
    std::vector<int> EquipIDs(int buildID) {
        auto dept = builds->equips.find(buildID);
        return dept == builds->equips.end() ? std::vector<int>{} : dept->second.Keys();
    }

    // Records every AddStaffToBuild raise.
    void ListenForStaff() {
        // Has to be called before StartManagers, which already raises the event for built
        // departments.
        auto* listener = engine::GameObject::Create("StaffListener");
        game::EventManager::BindEvent(game::GameEventType::AddStaffToBuild, listener,
                                      [this](const std::vector<int>& ids, int buildID) {
                                          staffRaises.emplace_back(ids, buildID);
                                      });
    }
    // In order of the raises, each with the roster and the department it was for. Index 0 is
    // normally the raise from StartManagers.
    std::vector<std::pair<std::vector<int>, int>> staffRaises;
};

// ---------------------------------------------------------------- the hospital from the save

TEST_F(BuildManagerTest, HospitalIsBuiltFromTheSave) {
    AddBuild(kDesk, BuildingState::Built, {101001, 102001}, {10});
    AddBuild(kClinicA, BuildingState::Unlock);
    AddBuild(kClinicB, BuildingState::Lock);
    // The nurse is tied to the doctor, not to the desk: she is on the doctor's list, has no
    // department of her own and is absent from the desk's staff.
    AddStaff(10, kDoctor, kDesk, {11});
    AddStaff(11, kNurse, -1);
    ListenForStaff();
    StartManagers();

    engine::GameObject* desk = BuildObject(kDesk);
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->name(), "Dept");
    EXPECT_EQ(desk->transform()->position(), engine::Vector3(10, 0, 5));
    // Angles read back from a rotation carry rounding, hence the tolerance.
    EXPECT_NEAR(desk->transform()->eulerAngles().y, 90.f, 0.01f);
    auto* behaviour = desk->GetComponent<SimTestAction>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->uid, kDesk);
    EXPECT_EQ(behaviour->id, kDesk);
    EXPECT_EQ(builds->areaBuilds.at(100), std::vector<int>{kDesk});

    // Unlocked: the built-looking model, but no behaviour and no patients.
    engine::GameObject* clinic = BuildObject(kClinicA);
    ASSERT_NE(clinic, nullptr);
    EXPECT_EQ(clinic->name(), "Dept");
    EXPECT_EQ(clinic->GetComponent<SimTestAction>(), nullptr);
    // An area without a built department has no list at all, so code that reads it must check for
    // the key before using at().
    EXPECT_FALSE(builds->areaBuilds.contains(200));
    EXPECT_FALSE(builds->equips.contains(kClinicA));
    ASSERT_NE(BuildObject(kClinicB), nullptr);
    EXPECT_EQ(BuildObject(kClinicB)->name(), "BuildLock");

    // Equipment at its places, each with its behaviour.
    engine::GameObject* chair = Equip(kDesk, 101001);
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(chair->transform()->parent(), Node(desk, "EPos1"));
    EXPECT_EQ(chair->GetComponent<SimTestAction>()->uid, 101001);
    // For equipment, uid is the piece and id the department it belongs to. The department's own
    // behaviour has its number in both.
    EXPECT_EQ(chair->GetComponent<SimTestAction>()->id, kDesk);
    ASSERT_NE(Equip(kDesk, 102001), nullptr);
    EXPECT_EQ(Equip(kDesk, 102001)->transform()->parent(), Node(desk, "EPos2"));

    // The doctor at the first post (inside the model's "Posts" group) and the nurse beside.
    engine::GameObject* doctor = actors->GetPawn(10);
    ASSERT_NE(doctor, nullptr);
    EXPECT_EQ(doctor->transform()->parent(), Node(desk, "Posts/StaffPos1"));
    ASSERT_NE(actors->GetPawn(11), nullptr);
    EXPECT_EQ(actors->GetPawn(11)->transform()->parent(), Node(desk, "NursePos1"));
    // Only staff with a post are listed. The nurse is found through the doctor.
    EXPECT_EQ(builds->staffs.at(kDesk), std::vector<int>{10});
    ASSERT_EQ(staffRaises.size(), 1u) << "only built departments hand their staff over";
    EXPECT_EQ(staffRaises[0], std::make_pair(std::vector<int>{10}, kDesk));

    // 10 of 40 reputation: the second band on the floor and on the model itself ("self").
    EXPECT_EQ(MaterialsOf(Node(desk, "Floor")), (std::vector<std::string>{"Mat/floor_base", "Mat/floor_1"}));
    // The 10 is 4 for 101001 plus 6 for 102001, so completion is 10 / 40 = 0.25. The band's
    // material goes behind the model's own, which keeps its slot.
    EXPECT_EQ(MaterialsOf(desk->transform()), (std::vector<std::string>{"Mat/wall", "Mat/floor_1"}));
}

// Clinic B is added to the save first and therefore heads the list.
TEST_F(BuildManagerTest, AreaListsKeepTheOrderDepartmentsWereBuilt) {
    AddBuild(kClinicB, BuildingState::Built);
    AddBuild(kClinicA, BuildingState::Built);
    StartManagers();
    EXPECT_EQ(builds->areaBuilds.at(200), (std::vector<int>{kClinicB, kClinicA}));

    // Adding again has to be harmless, because a department that is already listed can have its
    // model replaced.
    builds->AddToPostMap(kClinicA);
    EXPECT_EQ(builds->areaBuilds.at(200).size(), 2u) << "a department is listed once";
    builds->RemoveFormPostMap(kClinicB);
    EXPECT_EQ(builds->areaBuilds.at(200), std::vector<int>{kClinicA});
}

TEST_F(BuildManagerTest, MissingModelKeepsTheOldObject) {
    AddBuild(kNoModel, BuildingState::Lock);
    StartManagers();
    engine::Ref<engine::GameObject> locked(BuildObject(kNoModel));
    ASSERT_TRUE(locked.get());

    // The record changes first; UpdateBuilding takes no state and reads it from there.
    Build(kNoModel).buildingState = BuildingState::Built;
    builds->UpdateBuilding(kNoModel);
    RunFrames(1);
    EXPECT_TRUE(locked.get());
    // The old object is given up only when there is a new one, so a failed load never leaves the
    // department without an object.
    EXPECT_EQ(BuildObject(kNoModel), locked.get());
    // The record already says Built here. The area list goes by what is shown, not by what is
    // saved.
    EXPECT_FALSE(builds->areaBuilds.contains(400)) << "a department not shown as built takes no patients";
    ASSERT_TRUE(builds->resObjs.contains("Model/Build/none"));
    // A path that failed is present with a null value, so finding the key does not mean there is a
    // model.
    EXPECT_EQ(builds->resObjs.at("Model/Build/none"), nullptr) << "the miss is remembered";
}

TEST_F(BuildManagerTest, BehaviourThatIsNoActionObjectIsLogged) {
    AddBuild(kPlainDept, BuildingState::Built);
    StartManagers();
    ASSERT_NE(BuildObject(kPlainDept), nullptr);
    EXPECT_NE(BuildObject(kPlainDept)->GetComponent<sim_tests::SimTestPlain>(), nullptr);
    EXPECT_TRUE(LogContains("--4建筑添加脚本失败！"));
    // A behaviour of the wrong kind does not keep the department off the list; the built model is
    // enough.
    EXPECT_EQ(builds->areaBuilds.at(300), std::vector<int>{kPlainDept});
}

// ---------------------------------------------------------------- completion

TEST_F(BuildManagerTest, CompletionCountsEveryLevelUpToTheInstalledOne) {
    struct Case {
        // An id is the type times 1000 plus the level: 101003 is type 101 at level 3.
        std::vector<int> equips;
        // Written into the department's table row for the case and used as the divisor.
        int reputationTotal;
        // Rounded to two decimals, as 4 / 3 giving 1.33 shows.
        float expected;
    };
    // A piece is worth the sum of its levels so far. Type 103 gives 2 at level 1, so 4 + 6 + 2 =
    // 12 of 40 is 0.3, and 2 of 16 is the 0.125 that tests the rounding. An id without a row adds
    // nothing.
    const Case cases[] = {
        {{}, 40, 0.f},
        {{101001, 102001}, 20, 0.5f},           // level 1 of both types: half of the total
        {{101003}, 40, 0.5f},                   // 4 + 6 + 10
        {{101002, 102002}, 40, 0.6f},           // (4 + 6) + (6 + 8)
        {{101001, 102001, 103001}, 40, 0.3f},
        {{103001}, 16, 0.12f},                  // 0.125: halves go to the even digit
        {{101001, 103001}, 16, 0.38f},          // 0.375
        {{101001}, 3, 1.33f},                   // more than the total is not capped
        {{101001}, 0, 0.f},                     // no divisor
        {{105001}, 40, 0.f},                    // equipment the table lacks
    };
    // A record is enough: the calculation is static and needs neither managers nor a model in the
    // scene.
    AddBuild(kDesk, BuildingState::Built);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.equips) + " of " + std::to_string(c.reputationTotal));
        // Record and row outlive a loop turn, so each case has to set both.
        Build(kDesk).equips = c.equips;
        game::GameDataManager::build.at(kDesk).reputationTotal = c.reputationTotal;
        EXPECT_FLOAT_EQ(BuildManager::CalFinishProgress(kDesk), c.expected);
    }
    EXPECT_FLOAT_EQ(BuildManager::CalFinishProgress(kClinicA), 0.f) << "no save record";
}

TEST_F(BuildManagerTest, FloorBandForCompletion) {
    struct Case {
        float progress;
        int bands;
        // Counted from 0. With no bands there is nothing to choose and the result is -1.
        int index;
    };
    // The results fit progress times bands, rounded up and held at the last band: 0.3 x 4 = 1.2
    // gives 2, and 0.8 x 4 = 3.2 would give 4 but stops at 3. Progress above 1 ends there too. An
    // exact border stays in the lower band, as 0.5 x 4 = 2 shows.
    const Case cases[] = {
        {0.f, 4, 0},   {0.1f, 4, 1},  {0.25f, 4, 1}, {0.3f, 4, 2}, {0.5f, 4, 2},
        {0.51f, 4, 3}, {0.8f, 4, 3},  {1.f, 4, 3},   {1.4f, 4, 3}, {0.6f, 5, 3},  // 0.6f is a hair above 3/5
        {0.61f, 5, 4}, {0.4f, 5, 2},  {0.f, 1, 0},   {1.f, 1, 0},  {0.5f, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + " in " + std::to_string(c.bands) + " bands");
        EXPECT_EQ(BuildManager::FloorMaterialIndex(c.progress, c.bands), c.index);
    }
}

TEST_F(BuildManagerTest, FloorWithoutRendererOrBandsIsLeftAlone) {
    AddBuild(kDesk, BuildingState::Built);
    // The row is changed before StartManagers, which already paints the floor. A floor name
    // without a node has to be passed over without harm to the others.
    game::GameDataManager::build.at(kDesk).floorChildName = {"Floor", "Missing"};
    game::GameDataManager::build.at(kDesk).floorMaterials = {};
    StartManagers();
    EXPECT_EQ(MaterialsOf(Node(BuildObject(kDesk), "Floor")), std::vector<std::string>{"Mat/floor_base"});

    game::GameDataManager::build.at(kDesk).floorMaterials = {"Mat/floor_0", "Mat/none"};
    // Full progress with two bands picks index 1, "Mat/none". The floor keeps its slots as they
    // were.
    builds->UpdateFloorMat(kDesk, 1.f);  // the band's material does not load
    EXPECT_EQ(MaterialsOf(Node(BuildObject(kDesk), "Floor")), std::vector<std::string>{"Mat/floor_base"});
    // Progress is passed in directly, so band 0 can be tried without touching the equipment.
    builds->UpdateFloorMat(kDesk, 0.f);
    EXPECT_EQ(MaterialsOf(Node(BuildObject(kDesk), "Floor")),
              (std::vector<std::string>{"Mat/floor_base", "Mat/floor_0"}));
}

// ---------------------------------------------------------------- equipment

TEST_F(BuildManagerTest, UpgradeReplacesTheLowerLevelAndTheFloorFollows) {
    AddBuild(kDesk, BuildingState::Built, {101001, 102001});
    StartManagers();
    engine::Ref<engine::GameObject> level1(Equip(kDesk, 101001));
    engine::Ref<engine::GameObject> other(Equip(kDesk, 102001));
    ASSERT_TRUE(level1.get());
    // The place belongs to the department's model, which an equipment change leaves standing, so
    // this pointer stays usable after the update.
    engine::Transform* place = Node(BuildObject(kDesk), "EPos1");

    Build(kDesk).equips[0] = 101002;  // what the equipment view stores
    // The update compares record and scene: 101001 is no longer wanted and goes, 101002 is new and
    // gets made, 102001 matches and is left alone.
    builds->UpdateEquipment(kDesk, true);

    // 102001 kept its entry, and the new level was added behind it.
    EXPECT_EQ(EquipIDs(kDesk), (std::vector<int>{102001, 101002}));
    engine::GameObject* level2 = Equip(kDesk, 101002);
    ASSERT_NE(level2, nullptr);
    EXPECT_EQ(level2->transform()->parent(), place);
    // The same object as before, not a fresh copy.
    EXPECT_EQ(Equip(kDesk, 102001), other.get());
    // (4 + 6) + 6 of 40 = 0.4: the third band.
    EXPECT_EQ(MaterialsOf(Node(BuildObject(kDesk), "Floor")),
              (std::vector<std::string>{"Mat/floor_base", "Mat/floor_2"}));
    RunFrames(1);
    EXPECT_FALSE(level1.get());
    bool effect = false;
    for (int i = 0; i < place->childCount(); ++i) effect |= place->GetChild(i)->gameObject()->name() == "fx_jianzao";
    EXPECT_TRUE(effect) << "the construction effect plays at the equipment's place";
    // Counted after the frame, since the old piece may still hang here until its destruction is
    // carried out.
    EXPECT_EQ(place->childCount(), 2) << "the new piece and its effect";

    builds->UpdateEquipment(kDesk, false);  // nothing new: nothing changes
    // The same pointer shows that a repeated update does not rebuild what already stands.
    EXPECT_EQ(Equip(kDesk, 101002), level2);
}

TEST_F(BuildManagerTest, EquipmentWithoutPlaceOrModel) {
    AddBuild(kDesk, BuildingState::Built, {104001});
    StartManagers();
    EXPECT_FALSE(builds->equips.contains(kDesk)) << "a model that does not load makes nothing";
    EXPECT_EQ(builds->resObjs.at("Model/Equip/none"), nullptr);

    // 104001 stays in the record, so the update meets the piece without a model again and must
    // still get to this one.
    Build(kDesk).equips.push_back(103001);  // no place named: it stands on the department itself
    builds->UpdateEquipment(kDesk, true);
    engine::GameObject* piece = Equip(kDesk, 103001);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->transform()->parent(), BuildObject(kDesk)->transform());
    EXPECT_NE(piece->transform()->Find("fx_jianzao"), nullptr) << "the effect goes onto the piece itself";
    // The record has two ids, the scene one piece. Only what was made is listed.
    EXPECT_EQ(EquipIDs(kDesk), std::vector<int>{103001});
}

TEST_F(BuildManagerTest, DepartmentsNotBuiltGetNoEquipmentOrStaff) {
    // The record has equipment and staff on purpose, so that only the state can be what holds them
    // back.
    AddBuild(kClinicA, BuildingState::Unlock, {101001}, {10});
    AddStaff(10, kDoctor, kClinicA);
    ListenForStaff();
    StartManagers();
    // Called directly, because each method has to refuse by itself and not rely on being called
    // for built departments.
    builds->UpdateEquipment(kClinicA, false);
    builds->UpdateWorkingStaff(kClinicA);
    builds->UpdateWorkingStaff(kClinicB);  // no object at all
    EXPECT_FALSE(builds->equips.contains(kClinicA));
    EXPECT_EQ(actors->GetPawn(10), nullptr);
    EXPECT_TRUE(staffRaises.empty());
}

TEST_F(BuildManagerTest, PreviewOfTheNextEquipment) {
    AddBuild(kDesk, BuildingState::Built, {101001});
    AddBuild(kClinicA, BuildingState::Unlock);
    StartManagers();

    // The next level is shown at the place where 101001 still stands.
    engine::GameObject* preview = builds->CreatePreEquips(kDesk, 101002);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->transform()->parent(), Node(BuildObject(kDesk), "EPos1"));
    EXPECT_EQ(preview->GetComponent<SimTestAction>(), nullptr) << "a preview does nothing";
    // Each slot is replaced, on the piece itself and on the renderer of its child, so no part
    // keeps its normal look.
    EXPECT_EQ(MaterialsOf(preview->transform()), (std::vector<std::string>{"Mat/YuLan", "Mat/YuLan"}));
    EXPECT_EQ(MaterialsOf(preview->transform()->Find("Lid")), std::vector<std::string>{"Mat/YuLan"});
    EXPECT_EQ(EquipIDs(kDesk), std::vector<int>{101001}) << "the preview is not the department's equipment";

    EXPECT_EQ(builds->CreatePreEquips(kClinicA, 101001), nullptr) << "not built";
    // Stricter than UpdateEquipment, which puts this same piece on the department itself.
    EXPECT_EQ(builds->CreatePreEquips(kDesk, 103001), nullptr) << "no place named";
    EXPECT_EQ(builds->CreatePreEquips(kDesk, 104001), nullptr) << "no model";
    EXPECT_EQ(builds->CreatePreEquips(kDesk, 999001), nullptr) << "no row";
}

// ---------------------------------------------------------------- staff

TEST_F(BuildManagerTest, StaffActorsFollowThePosts) {
    AddBuild(kDesk, BuildingState::Built, {}, {10, 20});
    // The order of this list decides the nurse's place: 11 gets NursePos1 and 12 gets NursePos2.
    AddStaff(10, kDoctor, kDesk, {11, 12});
    AddStaff(11, kNurse, -1);
    AddStaff(12, kNurse, -1);
    AddStaff(20, 1002, kDesk);
    AddStaff(30, kDoctor, -1);
    ListenForStaff();
    StartManagers();
    engine::GameObject* desk = BuildObject(kDesk);
    // Second on the roster, so the second post.
    EXPECT_EQ(actors->GetPawn(20)->transform()->parent(), Node(desk, "Posts/StaffPos2"));
    EXPECT_EQ(actors->GetPawn(12)->transform()->parent(), Node(desk, "NursePos2"));
    engine::Ref<engine::GameObject> first(actors->GetPawn(10)), second(actors->GetPawn(20)),
        nurse(actors->GetPawn(11));

    // Both posted staff leave in one change and a new doctor takes the first post.
    Build(kDesk).staffs = {30};
    // Two leave at once so that a loop which removes entries while walking the list cannot skip
    // the second unnoticed.
    builds->UpdateWorkingStaff(kDesk);
    EXPECT_EQ(builds->staffs.at(kDesk), std::vector<int>{30});
    ASSERT_NE(actors->GetPawn(30), nullptr);
    // 30 is first on the new roster and takes the post that 10 gives up in the same call, so
    // leavers have to be handled before or apart from newcomers.
    EXPECT_EQ(actors->GetPawn(30)->transform()->parent(), Node(desk, "Posts/StaffPos1"));
    // Nurses 11 and 12 were never on the desk's roster; they go because their doctor does.
    for (int uid : {10, 11, 12, 20}) EXPECT_FALSE(actors->pawns.contains(uid)) << uid;
    RunFrames(1);
    EXPECT_FALSE(first.get());
    EXPECT_FALSE(second.get());
    EXPECT_FALSE(nurse.get());
    // One raise from StartManagers and one from the update, although several actors changed.
    ASSERT_EQ(staffRaises.size(), 2u);
    EXPECT_EQ(staffRaises[1], std::make_pair(std::vector<int>{30}, kDesk));
}

TEST_F(BuildManagerTest, StaffWithoutPostNodeGetsNoActor) {
    AddBuild(kDesk, BuildingState::Built, {}, {10, 20, 30});
    AddStaff(10, kDoctor, kDesk);
    AddStaff(20, kDoctor, kDesk);
    AddStaff(30, kDoctor, kDesk);  // the row names only two posts
    // Staff and posts are matched by position: 10 gets StaffPos1, 20 gets a name without a node,
    // and 30 is past the end of the list.
    game::GameDataManager::build.at(kDesk).staffPos = {"StaffPos1", "Nowhere"};
    ListenForStaff();
    StartManagers();
    EXPECT_NE(actors->GetPawn(10), nullptr);
    EXPECT_EQ(actors->GetPawn(20), nullptr);
    EXPECT_EQ(actors->GetPawn(30), nullptr);
    // The manager's list holds only those who stand in the scene, while the event below passes on
    // the record's full list.
    EXPECT_EQ(builds->staffs.at(kDesk), std::vector<int>{10});
    ASSERT_EQ(staffRaises.size(), 1u);
    EXPECT_EQ(staffRaises[0].first, (std::vector<int>{10, 20, 30})) << "the department still gets its whole roster";
}

TEST_F(BuildManagerTest, ReplacedModelGetsItsEquipmentAndStaffBack) {
    AddBuild(kDesk, BuildingState::Built, {101001}, {10});
    AddStaff(10, kDoctor, kDesk, {11});
    AddStaff(11, kNurse, -1);
    StartManagers();
    engine::Ref<engine::GameObject> oldModel(BuildObject(kDesk));

    // The state has not changed, yet the model is replaced. Equipment and actors are children of
    // the old model and go with it, so they must be made again on the new one.
    builds->UpdateBuilding(kDesk);
    RunFrames(1);
    EXPECT_FALSE(oldModel.get());
    engine::GameObject* desk = BuildObject(kDesk);
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(Equip(kDesk, 101001), nullptr);
    EXPECT_EQ(Equip(kDesk, 101001)->transform()->parent(), Node(desk, "EPos1"));
    ASSERT_NE(actors->GetPawn(10), nullptr);
    EXPECT_EQ(actors->GetPawn(10)->transform()->parent(), Node(desk, "Posts/StaffPos1"));
    ASSERT_NE(actors->GetPawn(11), nullptr);
    // Actors 10 and 11 are made again while the old ones are still on their way out, which the
    // actor factory must not take for duplicates.
    EXPECT_FALSE(LogContains("无法创建第二个相同唯一ID的pawn！"));
    EXPECT_EQ(builds->areaBuilds.at(100), std::vector<int>{kDesk});
}

// ---------------------------------------------------------------- construction

TEST_F(BuildManagerTest, FinishedConstructionShowsAfterTheWait) {
    AddBuild(kClinicA, BuildingState::Unlock);
    AddStaff(10, kDoctor, kClinicA);
    StartManagers();
    engine::Ref<engine::GameObject> site(BuildObject(kClinicA));

    // What the construction view stores before it asks for the 2 s wait.
    Build(kClinicA).buildingState = BuildingState::Built;
    Build(kClinicA).equips = {101001};
    Build(kClinicA).staffs = {10};
    // The record is complete before the wait begins, and the scene stays behind it until the time
    // is up.
    builds->WaitUpdateBuild(kClinicA, 2.f);
    RunSeconds(1.5);
    // The old object still stands although the record has said Built for 1.5 s.
    EXPECT_EQ(BuildObject(kClinicA), site.get());
    EXPECT_EQ(BuildObject(kClinicA)->GetComponent<SimTestAction>(), nullptr);

    // Brings the total to 2.5 s, past the 2 s wait.
    RunSeconds(1.0);
    engine::GameObject* clinic = BuildObject(kClinicA);
    ASSERT_NE(clinic, nullptr);
    EXPECT_NE(clinic, site.get());
    EXPECT_NE(clinic->GetComponent<SimTestAction>(), nullptr);
    EXPECT_EQ(builds->areaBuilds.at(200), std::vector<int>{kClinicA});
    ASSERT_NE(Equip(kClinicA, 101001), nullptr);
    EXPECT_NE(Node(clinic, "EPos1/fx_jianzao"), nullptr);
    EXPECT_NE(actors->GetPawn(10), nullptr);
    // A second effect, apart from the one at the equipment, plays at the model's own effect nodes.
    EXPECT_EQ(FirstChildName(Node(clinic, "FX1")), "fx_jianzao_01");
    EXPECT_EQ(FirstChildName(Node(clinic, "FX2")), "fx_jianzao_01");
}

// ---------------------------------------------------------------- red dots

TEST_F(BuildManagerTest, AreaDotsLightForDepartmentsThatCanBeBuilt) {
    // One department for each outcome: the desk is already built, the two clinics can be built,
    // kNoModel can be built but its area is ticked off, and kPlainDept is still locked.
    AddBuild(kDesk, BuildingState::Built);
    AddBuild(kClinicA, BuildingState::Unlock);
    AddBuild(kClinicB, BuildingState::Unlock);
    AddBuild(kNoModel, BuildingState::Unlock);
    AddBuild(kPlainDept, BuildingState::Lock);
    // An area named here stays dark even though it has a department to build.
    save->FinishedRedPoints = {"Area.400"};
    StartManagers();
    EXPECT_TRUE(redNodes.empty()) << "the check runs on PlayerInfoChanged";

    // Saving is what sets off the check here.
    game::PlayerDataManager::SaveData();
    // The clinics share area 200 and light one dot with the value 1, not 2. Comparing the whole
    // map also rules out dots for other areas.
    EXPECT_EQ(redNodes, (std::map<std::string, int>{{"Area.200", 1}}));
}

// ---------------------------------------------------------------- hospital level-up

TEST_F(BuildManagerTest, LevelUpShowsTheGrantedAndUnlockedDepartments) {
    game::DataLayoutHospital level1, level2;
    level1.level = 1;
    level2.level = 2;
    // The 60 reputation added below is enough for this step.
    level2.needExp = 50;
    level2.defaultBuild = {kClinicA};
    level2.unlockBuild = {kClinicB};
    game::GameDataManager::hospital.Add(1, level1);
    game::GameDataManager::hospital.Add(2, level2);
    // A type, not an equipment id: the grant installs its first level, 101001.
    game::GameDataManager::build.at(kClinicA).defaultEquip = {101};
    game::GameDataManager::build.at(kClinicA).defaultStaff = {kDoctor};
    AddBuild(kDesk, BuildingState::Built);
    AddBuild(kClinicA, BuildingState::Lock);
    AddBuild(kClinicB, BuildingState::Lock);
    StartManagers();
    ASSERT_EQ(BuildObject(kClinicB)->name(), "BuildLock");

    game::PlayerDataManager::AddRep(60);
    ASSERT_EQ(save->hospitalLevel, 2);
    // Clinic B is only unlocked and Clinic A is built outright. Both show the "Dept" model, so the
    // area list has to tell them apart.
    EXPECT_EQ(BuildObject(kClinicB)->name(), "Dept");
    engine::GameObject* clinic = BuildObject(kClinicA);
    ASSERT_NE(clinic, nullptr);
    EXPECT_NE(clinic->GetComponent<SimTestAction>(), nullptr);
    EXPECT_EQ(builds->areaBuilds.at(200), std::vector<int>{kClinicA});
    ASSERT_NE(Equip(kClinicA, 101001), nullptr);
    ASSERT_EQ(Build(kClinicA).staffs.size(), 1u);
    // The granted doctor's unique id is not known beforehand, so it is read from the record. The
    // kDoctor above names the staff row.
    engine::GameObject* doctor = actors->GetPawn(Build(kClinicA).staffs[0]);
    ASSERT_NE(doctor, nullptr);
    EXPECT_EQ(doctor->transform()->parent(), Node(clinic, "Posts/StaffPos1"));
}

// ---------------------------------------------------------------- decorative buildings

TEST_F(BuildManagerTest, DecorativeBuildingNamesItselfWhenTapped) {
    // The UI root and manager must be there before the tap, which opens a view.
    engine::GameObject::Create("UIRoot")->AddComponent<engine::UIRoot>();
    auto* ui = engine::GameObject::Create("UI");
    ui->AddComponent<game::UIManager>()->InitManager();
    AddBuild(kGarden, BuildingState::Built);
    StartManagers();

    auto* garden = BuildObject(kGarden)->GetComponent<game::SubBuildComp>();
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(garden->GetUID(), kGarden);
    // The id splits into thousands and remainder: 3005 gives 3 and 5.
    garden->InitComp(0, 3005);
    EXPECT_EQ(garden->buildLevelID, 3);
    EXPECT_EQ(garden->buildLevel, 5);
    // Puts the garden's own ids back before the tap.
    garden->InitComp(kGarden, kGarden);

    garden->OnHit();
    // The [] lookup adds an empty entry when the view is not open, so the null check below is what
    // proves that it opened.
    engine::GameObject* box = game::UIManager::showViews["MessageView"].get();
    ASSERT_NE(box, nullptr);
    auto* text = game::UITool::GetComponentByName<engine::UILabel>(box, "Panel/MessageText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "这是一个花园");
    EXPECT_EQ(game::UITool::GetComponentByName<engine::UILabel>(box, "Panel/BtnOK/OKText")->text(), "确定");

    auto* ok = game::UITool::GetComponentByName<engine::UIButton>(box, "Panel/BtnOK");
    ASSERT_NE(ok, nullptr);
    // Exactly one handler, so that calling the first one does all a tap on the button would do.
    ASSERT_EQ(ok->onClick.size(), 1u);
    ok->onClick[0]();
    // Closing takes the view out of the table instead of only hiding it.
    EXPECT_FALSE(game::UIManager::showViews.contains("MessageView"));
}

}  // namespace
