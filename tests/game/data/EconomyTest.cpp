// Currencies, reputation and the hospital level-up, counters, completion
// lists and the staff experience rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/data/Util.h"
#include "tests/game/data/DataWorld.h"

namespace {

using game::BuildingState;
using game::EventManager;
using game::GameEventType;
using game::StaffInfo;
using GDM = game::GameDataManager;
using PDM = game::PlayerDataManager;

// Checks how the player data changes when currency, reputation, counters, list entries and staff
// experience are added, and which events, scene calls and saves follow. Record and RecordLinks
// note events and calls in order, so tests can compare whole sequences. MarkStore and
// SavedSinceMark bracket an action to tell whether it wrote a save. Tests may edit the static
// tables and links freely, since the base fixture reloads or empties them around each test. The
// second fixture covers the staff experience rule, which works on a copy of a record.
class Economy : public data_tests::DataWorld {
protected:
    void SetUp() override {
        DataWorld::SetUp();
        NewGame();
        listener = engine::GameObject::Create("listener");
    }
    // Records the (total, change) pairs raised for an event.
    std::vector<std::pair<int, int>>& Record(GameEventType e) {
        // The handler keeps a reference to this vector. A std::map does not move its elements, so
        // the reference stays good when further events are recorded.
        auto& out = raised[static_cast<int>(e)];
        EventManager::BindEvent(e, listener, [&out](int total, int change) { out.emplace_back(total, change); });
        return out;
    }
    // Every call the level-up makes into the scene and the views, in order.
    std::vector<std::string>& RecordLinks() {
        // The links are static but capture this test object, so they must not outlive it; the base
        // TearDown empties them.
        auto& l = PDM::links;
        l.updateBuilding = [this](int b) { calls.push_back("UpdateBuilding " + std::to_string(b)); };
        l.updateEquipment = [this](int b, bool fx) {
            calls.push_back("UpdateEquipment " + std::to_string(b) + (fx ? " fx" : ""));
        };
        l.updateWorkingStaff = [this](int b) { calls.push_back("UpdateWorkingStaff " + std::to_string(b)); };
        l.removeAllView = [this] { calls.push_back("RemoveAllView"); };
        l.addView = [this](const std::string& v) { calls.push_back("AddView " + v); };
        return calls;
    }
    // Throws if the level has no row, so it cannot be used after the hospital table is cleared.
    static int Need(int level) { return GDM::hospital.at(level).needExp; }

    engine::GameObject* listener = nullptr;
    std::map<int, std::vector<std::pair<int, int>>> raised;
    std::vector<std::string> calls;
};

TEST_F(Economy, CurrenciesSaturateAtTheThirtyTwoBitLimits) {
    struct Op {
        const char* name;
        GameEventType event;
        std::function<void(int)> add;
        // A pointer to the member lets the loop set the starting value directly, without raising
        // an event or saving.
        int PDM::*field;
    } ops[] = {
        {"coin", GameEventType::CoinChanged, PDM::AddCoin, &PDM::coin},
        {"gem", GameEventType::GemChanged, PDM::AddGem, &PDM::gem},
        {"rep", GameEventType::ExpChanged, PDM::AddRep, &PDM::rep},
    };
    // Sums stop at the int limits: INT_MAX - 5 plus 10 gives INT_MAX. The last case, INT_MAX plus
    // INT_MIN, fits and must come out as exactly -1, so the sum may not be clamped just because
    // both inputs are extreme.
    struct Case {
        int start, add, expected;
    } cases[] = {
        {200, -50, 150}, {INT_MAX - 5, 10, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN + 5, -10, INT_MIN}, {-1, INT_MIN, INT_MIN}, {INT_MAX, INT_MIN, -1},
    };
    GDM::hospital.clear();  // no level-ups in the way of the reputation sums
    for (const auto& op : ops) {
        auto& events = Record(op.event);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(op.name) + " " + std::to_string(c.start) + " + " + std::to_string(c.add));
            PDM::instance->*op.field = c.start;
            events.clear();
            MarkStore();
            op.add(c.add);
            EXPECT_EQ(PDM::instance->*op.field, c.expected);
            ASSERT_EQ(events.size(), 1u);
            // The event carries the change asked for, not the part that fitted. From INT_MAX - 5
            // with 10 added it reports 10, although the value rose by 5.
            EXPECT_EQ(events[0], std::make_pair(c.expected, c.add));
            // This holds even when the value stays put, as for INT_MAX plus INT_MAX.
            EXPECT_TRUE(SavedSinceMark());
        }
    }
}

TEST_F(Economy, AddRepRaisesTheLevelByOnePerCall) {
    auto& exp = Record(GameEventType::ExpChanged);
    RecordLinks();
    // A new game starts at 0 reputation, so this stops one short of level 2 and no scene or view
    // call may happen.
    PDM::AddRep(Need(2) - 1);
    EXPECT_EQ(PDM::GetHospitalLevel(), 1);
    EXPECT_TRUE(calls.empty());
    // Enough for level 3 at once: one level now, the next on the next call, even of 0.
    PDM::AddRep(Need(3) - PDM::Getrep());
    EXPECT_EQ(PDM::GetHospitalLevel(), 2);
    EXPECT_EQ(PDM::Getrep(), Need(3)) << "the total is not spent by a level-up";
    PDM::AddRep(0);
    EXPECT_EQ(PDM::GetHospitalLevel(), 3);
    // Both counter maps, the overall and the daily one, must keep step with the level reached.
    EXPECT_EQ(PDM::GetCollectsInfoDict().at(static_cast<int>(game::CollectType::HospitalLevel)), 3);
    EXPECT_EQ(PDM::GetCollectsDayInfoDict().at(static_cast<int>(game::CollectType::HospitalLevel)), 3);
    // One event per AddRep call, the call with 0 included, and none extra for the levels gained.
    ASSERT_EQ(exp.size(), 3u);
    EXPECT_EQ(exp.back(), std::make_pair(Need(3), 0));
    for (int b : GDM::hospital.at(3).unlockBuild)
        EXPECT_EQ(PDM::GetBuildInfoDict().at(b).buildingState, BuildingState::Unlock) << "building " << b;
    // The views are cleared and the level view opened once per level gained.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "AddView HospitalUpView"), 2);
}

TEST_F(Economy, LevelUpGrantsItsBuildingsWithEquipmentAndStaff) {
    // Level 2 also hands out the GP surgery (unlocked by level 1) with its doctor.
    GDM::hospital.at(2).defaultBuild = {9, 3};
    // The two lists of the row differ in effect: unlockBuild only makes a building available,
    // while defaultBuild hands it over finished, with equipment and staff.
    GDM::hospital.at(2).unlockBuild = {2, 1};  // 1 is built already: it must stay built
    RecordLinks();
    PDM::AddRep(Need(2));
    ASSERT_EQ(PDM::GetHospitalLevel(), 2);
    for (int b : {9, 3}) {
        SCOPED_TRACE("building " + std::to_string(b));
        const auto& row = GDM::build.at(b);
        const auto& bi = PDM::GetBuildInfoDict().at(b);
        EXPECT_EQ(bi.buildingState, BuildingState::Built);
        std::vector<int> equips;
        // The expected equipment id is the type times 1000 plus 1, so type 12 would give 12001.
        for (int t : row.defaultEquip) equips.push_back(t * 1000 + 1);
        EXPECT_EQ(bi.equips, equips);
        // Must stop the test on a mismatch, because the loop below indexes defaultStaff by the
        // size of staffs.
        ASSERT_EQ(bi.staffs.size(), row.defaultStaff.size());
        for (size_t i = 0; i < bi.staffs.size(); ++i)
            EXPECT_EQ(PDM::GetStaffInfoDict().at(bi.staffs[i]),
                      StaffInfo(bi.staffs[i], row.defaultStaff[i], 0, true, b, 20, 0, false, 0, 0, -1));
    }
    EXPECT_EQ(PDM::GetBuildInfoDict().at(1).buildingState, BuildingState::Built);
    EXPECT_EQ(PDM::GetBuildInfoDict().at(2).buildingState, BuildingState::Unlock);
    // The whole sequence is fixed: unlocked buildings first, then each granted building with its
    // equipment and staff, and the views last. Building 1 is refreshed although its state does not
    // change, and the equipment updates come without the effect flag.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "UpdateBuilding 2", "UpdateBuilding 1",
                         "UpdateBuilding 9", "UpdateEquipment 9", "UpdateWorkingStaff 9",
                         "UpdateBuilding 3", "UpdateEquipment 3", "UpdateWorkingStaff 3",
                         "RemoveAllView", "AddView HospitalUpView"}));
    // Granting a building that is built already adds nothing twice.
    size_t staff = PDM::GetStaffInfoDict().size();
    GDM::hospital.at(3).defaultBuild = {3};
    // The total is now Need(2) + Need(3), well past the threshold, but one call still raises the
    // level by one.
    PDM::AddRep(Need(3));
    EXPECT_EQ(PDM::GetHospitalLevel(), 3);
    EXPECT_EQ(PDM::GetStaffInfoDict().size(), staff);
    EXPECT_EQ(PDM::GetBuildInfoDict().at(3).equips.size(), GDM::build.at(3).defaultEquip.size());
}

TEST_F(Economy, AtTheLastLevelReputationOnlyAdds) {
    int last = 0;
    // Takes the highest level from the table's keys, so the test does not depend on how many rows
    // there are.
    for (const auto& [lv, h] : GDM::hospital) last = std::max(last, lv);
    // Set directly, so none of the level-up calls run on the way to the last level.
    PDM::instance->hospitalLevel = last;
    auto& exp = Record(GameEventType::ExpChanged);
    RecordLinks();
    PDM::AddRep(1000000);
    EXPECT_EQ(PDM::GetHospitalLevel(), last);
    EXPECT_EQ(PDM::Getrep(), 1000000);
    EXPECT_EQ(exp, (std::vector<std::pair<int, int>>{{1000000, 1000000}}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(Economy, CountersAddToBothMapsAndSave) {
    PDM::AddCollectNumber(4, 2);
    PDM::AddCollectNumber(1003, 1);
    // Marked after the first two additions, so the save found below belongs to the third one.
    MarkStore();
    PDM::AddCollectNumber(4, 3);
    EXPECT_TRUE(SavedSinceMark());
    // The amounts add up per key: 2 and then 3 make 5, while key 1003 keeps its own 1.
    EXPECT_EQ(PDM::GetCollectsInfoDict().at(4), 5);
    EXPECT_EQ(PDM::GetCollectsDayInfoDict().at(4), 5);
    EXPECT_EQ(PDM::GetCollectsInfoDict().at(1003), 1);
    // Writes to the map directly to reach the limit; the next addition must stay there and not
    // wrap round to a negative number.
    PDM::GetCollectsInfoDict().at(4) = INT_MAX;
    PDM::AddCollectNumber(4, 1);
    EXPECT_EQ(PDM::GetCollectsInfoDict().at(4), INT_MAX);
}

TEST_F(Economy, CompletionListsAddOnceAndSaveOnlyOnAChange) {
    struct ListOp {
        const char* name;
        // An empty remove marks a list that has no removal in this table; the loop tests for it
        // and moves on.
        std::function<void()> add, remove;
        std::function<size_t()> size;
    } ops[] = {
        {"CompTasks", [] { PDM::AddTaskToCompTasks(7); }, nullptr, [] { return PDM::GetCompTasks().size(); }},
        {"CompDayTasks", [] { PDM::AddTaskToCompDayTasks(7); }, nullptr, [] { return PDM::GetCompDayTasks().size(); }},
        {"CompGuide", [] { PDM::AddGuideToCompGuide(7); }, nullptr, [] { return PDM::GetCompGuide().size(); }},
        {"CompGuideStep", [] { PDM::AddStepToCompGuideStep(7); }, nullptr,
         [] { return PDM::GetCompGuideStep().size(); }},
        {"trainStaff", [] { PDM::AddStaffToTrainStaff(7); }, [] { PDM::RemoveStaffFormTrainStaff(7); },
         [] { return PDM::GetTrainStaff().size(); }},
        {"FinishedRedPoints", [] { PDM::AddRedToFinishedRedPoints("Task.Day"); },
         [] { PDM::RemoveRedFormFinishedRedPoints("Task.Day"); }, [] { return PDM::GetFinishedRedPoints().size(); }},
    };
    for (const auto& op : ops) {
        SCOPED_TRACE(op.name);
        MarkStore();
        op.add();
        EXPECT_TRUE(SavedSinceMark());
        EXPECT_EQ(op.size(), 1u);
        // The save just checked has overwritten the marker, so it must be set again before each
        // further step.
        MarkStore();
        op.add();
        EXPECT_FALSE(SavedSinceMark()) << "an id already there neither adds nor saves";
        EXPECT_EQ(op.size(), 1u);
        if (!op.remove) continue;
        op.remove();
        EXPECT_TRUE(SavedSinceMark());
        EXPECT_EQ(op.size(), 0u);
        MarkStore();
        // The id is gone already, and removing an absent one must not write a save either.
        op.remove();
        EXPECT_FALSE(SavedSinceMark());
    }
}

TEST_F(Economy, ResearchAndPacksWaitForTheNextSave) {
    MarkStore();
    PDM::AddDisease(1001);
    // The repeated id is ignored, so the list checked below holds it once.
    PDM::AddDisease(1001);
    PDM::AddPakToGotPak(1);
    EXPECT_FALSE(SavedSinceMark());
    EXPECT_EQ(PDM::GetDiseases(), (std::vector<int>{1001}));
    // Spending coins saves the whole record, and the research and pack added earlier go to the
    // store along with it.
    PDM::AddCoin(-100);
    // Parses the stored text, because the data in memory would show the entries whether or not
    // they had been saved.
    auto stored = PDM::FromJsonText(Stored());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->diseases, (std::vector<int>{1001}));
    EXPECT_EQ(stored->gotPak, (std::vector<int>{1}));
}

TEST_F(Economy, StaffAndBuildingRecordsAreStoredByKey) {
    StaffInfo s(77, 1001, 0, false, -1, 20, 0, false, 0, 0, -1);
    PDM::AddStaffInfoToDict(s);
    s.exp = 5;
    // The same key 77 replaces the first record as a whole, so the experience reads 5.
    PDM::AddStaffInfoToDict(s);
    EXPECT_EQ(PDM::GetStaffInfoDict().at(77).exp, 5);
    MarkStore();
    PDM::RemoveStaffInfoToDict(12345678);
    EXPECT_FALSE(SavedSinceMark());
    PDM::RemoveStaffInfoToDict(77);
    EXPECT_TRUE(SavedSinceMark());
    EXPECT_FALSE(PDM::GetStaffInfoDict().contains(77));
    // Replacing a building keeps its place in the map's order.
    auto order = PDM::GetBuildInfoDict().Keys();
    // The second key is used on purpose: removing and adding it again would move it to the end,
    // which the comparison of key orders would show, unlike with the last key.
    game::BuildInfo b = PDM::GetBuildInfoDict().at(order[1]);
    b.buildingState = BuildingState::Built;
    PDM::AddBuildInfoToDict(b);
    EXPECT_EQ(PDM::GetBuildInfoDict().Keys(), order);
    PDM::SetPropa(game::PropagandeInfo(2, 600));
    EXPECT_EQ(PDM::GetPropa(), game::PropagandeInfo(2, 600));
    PDM::SetSetting(game::SettingInfo(false, false, true, game::LocalizationType::EN));
    // Compares against the record read back from the store, so the new setting has to be saved and
    // not just held in memory.
    EXPECT_EQ(PDM::FromJsonText(Stored())->setting, PDM::GetSetting());
}

// Staff rows of one member: levels 1..5 are one star, 6 starts the next.
class StaffExp : public data_tests::DataWorld {
protected:
    // The experience needed to leave this row's level, or the cap when the row is the last of its
    // star.
    static int Threshold(int id) { return GDM::staff.at(id).exp; }
    static StaffInfo Member(int id, int exp) { return StaffInfo(1, id, exp, false, -1, 20, 0, false, 0, 0, -1); }
};

TEST_F(StaffExp, LevelsWithinAStarAndStopsAtItsLastLevel) {
    // The cases below rely on these star borders. If the table changes, the test stops here and
    // not with puzzling results further down.
    ASSERT_EQ(GDM::staff.at(1005).star, GDM::staff.at(1001).star);
    ASSERT_NE(GDM::staff.at(1006).star, GDM::staff.at(1005).star);
    int t1 = Threshold(1001), t2 = Threshold(1002), t3 = Threshold(1003), t5 = Threshold(1005);
    // Each level passed spends its threshold and keeps the rest. From 4, adding t1 + t2 + t3 + 3
    // makes t1 + t2 + t3 + 7, which pays for three levels and ends on 1004 with 7 left. At 1005
    // the surplus is cut to t5, as experience alone does not lead to the next star at 1006.
    // Starting from INT_MAX - 1, a plain int sum with 100 would overflow.
    struct Case {
        const char* what;
        int id, exp, add;
        int wantId, wantExp;
    } cases[] = {
        {"below the threshold", 1001, 0, t1 - 1, 1001, t1 - 1},
        {"exactly the threshold", 1001, 0, t1, 1002, 0},
        {"three levels in one call, remainder kept", 1001, 4, t1 + t2 + t3 + 3, 1004, 7},
        {"into the last level of the star", 1004, 0, Threshold(1004) + 2, 1005, 2},
        {"capped at the last level's threshold", 1001, 0, 1000000, 1005, t5},
        {"already capped", 1005, t5, 1, 1005, t5},
        {"nothing added at the cap", 1005, t5, 0, 1005, t5},
        {"the sum cannot overflow", 1001, INT_MAX - 1, 100, 1005, t5},
        {"the last level of the last star", 1025, 0, 1000000, 1025, Threshold(1025)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StaffInfo before = Member(c.id, c.exp);
        StaffInfo after = game::Util::AddStaffExp(before, c.add);
        EXPECT_EQ(after.id, c.wantId);
        EXPECT_EQ(after.exp, c.wantExp);
    }
}

TEST_F(StaffExp, DoesNotStoreTheRecord) {
    PDM& d = NewGame();
    // Copies the pair out of the dictionary, so member keeps the old values even if the stored
    // record were changed.
    auto [uid, member] = *d.staffInfoDict.begin();
    StaffInfo up = game::Util::AddStaffExp(member, 1000000);
    // Makes sure the call had an effect; otherwise the unchanged record below would prove nothing.
    // A caller has to store the returned copy itself.
    EXPECT_NE(up.id, member.id);
    EXPECT_EQ(d.staffInfoDict.at(uid), member);
}

}  // namespace
