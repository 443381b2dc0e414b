// Task progress as the save data has it: each kind of task counts what it
// tracks (and nothing else), a finished task lights its list's dot until it
// is claimed, and the dots count only finished, unclaimed tasks.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/core/RedTreeManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Util.h"
#include "game/progression/TaskManager.h"
#include "game/simulation/SimulationLinks.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::BuildingState;
using game::DataLayoutTask;
using game::PlayerDataManager;
using game::TaskManager;

// Checks the counting of task progress by building a task row by hand, changing the save and
// asking TaskManager for the count and the finished flag. A table of cases feeds one parameterised
// test, and each case boots a game with its own change already in the save. Two more tests follow
// the dots: one listens through a global hook while saves are made, the other reads the dot's node
// straight after a start. Rows made here belong to the daily list unless told otherwise.
DataLayoutTask Row(int type, int targetID, int number, int bigType = TaskManager::kDayList) {
    DataLayoutTask t;
    t.id = 9999;
    t.type = type;
    t.bigType = bigType;
    t.targetID = targetID;
    t.number = number;
    return t;
}

// Alters a copy of the stored building and hands it back, so the fields not named here keep their
// values. The building must already be in the dictionary, as the found entry is dereferenced
// directly. Leaving out equips empties the building's equipment.
void SetBuild(int buildID, BuildingState state, std::vector<int> equips = {}) {
    game::BuildInfo bi = *PlayerDataManager::GetBuildInfoDict().find(buildID);
    bi.buildingState = state;
    bi.equips = std::move(equips);
    PlayerDataManager::AddBuildInfoToDict(bi);
}

// Takes a key not yet used in the staff dictionary, so nobody already hired is overwritten; only
// the row differs between calls.
void AddStaff(int row) {
    const int uid = game::Util::SpawnUniqueneKeys(PlayerDataManager::GetStaffInfoDict());
    PlayerDataManager::AddStaffInfoToDict(game::StaffInfo(uid, row, 0, false, -1, 20, 0, false, 0, 0, -1));
}

// Every piece of the GP surgery at its top level, or the last one a level short.
std::vector<int> GpEquipment(bool oneShort) {
    std::vector<int> out;
    for (int type : game::GameDataManager::build.find(3)->equipment) {
        // Climbs from level 1 for as long as the table has a row for the next level, so the top
        // level is found and not written down here.
        int top = 1;
        while (game::GameDataManager::equipment.find(game::Util::GetIDByTypeLevel(type, top + 1))) ++top;
        out.push_back(game::Util::GetIDByTypeLevel(type, top));
    }
    // Ids of one type run on by level, as 302002 and 302003 do, so one less is the same piece a
    // level lower.
    if (oneShort) out.back() -= 1;
    return out;
}

class TaskProgress : public testing_support::PlayWorld {
protected:
    void TearDown() override {
        // The dot test hangs a lambda on this global hook that refers to a local map. It is
        // cleared before the world is taken down, so nothing can call it once the map is gone.
        game::SimulationLinks::updateRedNode = nullptr;
        PlayWorld::TearDown();
    }
};

struct ProgressCase {
    // Printed on a failure and also turned into the test's name, so two texts must still differ
    // when only their letters and digits are left.
    const char* what;
    DataLayoutTask row;
    std::function<void()> prepare;  // on the save of a new game, before the game starts again on it
    int count;
};

// Row takes plain numbers so that a kind outside the enum, such as the 9 in the last case, can be
// asked for too.
constexpr int kBuilding = static_cast<int>(game::TaskType::Building);
constexpr int kCollect = static_cast<int>(game::TaskType::Collect);
constexpr int kDisease = static_cast<int>(game::TaskType::UnlockDiseases);
constexpr int kStaff = static_cast<int>(game::TaskType::HaveStaff);
constexpr int kEquipment = static_cast<int>(game::TaskType::BuildingEquipment);

// What targetID means depends on the kind: a department, a counter, a disease, an exact staff row,
// or the lowest equipment level that counts. Counter 6 takes number as an area: with department 3
// complete, 300 counts as 300, while 200 and 999 count as 0. A new game already has one employee
// of row 1001, so adding another gives 2 and adding a 1002 leaves 1.
std::vector<ProgressCase> ProgressCases() {
    return {
        {"a locked department", Row(kBuilding, 4, 1), [] {}, 0},
        {"an unlocked department, not built", Row(kBuilding, 3, 1), [] {}, 0},
        {"a built department", Row(kBuilding, 3, 1), [] { SetBuild(3, BuildingState::Built); }, 1},
        {"cures so far", Row(kCollect, 4, 10), [] { PlayerDataManager::AddCollectNumber(4, 7); }, 7},
        {"a counter never counted", Row(kCollect, 1001, 50), [] {}, 0},
        {"cures of one disease", Row(kCollect, 1001, 50), [] { PlayerDataManager::AddCollectNumber(1001, 3); }, 3},
        {"hospital level of a new game", Row(kCollect, 5, 2), [] {}, 1},
        {"a completed department counts its area", Row(kCollect, 6, 300),
         [] { SetBuild(3, BuildingState::Built, GpEquipment(false)); }, 300},
        {"one piece short of complete", Row(kCollect, 6, 300),
         [] { SetBuild(3, BuildingState::Built, GpEquipment(true)); }, 0},
        {"complete, but another area asked for", Row(kCollect, 6, 200),
         [] { SetBuild(3, BuildingState::Built, GpEquipment(false)); }, 0},
        {"an area the hospital lacks", Row(kCollect, 6, 999),
         [] { SetBuild(3, BuildingState::Built, GpEquipment(false)); }, 0},
        {"a disease not researched", Row(kDisease, 1003, 1), [] { PlayerDataManager::AddDisease(1004); }, 0},
        {"a researched disease", Row(kDisease, 1003, 1), [] { PlayerDataManager::AddDisease(1003); }, 1},
        {"staff of the exact row", Row(kStaff, 1001, 2), [] { AddStaff(1001); }, 2},
        {"staff a level higher do not count", Row(kStaff, 1001, 2), [] { AddStaff(1002); }, 1},
        {"equipment below the level", Row(kEquipment, 302003, 1),
         [] { SetBuild(3, BuildingState::Built, {301001, 302002}); }, 0},
        {"equipment at the level", Row(kEquipment, 302003, 1),
         [] { SetBuild(3, BuildingState::Built, {301001, 302003}); }, 1},
        {"equipment above the level, in two departments", Row(kEquipment, 302003, 2),
         [] {
             // Levels 5 and 4 both reach the level 3 asked for, and the two departments are added
             // up: 1 + 1 = 2.
             SetBuild(3, BuildingState::Built, {302005});
             SetBuild(13, BuildingState::Built, {302004});
         },
         2},
        {"another type at a higher level", Row(kEquipment, 302003, 1),
         [] { SetBuild(3, BuildingState::Built, {301005, 303005}); }, 0},
        {"a kind of task the game does not know", Row(9, 3, 1), [] { SetBuild(3, BuildingState::Built); }, 0},
    };
}

// GoogleTest finds this by the argument's type and prints the text in place of raw bytes, so it
// must stay in the namespace of ProgressCase.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.what; }

// Each case on a new game of its own.
class TaskProgressOf : public TaskProgress, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(TaskProgressOf, CountsWhatItTracks) {
    const ProgressCase& c = GetParam();
    ASSERT_TRUE(Boot(1280, 720, c.prepare));
    RunFrames(2);
    EXPECT_EQ(TaskManager::GetTaskProgress(c.row), c.count);
    // Finished must follow from the same count: 7 of 10 is not finished, 300 of 300 is.
    EXPECT_EQ(TaskManager::CheckTaskFinished(c.row), c.count >= c.row.number);
}

// The case table is built while tests are being registered, before a game runs, which is why each
// change to the save waits inside a lambda.
INSTANTIATE_TEST_SUITE_P(EachKind, TaskProgressOf, ::testing::ValuesIn(ProgressCases()),
                         [](const ::testing::TestParamInfo<ProgressCase>& info) {
                             std::string name;
                             // Test names take no spaces or commas, so "a built department"
                             // becomes "abuiltdepartment". The cast keeps isalnum within its
                             // allowed range when a char is negative.
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum((unsigned char)*p)) name += *p;
                             return name;
                         });

TEST_F(TaskProgress, DotsCountFinishedUnclaimedTasksOfEachList) {
    ASSERT_TRUE(Boot());
    std::map<std::string, int> dots;
    // Holds just the latest value sent for each dot, so each check sees the state after the last
    // save.
    game::SimulationLinks::updateRedNode = [&dots](const std::string& name, int value) { dots[name] = value; };
    ASSERT_NE(TaskManager::instance, nullptr);
    // The hook was set after the start had already counted, so the first count is asked for by
    // hand.
    TaskManager::instance->PushTaskCheck();
    EXPECT_EQ(dots["Task.Day"], 0) << "a new game has finished nothing";
    EXPECT_EQ(dots["Task.ChengJiu"], 0);

    // every save counts again: a researched disease and a built department finish two daily tasks
    PlayerDataManager::AddDisease(1003);
    SetBuild(3, BuildingState::Built);
    EXPECT_EQ(dots["Task.Day"], 2);
    EXPECT_EQ(dots["Task.ChengJiu"], 0);
    // This counter stands at 1 in a new game, and 1 + 1 reaches level 2. That finishes one
    // achievement.
    PlayerDataManager::AddCollectNumber(5, 1);  // hospital level 2
    EXPECT_EQ(dots["Task.ChengJiu"], 1);

    // Claims one of the two finished daily tasks: 2 - 1 leaves 1, and the achievement dot stays as
    // it was.
    PlayerDataManager::AddTaskToCompTasks(108);
    EXPECT_EQ(dots["Task.Day"], 1) << "a claimed task no longer counts";
    EXPECT_EQ(TaskManager::CountClaimable(TaskManager::kDayList), 1);
    EXPECT_EQ(dots["Task.ChengJiu"], 1);
    // rows of another list count in neither
    EXPECT_EQ(TaskManager::CountClaimable(3), 0);
}

TEST_F(TaskProgress, TheManagerStartsAfterTheDepartmentsAndCountsAtOnce) {
    // a save with a claimable achievement: the dot is lit as the game starts
    ASSERT_TRUE(Boot(1280, 720, [] { PlayerDataManager::AddCollectNumber(5, 2); }));
    EXPECT_TRUE(LogContains("Begin Init TaskManager"));
    ASSERT_NE(game::RedTreeManager::instance, nullptr);
    // Read from the tree itself, because the count happens during Boot, before a hook set by this
    // test could hear it.
    const game::RedTree* node = game::RedTreeManager::instance->Find("Task.ChengJiu");
    ASSERT_NE(node, nullptr);
    // The level is 1 + 2 = 3, which finishes the achievements for levels 2 and 3.
    EXPECT_EQ(node->actionNum, 2);
}

}  // namespace
