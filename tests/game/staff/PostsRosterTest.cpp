// A save whose roster contradicts itself (a member on duty in a department
// that does not exist, a post or slot naming a member who does not exist, a
// nurse attached twice, a member posted twice) loads with log lines and a
// roster in which every member holds exactly one place.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/game/staff/PostsWorld.h"

namespace {

using game::PlayerDataManager;
using game::StaffInfo;
using namespace posts_test;

// The uid must already be in the roster, because the result of find is dereferenced at once. The
// reference reaches the live record, so the cases below can both spoil and read it.
StaffInfo& Member(int uid) { return *PlayerDataManager::GetStaffInfoDict().find(uid); }
game::BuildInfo& Post(int bid) { return *PlayerDataManager::GetBuildInfoDict().find(bid); }

class PostsRoster : public PostsWorld {
protected:
    // Every member holds at most one place, and isOnJob / buildID / doctorUID say which.
    static void ExpectConsistent() {
        // places counts posts and nurse slots together, so a member who holds one of each comes
        // out as 2 and fails the limit below.
        std::map<int, int> places, postOf, doctorOf;
        for (const auto& [bid, bi] : PlayerDataManager::GetBuildInfoDict())
            for (int uid : bi.staffs) {
                ++places[uid];
                postOf[uid] = bid;
            }
        for (const auto& [uid, si] : PlayerDataManager::GetStaffInfoDict())
            for (int n : si.Nurses) {
                ++places[n];
                doctorOf[n] = uid;
            }
        for (const auto& [uid, si] : PlayerDataManager::GetStaffInfoDict()) {
            SCOPED_TRACE("member " + std::to_string(uid));
            EXPECT_LE(places[uid], 1);
            // On duty means holding exactly one place of either kind; a flag without a place
            // fails, and so does a place without the flag.
            EXPECT_EQ(si.isOnJob, places[uid] == 1);
            if (postOf.count(uid)) {
                EXPECT_EQ(si.buildID, postOf[uid]);
            } else {
                // An attached nurse comes through here too: she is on duty, but her buildID stays
                // -1 because she holds no post of her own.
                EXPECT_EQ(si.buildID, -1);
            }
            // doctorUID is compared only for a nurse who is in some doctor's list, since a nurse
            // who was taken out may keep the uid of her former doctor.
            if (doctorOf.count(uid)) {
                EXPECT_EQ(si.doctorUID, doctorOf[uid]);
            }
        }
        // The loop above walks existing members only, so a list that names a missing uid would
        // slip past it. This one starts from the listed uids.
        for (const auto& [n, count] : places) EXPECT_NE(PlayerDataManager::GetStaffInfoDict().find(n), nullptr) << n;
    }
};

// spoil runs on the save after the extra members are added, logged is a piece of the expected log
// text, and check looks at the roster after loading.
struct Case {
    const char* name;
    std::function<void()> spoil;
    const char* logged;
    std::function<void()> check;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"on duty in a department that does not exist",
         [] {
             Member(kDoctor4).isOnJob = true;
             Member(kDoctor4).buildID = 99;
         },
         "staff member 500",
         [] {
             EXPECT_FALSE(Member(kDoctor4).isOnJob);
             EXPECT_EQ(Member(kDoctor4).buildID, -1);
         }},
        {"a post and slots naming members who do not exist",
         [] {
             Post(kReception).staffs = {9999};
             Member(kDoctor4).Nurses = {9998};
             // No doctor lists her, so her own flag and doctorUID cannot keep her on duty, and
             // both are expected to be reset.
             Member(kNurseA).isOnJob = true;
             Member(kNurseA).doctorUID = 9997;
         },
         "who does not exist",
         [] {
             EXPECT_TRUE(Post(kReception).staffs.empty());
             EXPECT_TRUE(Member(kDoctor4).Nurses.empty());
             EXPECT_FALSE(Member(kNurseA).isOnJob);
             EXPECT_EQ(Member(kNurseA).doctorUID, -1);
         }},
        {"a nurse attached to two doctors",
         [] {
             Member(kDoctor4).Nurses = {kNurseA};
             // Both doctors list nurse 600 and her own record names 501, yet she is expected to
             // stay with 500: the first list wins over her field.
             Member(kDoctor5).Nurses = {kNurseB, kNurseA};
             Member(kNurseA).isOnJob = true;
             Member(kNurseA).doctorUID = kDoctor5;
         },
         "nurse 600 is attached to 500 and again to 501",
         [] {
             EXPECT_EQ(Member(kDoctor4).Nurses, std::vector<int>{kNurseA});
             EXPECT_EQ(Member(kDoctor5).Nurses, std::vector<int>{kNurseB});
             EXPECT_EQ(Member(kNurseA).doctorUID, kDoctor4);
             EXPECT_TRUE(Member(kNurseB).isOnJob);
         }},
        {"a member posted twice, and a post whose holder thinks he is free",
         [] {
             // Neither doctor is flagged as on duty. The lists decide: 500 keeps building 1, is
             // dropped from 3, and 501 is put on duty there.
             Post(kReception).staffs = {kDoctor4};
             Post(3).staffs = {kDoctor4, kDoctor5};
         },
         "staff member 500 is posted in building 1 and again in 3",
         [] {
             EXPECT_EQ(Post(kReception).staffs, std::vector<int>{kDoctor4});
             EXPECT_EQ(Post(3).staffs, std::vector<int>{kDoctor5});
             EXPECT_EQ(Member(kDoctor4).buildID, kReception);
             EXPECT_TRUE(Member(kDoctor5).isOnJob);
         }},
        {"a member who is both a post holder and a nurse",
         [] {
             // Between a post and a nurse slot the post wins, so 501 loses the nurse and she keeps
             // the reception.
             Post(kReception).staffs = {kNurse5};
             Member(kDoctor5).Nurses = {kNurse5};
         },
         "is listed as a nurse of 501 but holds a post",
         [] {
             EXPECT_TRUE(Member(kDoctor5).Nurses.empty());
             EXPECT_EQ(Member(kNurse5).buildID, kReception);
         }},
    };
    return cases;
}

class BadRoster : public PostsRoster, public ::testing::WithParamInterface<size_t> {};

TEST_P(BadRoster, LoadsConsistentWithALogLine) {
    const Case& c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    // Nothing below may run after a failed boot, as the checks dereference roster entries.
    ASSERT_TRUE(BootHospital(c.spoil));
    EXPECT_TRUE(LogContains(c.logged));
    c.check();
    ExpectConsistent();
}

// The end of the range is excluded, so five cases give the indices 0 to 4, and a case added to the
// list is run without a change here.
INSTANTIATE_TEST_SUITE_P(Saves, BadRoster, ::testing::Range<size_t>(0, Cases().size()));

TEST_F(PostsRoster, AConsistentRosterLoadsUntouched) {
    // The list, the duty flag and doctorUID agree here, so the load has nothing to repair and must
    // log neither kind of line.
    ASSERT_TRUE(BootHospital([] {
        Member(kDoctor4).Nurses = {kNurseA};
        Member(kNurseA).isOnJob = true;
        Member(kNurseA).doctorUID = kDoctor4;
    }));
    EXPECT_FALSE(LogContains("Save: staff member"));
    EXPECT_FALSE(LogContains("Save: nurse"));
    EXPECT_EQ(Member(kDoctor4).Nurses, std::vector<int>{kNurseA});
    EXPECT_TRUE(Member(kNurseA).isOnJob);
    ExpectConsistent();
}

}  // namespace
