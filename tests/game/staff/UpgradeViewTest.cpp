// The level-up and star-up views played through taps: the material list
// leaves out the member, its doctor and staff on duty; exactly the chosen
// materials are used up and their nurses freed; the member keeps what it
// earned meanwhile; the star-up result shows the figures before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/UIHitBox.h"
#include "game/core/EventManager.h"
#include "game/data/GameDataManager.h"
#include "game/core/UIManager.h"
#include "game/staff/StaffUpstarSucceedViewScript.h"
#include "tests/game/staff/StaffTestSupport.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::PlayerDataManager;
using staff_test::AddStaff;
using staff_test::Stored;

std::string Item(const std::string& view, int uid) {
    return view + "/MaterialList/Grid/Staff" + std::to_string(uid);
}
bool Selected(const std::string& view, int uid) {
    engine::GameObject* sel = engine::GameObject::Find(Item(view, uid) + "/Select");
    return sel != nullptr;  // Find answers active objects only
}

class StaffUpgrade : public testing_support::PlayWorld {
protected:
    bool Pressable(const std::string& path) {
        RunFrames(1);
        engine::GameObject* go = Find(path);
        auto* hit = go ? go->GetComponent<engine::UIHitBox>() : nullptr;
        return hit && hit->enabled();
    }
};

TEST_F(StaffUpgrade, SpendsExactlyTheChosenMaterialsAndFreesTheirNurses) {
    ASSERT_TRUE(Boot());
    const std::string v = "StaffUpgradeView";
    const int member = AddStaff(1001, 10, true);  // on duty: improving it keeps it at work
    const int b = AddStaff(1001);                 // recycleExp 25
    const int c = AddStaff(1002);                 // 35
    const int d = AddStaff(1003);                 // 45, an off-duty doctor with two nurses
    const int n1 = AddStaff(2001), n2 = AddStaff(2002);
    staff_test::Attach(d, {n1, n2});
    const int kept = AddStaff(1004);
    const int busy = AddStaff(1001, 0, true);

    game::UIManager::AddView(v, {member});
    RunFrames(2);
    ASSERT_TRUE(ViewOpen(v));
    for (int uid : {b, c, d, kept}) EXPECT_NE(Find(Item(v, uid)), nullptr) << uid;
    for (int uid : {member, busy, n1, n2}) EXPECT_EQ(Find(Item(v, uid)), nullptr) << uid;
    EXPECT_EQ(LabelText(v + "/AddExp"), "0");
    EXPECT_EQ(LabelText(v + "/ExpNow"), "10");
    EXPECT_FALSE(Pressable(v + "/BtnUpgrade"));

    ASSERT_TRUE(Tap(Item(v, b)));
    ASSERT_TRUE(Tap(Item(v, c)));
    EXPECT_EQ(LabelText(v + "/AddExp"), "+60");
    ASSERT_TRUE(Tap(Item(v, c)));  // deselected: back to what it was
    EXPECT_EQ(LabelText(v + "/AddExp"), "+25");
    EXPECT_FALSE(Selected(v, c));
    ASSERT_TRUE(Tap(Item(v, d)));
    EXPECT_EQ(LabelText(v + "/AddExp"), "+70");
    EXPECT_TRUE(Pressable(v + "/BtnUpgrade"));

    // the member works on while the view is open: what it earned stays
    game::StaffInfo working = *Stored(member);
    working.energy = 7;
    PlayerDataManager::AddStaffInfoToDict(working);

    ASSERT_TRUE(Tap(v + "/BtnUpgrade"));
    EXPECT_EQ(Stored(b), nullptr);
    EXPECT_EQ(Stored(d), nullptr);
    ASSERT_NE(Stored(c), nullptr);
    ASSERT_NE(Stored(kept), nullptr);
    for (int n : {n1, n2}) {
        ASSERT_NE(Stored(n), nullptr);
        EXPECT_FALSE(Stored(n)->isOnJob);
        EXPECT_EQ(Stored(n)->doctorUID, -1);
    }
    // 10 + 70: 30 leaves level 1, 35 leaves level 2, 15 left at level 3
    ASSERT_NE(Stored(member), nullptr);
    EXPECT_EQ(Stored(member)->id, 1003);
    EXPECT_EQ(Stored(member)->exp, 15);
    EXPECT_EQ(Stored(member)->energy, 7);
    EXPECT_TRUE(Stored(member)->isOnJob);

    // the view stays, redrawn: spent cards gone, nothing chosen
    EXPECT_TRUE(ViewOpen(v));
    EXPECT_EQ(LabelText(v + "/ExpNow"), "15");
    EXPECT_EQ(LabelText(v + "/AddExp"), "0");
    EXPECT_EQ(LabelText(v + "/Level"), "Lv3");
    EXPECT_FALSE(Pressable(v + "/BtnUpgrade"));
    EXPECT_EQ(Find(Item(v, b)), nullptr);
    EXPECT_NE(Find(Item(v, kept)), nullptr);
    // the freed nurses are free now, so they are offered next time
    game::UIManager::AddView(v, {member});
    RunFrames(2);
    EXPECT_NE(Find(Item(v, n1)), nullptr);

    // and the save holds exactly that
    const auto saved = Saved();
    ASSERT_TRUE(saved.contains("staffInfoDictKeys"));
    const std::vector<int> keys = saved["staffInfoDictKeys"].get<std::vector<int>>();
    auto has = [&](int uid) { return std::find(keys.begin(), keys.end(), uid) != keys.end(); };
    EXPECT_FALSE(has(b));
    EXPECT_FALSE(has(d));
    for (int uid : {member, c, kept, n1, n2, busy}) EXPECT_TRUE(has(uid)) << uid;
}

TEST_F(StaffUpgrade, ExperienceStopsAtTheLastLevelOfAStarAndTheDoctorIsNoMaterial) {
    ASSERT_TRUE(Boot());
    const std::string v = "StaffUpgradeView";
    const int doctor = AddStaff(1004);  // off duty, so free: still never material for its own nurse
    const int nurse = AddStaff(2005, 20);
    staff_test::Attach(doctor, {nurse});
    const int big = AddStaff(1025);  // recycleExp 265, far more than the 65 level 5 needs
    game::UIManager::AddView(v, {nurse, doctor});
    RunFrames(2);
    EXPECT_EQ(Find(Item(v, doctor)), nullptr);
    ASSERT_TRUE(Tap(Item(v, big)));
    ASSERT_TRUE(Tap(v + "/BtnUpgrade"));
    ASSERT_NE(Stored(nurse), nullptr);
    EXPECT_EQ(Stored(nurse)->id, 2005);
    EXPECT_EQ(Stored(nurse)->exp, 65);
    EXPECT_EQ(Stored(nurse)->doctorUID, doctor);  // the member itself is never released
    EXPECT_EQ(Stored(big), nullptr);
}

TEST_F(StaffUpgrade, StarUpTakesTheRowsNumberOfMaterialsAndShowsTheResult) {
    ASSERT_TRUE(Boot());
    const std::string v = "StaffUpstarView";
    const int member = AddStaff(1005, 20, true);  // last level of one star, one card needed
    const int b = AddStaff(1001), c = AddStaff(1002);
    game::UIManager::AddView(v, {member});
    RunFrames(2);
    ASSERT_TRUE(ViewOpen(v));
    EXPECT_EQ(LabelText(v + "/Count"), "0/1");
    EXPECT_EQ(Find(v + "/Stars")->transform()->childCount(), 1);
    EXPECT_EQ(Find(v + "/NextStars")->transform()->childCount(), 2);
    EXPECT_FALSE(Pressable(v + "/BtnUpgrade"));
    ASSERT_TRUE(Tap(Item(v, b)));
    ASSERT_TRUE(Tap(Item(v, c)));  // one too many: nothing changes
    EXPECT_EQ(LabelText(v + "/Count"), "1/1");
    EXPECT_TRUE(Selected(v, b));
    EXPECT_FALSE(Selected(v, c));
    game::StaffInfo working = *Stored(member);
    working.energy = 3;
    PlayerDataManager::AddStaffInfoToDict(working);
    ASSERT_TRUE(Tap(v + "/BtnUpgrade"));

    EXPECT_EQ(Stored(b), nullptr);
    ASSERT_NE(Stored(c), nullptr);
    ASSERT_NE(Stored(member), nullptr);
    EXPECT_EQ(Stored(member)->id, 1006);
    EXPECT_EQ(Stored(member)->exp, 0);
    EXPECT_EQ(Stored(member)->energy, 3);
    EXPECT_FALSE(ViewOpen(v));
    const std::string r = "StaffUpstarSucceedView";
    ASSERT_TRUE(ViewOpen(r));
    const std::string name = LabelText(r + "/Name");
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find('|'), std::string::npos) << name;  // the text, not its key
    struct Row {
        const char* path;
        const char* before;
        const char* after;
    };
    // rows 1005 and 1006 of the staff table
    const Row rows[] = {{"LevelRow", "5", "6"}, {"HPRow", "28", "30"}, {"CostRow", "2.1", "2.35"}, {"BuffRow", "0.08", "0.1"}};
    for (const Row& row : rows) {
        EXPECT_EQ(LabelText(r + "/" + row.path + "/Before"), row.before) << row.path;
        EXPECT_EQ(LabelText(r + "/" + row.path + "/After"), row.after) << row.path;
    }
    // a language switch redraws the name in the new language
    auto setting = PlayerDataManager::GetSetting();
    setting.localizationType = game::LocalizationType::EN;
    PlayerDataManager::SetSetting(setting);
    game::EventManager::CallEvent(game::GameEventType::OnLanguageChanged);
    EXPECT_NE(LabelText(r + "/Name"), name);
    EXPECT_EQ(LabelText(r + "/Name"), game::Util::GetLocalString(game::GameDataManager::staff.find(1006)->title));
    EXPECT_EQ(LabelText(r + "/StarRow/BeforeCount"), "1");
    EXPECT_EQ(LabelText(r + "/StarRow/AfterCount"), "2");
    ASSERT_TRUE(Tap(r + "/Mask"));
    EXPECT_FALSE(ViewOpen(r));
}

TEST_F(StaffUpgrade, StarUpWaitsForEveryCardAndRefusesMembersMidStar) {
    ASSERT_TRUE(Boot());
    const std::string v = "StaffUpstarView";
    const int member = AddStaff(1010);  // two cards
    const int b = AddStaff(1001), c = AddStaff(1001);
    game::UIManager::AddView(v, {member});
    RunFrames(2);
    ASSERT_TRUE(Tap(Item(v, b)));
    EXPECT_EQ(LabelText(v + "/Count"), "1/2");
    EXPECT_FALSE(Pressable(v + "/BtnUpgrade"));
    ASSERT_TRUE(Tap(Item(v, c)));
    EXPECT_TRUE(Pressable(v + "/BtnUpgrade"));
    ASSERT_TRUE(Tap(Item(v, c)));
    EXPECT_FALSE(Pressable(v + "/BtnUpgrade"));

    const int mid = AddStaff(1003);
    game::UIManager::AddView(v, {mid});
    RunFrames(2);
    EXPECT_FALSE(ViewOpen(v));
    EXPECT_TRUE(LogContains("last level of a star"));
    EXPECT_EQ(Stored(mid)->id, 1003);
}

TEST(StaffUpstarSucceed, FiguresRoundToFourDecimals) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{1.35, "1.35"}, {2.0, "2"}, {0.019999980926513672, "0.02"}, {0.0, "0"}, {-0.00001, "0"}, {0.12345, "0.1235"}};
    for (const Case& c : cases) EXPECT_EQ(game::StaffUpstarSucceedViewScript::Decimal4(c.value), c.text) << c.value;
}

}  // namespace
