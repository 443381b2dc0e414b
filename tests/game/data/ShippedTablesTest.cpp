// The design tables that ship under assets/Data: they load, and their cross
// references hold (what the scene, the views and the economy rely on).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/data/GameDataManager.h"
#include "game/data/Util.h"
#include "tests/game/data/DataWorld.h"

namespace {

using GDM = game::GameDataManager;

template <class T>
bool Has(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Reputation of every level of an equipment type.
int TypeReputation(int type) {
    int sum = 0;
    const auto* first = GDM::equipment.find(type * 1000 + 1);
    if (!first) return 0;
    for (int lv = 1; lv <= first->maxLevel; ++lv) sum += GDM::equipment.at(type * 1000 + lv).reputation;
    return sum;
}

class ShippedTables : public data_tests::DataWorld {};

TEST_F(ShippedTables, EveryTableLoadsAndTheFixedIdsExist) {
    EXPECT_FALSE(GDM::diseases.empty());
    EXPECT_TRUE(GDM::guideEnter.empty()) << "guides ship empty for now, so the save gate admits every save";
    EXPECT_TRUE(GDM::guideStep.empty());
    for (int b : {1, 9, 10}) EXPECT_TRUE(GDM::build.contains(b)) << "building " << b;
    EXPECT_TRUE(GDM::area.contains(900));
    EXPECT_TRUE(GDM::client.contains(5));
    ASSERT_TRUE(GDM::talk.contains(10000));
    EXPECT_FALSE(GDM::talk.at(10000).nTalks.empty());
    ASSERT_TRUE(GDM::cardPool.contains(10));
    EXPECT_EQ(GDM::cardPool.at(10).needType, 1) << "pool 10 is the tutorial's coin pool";
    for (int id = 1; id <= 4; ++id) EXPECT_TRUE(GDM::propaganda.contains(id)) << "campaign button " << id;
}

TEST_F(ShippedTables, DiseasesWalkExistingAreasAndNameTheirClasses) {
    const std::set<int> special = {1004, 1005, 1010, 1015, 1025, 1030, 1035, 1047, 1050, 1052, 1060};
    for (int id : special) {
        ASSERT_TRUE(GDM::diseases.contains(id)) << id;
        EXPECT_EQ(GDM::diseases.at(id).action, "Disease" + std::to_string(id) + "Comp");
    }
    int deskArea = GDM::build.at(1).area;
    for (const auto& [id, d] : GDM::diseases) {
        SCOPED_TRACE("disease " + std::to_string(id));
        if (!special.count(id)) { EXPECT_EQ(d.action, "DiseaseComp"); }
        ASSERT_FALSE(d.buildPath.empty());
        EXPECT_EQ(d.buildPath.front(), deskArea);
        EXPECT_EQ(d.time.size(), d.buildPath.size());
        std::set<int> seen;
        for (int a : d.buildPath) {
            EXPECT_TRUE(GDM::area.contains(a)) << "area " << a;
            EXPECT_TRUE(seen.insert(a).second) << "area " << a << " visited twice";
        }
        for (float t : d.time) EXPECT_GT(t, 0.f);
        ASSERT_FALSE(d.clients.empty());
        for (int c : d.clients) EXPECT_TRUE(GDM::client.contains(c)) << "client " << c;
        EXPECT_GT(d.unlockGold, 0);
    }
}

TEST_F(ShippedTables, BuildingsAreasAndEquipmentAgree) {
    std::map<int, int> areaOf;
    for (const auto& [aid, a] : GDM::area) {
        int staffed = 0;
        for (int b : a.buildID) {
            ASSERT_TRUE(GDM::build.contains(b)) << "area " << aid << " lists building " << b;
            EXPECT_EQ(GDM::build.at(b).area, aid);
            EXPECT_TRUE(areaOf.emplace(b, aid).second) << "building " << b << " in two areas";
            staffed += GDM::build.at(b).canNeedStaff;
        }
        EXPECT_LE(staffed, 6) << "the staff view has six doctor slots; area " << aid;
    }
    std::map<int, int> diseaseHome;
    for (const auto& [bid, b] : GDM::build) {
        SCOPED_TRACE("building " + std::to_string(bid));
        EXPECT_TRUE(areaOf.count(bid)) << "in no area";
        EXPECT_GT(b.reputationTotal, 0);
        int total = 0;
        for (int type : b.equipment) {
            const auto* first = GDM::equipment.find(type * 1000 + 1);
            ASSERT_NE(first, nullptr) << "equipment type " << type << " has no level-1 row";
            for (int lv = 1; lv <= first->maxLevel; ++lv) {
                const auto* row = GDM::equipment.find(type * 1000 + lv);
                ASSERT_NE(row, nullptr) << "type " << type << " level " << lv;
                EXPECT_EQ(row->levelID, type);
                EXPECT_EQ(row->maxLevel, first->maxLevel);
            }
            EXPECT_FALSE(GDM::equipment.contains(type * 1000 + first->maxLevel + 1)) << "type " << type;
            total += TypeReputation(type);
        }
        EXPECT_EQ(total, b.reputationTotal) << "full equipment must read 100%";
        for (int type : b.defaultEquip) EXPECT_TRUE(Has(b.equipment, type)) << "default type " << type;
        for (int s : b.defaultStaff) EXPECT_TRUE(GDM::staff.contains(s)) << "default staff " << s;
        ASSERT_EQ(b.unlockDisease.size(), b.unlockDiseaseLevel.size());
        for (size_t i = 0; i < b.unlockDisease.size(); ++i) {
            EXPECT_TRUE(GDM::diseases.contains(b.unlockDisease[i]));
            EXPECT_GE(b.unlockDiseaseLevel[i], 0.f);
            EXPECT_LE(b.unlockDiseaseLevel[i], 1.f);
            // one building per disease: its red dot has one parent
            EXPECT_TRUE(diseaseHome.emplace(b.unlockDisease[i], bid).second) << "disease " << b.unlockDisease[i];
        }
        if (b.canNeedStaff == 1 && b.area != 900) { EXPECT_FALSE(b.defaultStaff.empty()) << "a post needs its doctor"; }
        EXPECT_EQ(b.position.size(), 3u);
        if (b.canNeedStaff) {
            EXPECT_FALSE(b.moenyPos.empty());
            EXPECT_FALSE(b.patientPos.empty());
        }
    }
    for (const auto& [id, d] : GDM::diseases) EXPECT_TRUE(diseaseHome.count(id)) << "disease " << id << " unresearchable";
    for (const auto& [eid, e] : GDM::equipment) {
        EXPECT_EQ(eid, game::Util::GetIDByTypeLevel(e.levelID, e.level));
        EXPECT_GT(e.needCoin, 0);
        EXPECT_GT(e.reputation, 0);
    }
}

TEST_F(ShippedTables, WardsRestRoomAndTrainingRoomFitTheirCode) {
    for (int bid : GDM::area.at(900).buildID) {
        const auto& w = GDM::build.at(bid);
        SCOPED_TRACE("ward " + std::to_string(bid));
        ASSERT_GE(w.equipment.size(), 4u);
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(GDM::equipment.at(w.equipment[k] * 1000 + 1).action, "EquipBCComp");
        EXPECT_GE(w.patientPos.size(), 4u);
        EXPECT_GE(w.iPos.size(), 4u);
        EXPECT_GE(w.staffPos.size(), 4u);
        EXPECT_EQ(w.action, "BuildBFComp");
        EXPECT_TRUE(Has(w.equipment, w.defaultEquip.at(0)));
    }
    // The lounge's capacity is read from its first equipment, so it has one type only.
    EXPECT_EQ(GDM::build.at(9).equipment.size(), 1u);
    EXPECT_EQ(GDM::build.at(9).defaultEquip, GDM::build.at(9).equipment);
    int lounge = GDM::equipment.at(GDM::build.at(9).equipment[0] * 1000 + 1).maxLevel;
    EXPECT_GE(GDM::build.at(9).staffPos.size(), static_cast<size_t>(lounge + 1)) << "a seat per resting doctor";
    // The training level is the level of type 500 in building 10; row 0 is a room without it.
    ASSERT_TRUE(Has(GDM::build.at(10).equipment, 500));
    int maxTrain = GDM::equipment.at(500001).maxLevel;
    for (int lv = 0; lv <= maxTrain; ++lv) {
        ASSERT_TRUE(GDM::train.contains(lv)) << "train row " << lv;
        EXPECT_LE(GDM::train.at(lv).numberPeople, static_cast<int>(GDM::build.at(10).staffPos.size()));
    }
}

TEST_F(ShippedTables, StaffRowsChainByIdPlusOne) {
    bool nurseFourStar = false, nurseFiveStar = false, doctorFourStar = false, highLevel = false;
    for (const auto& [id, s] : GDM::staff) {
        SCOPED_TRACE("staff " + std::to_string(id));
        EXPECT_EQ(id, game::Util::GetIDByTypeLevel(s.levelID, s.level));
        EXPECT_GE(s.star, 1);
        EXPECT_LE(s.star, 5);
        EXPECT_GT(s.exp, 0);
        EXPECT_GT(s.VIT, 0);
        EXPECT_GT(s.timeDown, 0.f);
        if (s.level > 1) {
            ASSERT_TRUE(GDM::staff.contains(id - 1)) << "gap below";
            const auto& prev = GDM::staff.at(id - 1);
            EXPECT_TRUE(s.star == prev.star || s.star == prev.star + 1);
            EXPECT_EQ(prev.type, s.type);
            // the last level of a star needs material for its star-up
            if (s.star != prev.star) { EXPECT_GT(prev.cardNumber, 0); }
        }
        if (s.type == 2) {
            EXPECT_EQ(s.action, "YSHuShiComp");
            nurseFourStar |= s.star == 4;
            nurseFiveStar |= s.star == 5;
        }
        if (s.type == 1) doctorFourStar |= s.star >= 4;
        highLevel |= s.level >= 10;
        for (int p : s.specialPath) EXPECT_TRUE(GDM::specialPath.contains(p)) << "path " << p;
        EXPECT_GE(s.specialPath.size(), GDM::hospital.size()) << "a stroll path per hospital level";
    }
    EXPECT_TRUE(nurseFourStar && nurseFiveStar && doctorFourStar && highLevel);
    for (const auto& [pid, p] : GDM::cardPool) {
        SCOPED_TRACE("card pool " + std::to_string(pid));
        EXPECT_EQ(p.cards.size(), p.prob.size());
        for (int c : p.cards) EXPECT_TRUE(GDM::staff.contains(c)) << "card " << c;
        EXPECT_TRUE(p.type == 1 || p.type == 2);
        EXPECT_TRUE(p.needType >= 1 && p.needType <= 3);
        if (p.type == 1) { EXPECT_GT(p.getNum, 0); }
    }
}

TEST_F(ShippedTables, HospitalLevelsUnlockEveryBuildingOnceAndNeverStall) {
    ASSERT_EQ(GDM::hospital.size(), 10u);
    std::map<int, int> availableAt;
    int prevNeed = -1, level = 0;
    for (const auto& [lv, h] : GDM::hospital) {
        EXPECT_EQ(lv, ++level) << "levels run 1, 2, 3 ...";
        EXPECT_GT(h.needExp, prevNeed);
        prevNeed = h.needExp;
        for (const auto* list : {&h.defaultBuild, &h.unlockBuild})
            for (int b : *list) {
                EXPECT_TRUE(GDM::build.contains(b)) << "level " << lv << " names building " << b;
                EXPECT_TRUE(availableAt.emplace(b, lv).second) << "building " << b << " handed out twice";
            }
    }
    EXPECT_EQ(GDM::hospital.at(1).needExp, 0);
    for (const auto& [bid, b] : GDM::build) EXPECT_TRUE(availableAt.count(bid)) << "building " << bid << " never unlocks";
    // An area builds in order, so its buildings must not unlock out of order.
    for (const auto& [aid, a] : GDM::area)
        for (size_t i = 1; i < a.buildID.size(); ++i)
            EXPECT_LE(availableAt[a.buildID[i - 1]], availableAt[a.buildID[i]]) << "area " << aid;
    // Everything the next level asks for can be bought before it.
    for (const auto& [lv, h] : GDM::hospital) {
        const auto* next = GDM::hospital.find(lv + 1);
        if (!next) continue;
        int rep = 0;
        for (const auto& [bid, when] : availableAt)
            if (when <= lv)
                for (int type : GDM::build.at(bid).equipment) rep += TypeReputation(type);
        EXPECT_GE(rep, next->needExp) << "level " << lv + 1 << " is out of reach";
    }
    for (const auto& [cid, c] : GDM::client) {
        for (int p : c.specialPath) EXPECT_TRUE(GDM::specialPath.contains(p)) << "client " << cid;
        if (c.action == "PatientComp") { EXPECT_GE(c.specialPath.size(), GDM::hospital.size()) << "client " << cid; }
    }
}

TEST_F(ShippedTables, TasksPointAtThingsThatExist) {
    for (const auto& [tid, t] : GDM::task) {
        SCOPED_TRACE("task " + std::to_string(tid));
        EXPECT_TRUE(t.bigType == 2 || t.bigType == 4);
        EXPECT_TRUE(t.rewardType == 1 || t.rewardType == 2);
        EXPECT_GT(t.rewardNum, 0);
        EXPECT_GT(t.number, 0);
        switch (t.type) {
            case 1: EXPECT_TRUE(GDM::build.contains(t.targetID)); break;
            case 2:
                // Counters that something increments: cures, hospital level, perfect areas, cures per disease.
                if (t.targetID == 6) { EXPECT_TRUE(GDM::area.contains(t.number)) << "PerfectBuild names an area"; }
                else { EXPECT_TRUE(t.targetID == 4 || t.targetID == 5 || GDM::diseases.contains(t.targetID)); }
                if (t.targetID == 5) { EXPECT_TRUE(GDM::hospital.contains(t.number)); }
                break;
            case 3: EXPECT_TRUE(GDM::diseases.contains(t.targetID)); break;
            case 4: EXPECT_TRUE(GDM::staff.contains(t.targetID)); break;
            case 5: EXPECT_TRUE(GDM::equipment.contains(t.targetID)); break;
            default: ADD_FAILURE() << "unknown task type " << t.type;
        }
    }
}

TEST_F(ShippedTables, RedDotTreeIsConsistentAndHasEveryNodeTheCodeSets) {
    for (const auto& [name, n] : GDM::redTree) {
        SCOPED_TRACE(name);
        if (!n.parent.empty()) {
            ASSERT_TRUE(GDM::redTree.contains(n.parent));
            EXPECT_TRUE(Has(GDM::redTree.at(n.parent).childs, name));
        }
        for (const auto& c : n.childs) {
            ASSERT_TRUE(GDM::redTree.contains(c)) << c;
            EXPECT_EQ(GDM::redTree.at(c).parent, name);
        }
    }
    std::vector<std::string> needed = {"Shopping.Ads", "Management.Propaganda", "Task.Day", "Task.ChengJiu"};
    for (const auto& [aid, a] : GDM::area) needed.push_back("Area." + std::to_string(aid));
    for (const auto& [did, d] : GDM::diseases) needed.push_back("Disease." + std::to_string(did));
    for (const auto& [bid, b] : GDM::build)
        if (!b.unlockDisease.empty()) needed.push_back("Disease.Build." + std::to_string(bid));
    for (const auto& name : needed) EXPECT_TRUE(GDM::redTree.contains(name)) << name;
    // Dismissed for good once seen; the lounge-style area dots may light again.
    EXPECT_EQ(GDM::redTree.at("Management.Propaganda").type, 2);
}

// Every text shown from a table is "id|fallback" and resolves in both languages.
TEST_F(ShippedTables, EveryTextKeyResolvesInChineseAndEnglish) {
    std::vector<std::pair<std::string, std::string>> keys;  // where, key
    auto add = [&](const std::string& where, const std::string& k) { keys.emplace_back(where, k); };
    for (const auto& [id, r] : GDM::diseases) add("diseases name", r.name), add("diseases desc", r.desc);
    for (const auto& [id, r] : GDM::build) {
        add("build name", r.name);
        add("build buildDescribe", r.buildDescribe);
        add("build unlockConditions", r.unlockConditions);
    }
    for (const auto& [id, r] : GDM::equipment) add("equipment name", r.name), add("equipment desc", r.desc);
    for (const auto& [id, r] : GDM::staff) add("staff title", r.title);
    for (const auto& [id, r] : GDM::hospital) add("hospital name", r.name), add("hospital upTips", r.upTips);
    for (const auto& [id, r] : GDM::propaganda) {
        add("propaganda name", r.name);
        add("propaganda desc", r.desc);
        add("propaganda descing", r.descing);
    }
    for (const auto& [id, r] : GDM::cardPool) add("cardPool name", r.name), add("cardPool desc", r.desc);
    for (const auto& [id, r] : GDM::shopping) add("shopping desc", r.desc);
    for (const auto& [id, r] : GDM::task) add("task taskName", r.taskName), add("task task", r.task);
    for (const auto& [id, r] : GDM::guideStep) add("guideStep text", r.text);
    for (const auto& [id, r] : GDM::talk)
        for (const auto& line : r.nTalks) add("talk nTalks", line);
    // keys the code itself shows
    for (const char* k : {"1468|", "1490|", "1494|", "1500|", "1501|", "1502|", "1503|", "1504|", "1505|", "1541|",
                          "1553|", "1556|"})
        add("code", k);

    auto& setting = NewGame().setting;
    for (auto lang : {game::LocalizationType::CH, game::LocalizationType::EN}) {
        setting.localizationType = lang;
        for (const auto& [where, k] : keys) {
            std::string text = game::Util::GetLocalString(k);
            EXPECT_FALSE(text.empty() || text[0] == '!') << where << " \"" << k << "\" gives \"" << text << "\"";
        }
    }
}

}  // namespace
