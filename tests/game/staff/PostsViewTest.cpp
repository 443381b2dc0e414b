// Posting doctors and attaching nurses as a player does, through taps on the
// Staff page, the candidate lists and the staff cards; checked against the
// save, the figures in the scene and the next cure's time and coins.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/PlayerInputManager.h"
#include "game/core/EventManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/BuildComp.h"
#include "game/simulation/CoinComp.h"
#include "game/simulation/RestStaffComp.h"
#include "game/staff/StaffTool.h"
#include "tests/game/staff/PostsWorld.h"

namespace {

using game::GameDataManager;
using game::PlayerDataManager;
using namespace posts_test;

// These prefixes end in a slash so that a node name can be appended; ItemNames takes the grid's
// path without it.
const std::string kList = "StaffListView/List/Grid/";
const std::string kInfo = "StaffInfoView/";
const std::string kNurseList = "NurseListView/List/Grid/";
const std::string kNurseInfo = "NurseInfoView/";

// Takes a staff table row, not a member's uid. The text is looked up at each call, so it follows
// the language set at that moment.
std::string Title(int row) { return game::Util::GetLocalString(GameDataManager::staff.find(row)->title); }

class Posts : public PostsWorld {
protected:
    // Coins lying in the department's piles.
    static int CoinsAt(int bid) {
        int total = 0;
        // Empty entries and objects without a CoinComp count as nothing.
        for (auto& pile : game::ActorManager::instance->coins[bid])
            if (auto* c = pile ? pile->GetComponent<game::CoinComp>() : nullptr) total += c->moneyNum;
        return total;
    }
    static game::BuildComp* Department(int bid) {
        engine::GameObject* build = game::BuildManager::instance->GetBuild(bid);
        return build ? build->GetComponent<game::BuildComp>() : nullptr;
    }
    struct Cure {
        double seconds = 0;
        int coins = 0;
    };
    // The next cure that starts at the department: how long it ran until its coins dropped, and how many.
    bool NextCure(int bid, Cure& out) {
        game::BuildComp* dept = Department(bid);
        if (!dept) return false;
        // A cure may already be under way, perhaps begun under the previous staff. It has to end
        // first, or the time would be taken from its middle.
        if (!RunUntil([&] { return dept->buildState != game::BuildState::CurePatient; }, 120.0)) return false;
        if (!RunUntil([&] { return dept->buildState == game::BuildState::CurePatient; }, 240.0)) return false;
        const double start = engine::Time::timeAsDouble();
        // Piles from earlier cures may still lie there, so the pay is the difference from this
        // count and not the total.
        const int before = CoinsAt(bid);
        if (!RunUntil([&] { return CoinsAt(bid) != before; }, 60.0)) return false;
        out.seconds = engine::Time::timeAsDouble() - start;
        out.coins = CoinsAt(bid) - before;
        return true;
    }
    // What the reception's first cure (its disease's first step) takes and pays under `doctorRow` and `nurseRows`.
    static Cure Expected(int doctorRow, const std::vector<int>& nurseRows) {
        // The figures come from the same data tables the game loads, so a change in the tables
        // moves the expectation with it.
        const auto* disease = GameDataManager::diseases.find(kFirstDisease);
        const auto* build = GameDataManager::build.find(kReception);
        const auto* doctor = GameDataManager::staff.find(doctorRow);
        // Pay is time times the department's rate times the doctor's goldUp, and each nurse
        // multiplies it again. The duration below uses the doctor's timeDown alone.
        double gold = disease->time[0] * build->timeGold * doctor->goldUp;
        for (int n : nurseRows) gold *= GameDataManager::staff.find(n)->goldUp;
        // The small addition keeps a product that should be whole, but comes out as 11.99999, from
        // being floored to 11 instead of 12.
        return {disease->time[0] * doctor->timeDown, (int)std::floor(gold + 1e-4)};
    }

    // ASSERT macros need a function returning void, and a failure leaves only this helper; the
    // calling test goes on to its next line.
    void OpenStaffPage() {
        ASSERT_TRUE(Tap("MenuView/btnManagement"));
        ASSERT_TRUE(Tap("ManagementView/TabBar/BtnStaff"));
        ASSERT_TRUE(ViewOpen("NewStaffView"));
    }
    // Posts `uid` at the reception through the page, its replace button and the doctor list.
    void PostThroughTaps(int uid, const std::string& item) {
        // item chooses who is tapped and uid only checks the outcome, so the two must name the
        // same doctor.
        OpenStaffPage();
        ASSERT_TRUE(Tap("NewStaffView/Detail/BtnChange"));
        ASSERT_TRUE(ViewOpen("StaffListView"));
        ASSERT_TRUE(Tap(kList + item));
        ASSERT_TRUE(ViewOpen("StaffInfoView"));
        ASSERT_TRUE(Shown(kInfo + "BtnUse"));
        ASSERT_TRUE(Tap(kInfo + "BtnUse"));
        ASSERT_EQ(DoctorAt(kReception), uid);
    }
    bool OpenCard(int uid, int bid) {
        // Opens the card directly, without the page and the list, for any member and department.
        // The frames give the view time to appear before it is checked.
        game::UIManager::AddView("StaffInfoView", {uid, bid});
        RunFrames(2);
        return ViewOpen("StaffInfoView");
    }
    static std::vector<std::string> ItemNames(const std::string& grid) {
        std::vector<std::string> names;
        engine::GameObject* g = Find(grid);
        // Names come in child order, which is the order of the list. A missing grid gives an empty
        // result.
        for (int i = 0; g && i < g->transform()->childCount(); ++i)
            names.push_back(g->transform()->GetChild(i)->gameObject()->name());
        return names;
    }
};

TEST_F(Posts, PostingADoctorMovesTheFiguresAndTheNextCureFollowsHisFactors) {
    ASSERT_TRUE(BootHospital());
    // Read before the posting, since afterwards the roster no longer tells who stood here.
    const int old = DoctorAt(kReception);
    ASSERT_GE(old, 0);
    const int oldRow = PlayerDataManager::GetStaffInfoDict().find(old)->id;
    ASSERT_TRUE(StandsAt(old, kReception, "StaffPos1"));

    OpenStaffPage();
    // the reception's area is selected, its one post shows its doctor
    EXPECT_TRUE(Shown("NewStaffView/AreaList/Areas/Grid/BuildItem1/Select"));
    EXPECT_TRUE(Shown("NewStaffView/Detail/Slots/Slot1"));
    EXPECT_FALSE(Shown("NewStaffView/Detail/Slots/Slot2"));
    EXPECT_EQ(LabelText("NewStaffView/Detail/Slots/Slot1/Title"), Title(oldRow));

    ASSERT_TRUE(Tap("NewStaffView/Detail/BtnChange"));
    ASSERT_TRUE(ViewOpen("StaffListView"));
    // the current doctor first with his frame, then the free doctors in save order; no nurses
    EXPECT_EQ(ItemNames("StaffListView/List/Grid"), (std::vector<std::string>{"Staff0", "Staff1", "Staff2", "Staff3"}));
    EXPECT_TRUE(Shown(kList + "Staff0/Select"));
    EXPECT_FALSE(Shown(kList + "Staff1/Select"));
    EXPECT_EQ(LabelText(kList + "Staff1/Title"), Title(kDoctor4Row));
    EXPECT_EQ(LabelText(kList + "Staff1/Level"), "Lv17");

    // the current doctor's card offers no "use"
    ASSERT_TRUE(Tap(kList + "Staff0"));
    EXPECT_FALSE(Shown(kInfo + "BtnUse"));
    ASSERT_TRUE(Tap(kInfo + "Window/BtnClose"));

    ASSERT_TRUE(Tap(kList + "Staff1"));
    ASSERT_TRUE(ViewOpen("StaffInfoView"));
    EXPECT_EQ(LabelText(kInfo + "Card/Name"), Title(kDoctor4Row));
    ASSERT_TRUE(Tap(kInfo + "BtnUse"));

    // the save: the post, the new doctor on duty, the old one off duty
    EXPECT_EQ(PostSaved(kReception), std::vector<int>{kDoctor4});
    const SavedStaff now = StaffSaved(kDoctor4), was = StaffSaved(old);
    EXPECT_TRUE(now.isOnJob);
    EXPECT_EQ(now.buildID, kReception);
    EXPECT_FALSE(was.isOnJob);
    EXPECT_EQ(was.buildID, -1);
    // every view closed; the scene changed at once
    EXPECT_FALSE(ViewOpen("StaffInfoView"));
    EXPECT_FALSE(ViewOpen("StaffListView"));
    EXPECT_FALSE(ViewOpen("NewStaffView"));
    EXPECT_FALSE(ViewOpen("ManagementView"));
    EXPECT_TRUE(StandsAt(kDoctor4, kReception, "StaffPos1"));
    // Figure treats an object already marked for destruction as gone, so this holds even before
    // the frame ends.
    EXPECT_EQ(Figure(old), nullptr);
    ASSERT_NE(Department(kReception), nullptr);
    // The department component has its own staff list beside the saved one, and the two must
    // change together.
    EXPECT_EQ(Department(kReception)->staffUID, std::vector<int>{kDoctor4});

    Cure cure;
    ASSERT_TRUE(NextCure(kReception, cure));
    const Cure want = Expected(kDoctor4Row, {});
    // Start and end are noticed only when RunUntil tests its condition, so the measured time can
    // be slightly off; the coins must match exactly.
    EXPECT_NEAR(cure.seconds, want.seconds, 0.15);
    EXPECT_EQ(cure.coins, want.coins);
    // If both doctors earned the same, the coin check above would pass even with the old doctor's
    // factors still in use.
    EXPECT_NE(want.coins, Expected(oldRow, {}).coins) << "the factors must make a difference here";
}

TEST_F(Posts, NurseSlotsFollowTheDoctorsStars) {
    struct Case {
        int uid;
        int slots;
    };
    // The last entry is a 5-star nurse with no slots: stars alone do not give them, the member
    // must be a doctor.
    const Case cases[] = {{kDoctor3, 0}, {kDoctor4, 1}, {kDoctor5, 2}, {kNurse5, 0}};
    ASSERT_TRUE(BootHospital());
    for (const Case& c : cases) {
        SCOPED_TRACE("member " + std::to_string(c.uid));
        ASSERT_TRUE(OpenCard(c.uid, kReception));
        // The whole panel goes when there are no slots, not just the slots inside it.
        EXPECT_EQ(Shown(kInfo + "Nurses"), c.slots > 0);
        EXPECT_EQ(Shown(kInfo + "Nurses/Slot1"), c.slots >= 1);
        EXPECT_EQ(Shown(kInfo + "Nurses/Slot2"), c.slots >= 2);
        if (c.slots > 0) {
            EXPECT_TRUE(Shown(kInfo + "Nurses/Slot1/Add"));
        }
        game::UIManager::RemoveView("StaffInfoView");
        RunFrames(1);
    }
    // Up to 3 stars give 0 slots, 4 give 4 - 3 = 1 and 5 give 5 - 3 = 2.
    for (int stars = 0; stars <= 5; ++stars)
        EXPECT_EQ(game::StaffTool::NurseSlotsForStars(stars), stars < 4 ? 0 : stars - 3) << stars;
}

TEST_F(Posts, AttachingSwappingAndRemovingANurseThroughTaps) {
    ASSERT_TRUE(BootHospital());
    // He has to be on duty first, because a nurse's figure appears only beside a doctor who is
    // posted.
    PostThroughTaps(kDoctor4, "Staff1");
    // Posting closed the views, so his card has to be opened again.
    ASSERT_TRUE(OpenCard(kDoctor4, kReception));

    // an empty slot: the free nurses in save order, none framed
    ASSERT_TRUE(Tap(kInfo + "Nurses/Slot1"));
    ASSERT_TRUE(ViewOpen("NurseListView"));
    // These are 600, 601 and 602 in the order the fixture adds them; the doctors are left out.
    EXPECT_EQ(ItemNames("NurseListView/List/Grid"), (std::vector<std::string>{"Nurse0", "Nurse1", "Nurse2"}));
    EXPECT_FALSE(Shown(kNurseList + "Nurse0/Select"));
    ASSERT_TRUE(Tap(kNurseList + "Nurse0"));
    ASSERT_TRUE(ViewOpen("NurseInfoView"));
    EXPECT_TRUE(Shown(kNurseInfo + "BtnUse"));
    EXPECT_FALSE(Shown(kNurseInfo + "BtnRemove"));
    ASSERT_TRUE(Tap(kNurseInfo + "BtnUse"));

    EXPECT_FALSE(ViewOpen("NurseInfoView"));
    EXPECT_FALSE(ViewOpen("NurseListView"));
    EXPECT_EQ(StaffSaved(kDoctor4).Nurses, std::vector<int>{kNurseA});
    EXPECT_TRUE(StaffSaved(kNurseA).isOnJob);
    EXPECT_EQ(StaffSaved(kNurseA).doctorUID, kDoctor4);
    EXPECT_TRUE(StandsAt(kNurseA, kReception, "NursePos1"));
    // The card stayed open beneath the nurse views and is not reopened here, so the slot must have
    // refreshed itself.
    EXPECT_EQ(LabelText(kInfo + "Nurses/Slot1/Name"), Title(kNurseRow));
    EXPECT_FALSE(Shown(kInfo + "Nurses/Slot1/Add"));

    // her goldUp joins the doctor's in the next cure's coins
    Cure cure;
    ASSERT_TRUE(NextCure(kReception, cure));
    EXPECT_EQ(cure.coins, Expected(kDoctor4Row, {kNurseRow}).coins);
    // Shows that her factor really changes the sum; without this the check above could pass with
    // no nurse counted.
    EXPECT_NE(cure.coins, Expected(kDoctor4Row, {}).coins);

    // a filled slot: her first, framed; another nurse takes her place in the same slot
    ASSERT_TRUE(OpenCard(kDoctor4, kReception));
    ASSERT_TRUE(Tap(kInfo + "Nurses/Slot1"));
    EXPECT_TRUE(Shown(kNurseList + "Nurse0/Select"));
    // With nurse 600 in the slot she is Nurse0 herself, so Nurse1 is now 601. The names are
    // positions in the list, not members.
    ASSERT_TRUE(Tap(kNurseList + "Nurse1"));
    ASSERT_TRUE(Tap(kNurseInfo + "BtnUse"));
    EXPECT_EQ(StaffSaved(kDoctor4).Nurses, std::vector<int>{kNurseB});
    EXPECT_FALSE(StaffSaved(kNurseA).isOnJob);
    // A doctorUID that is still set does not mean she is attached; the doctor's Nurses list and
    // her isOnJob tell that.
    EXPECT_EQ(StaffSaved(kNurseA).doctorUID, kDoctor4) << "she remembers the doctor she left";
    EXPECT_EQ(Figure(kNurseA), nullptr);
    EXPECT_TRUE(StandsAt(kNurseB, kReception, "NursePos1"));

    // the slot's own nurse offers "remove"
    ASSERT_TRUE(Tap(kInfo + "Nurses/Slot1"));
    // The list was built anew for the slot's present holder, so Nurse0 now means 601.
    ASSERT_TRUE(Tap(kNurseList + "Nurse0"));
    EXPECT_FALSE(Shown(kNurseInfo + "BtnUse"));
    ASSERT_TRUE(Shown(kNurseInfo + "BtnRemove"));
    ASSERT_TRUE(Tap(kNurseInfo + "BtnRemove"));
    EXPECT_TRUE(StaffSaved(kDoctor4).Nurses.empty());
    EXPECT_FALSE(StaffSaved(kNurseB).isOnJob);
    EXPECT_EQ(Figure(kNurseB), nullptr);
    // a 4-star doctor's emptied slot stays hidden until the card is opened again
    EXPECT_FALSE(Shown(kInfo + "Nurses"));
}

TEST_F(Posts, ANurseForADoctorWithoutAFreeSlotIsRefused) {
    ASSERT_TRUE(BootHospital());
    // below 4 stars: no slot at all
    game::UIManager::AddView("NurseInfoView", {kNurseA, kDoctor3, -1});
    RunFrames(2);
    // The button is there to tap even for this doctor; the refusal comes when it is used, and the
    // save must stay as it was.
    ASSERT_TRUE(Tap(kNurseInfo + "BtnUse"));
    EXPECT_TRUE(StaffSaved(kDoctor3).Nurses.empty());
    EXPECT_FALSE(StaffSaved(kNurseA).isOnJob);
    EXPECT_TRUE(LogContains("has no free nurse slot"));
}

TEST_F(Posts, NurseOfAnOffDutyDoctorGetsNoFigureUntilHeIsPosted) {
    ASSERT_TRUE(BootHospital());
    game::UIManager::AddView("NurseInfoView", {kNurseA, kDoctor5, -1});
    RunFrames(2);
    // This doctor has no post, yet the nurse can be attached: a free slot is enough, and only her
    // figure has to wait.
    ASSERT_TRUE(Tap(kNurseInfo + "BtnUse"));
    EXPECT_EQ(StaffSaved(kDoctor5).Nurses, std::vector<int>{kNurseA});
    EXPECT_EQ(Figure(kNurseA), nullptr);

    ASSERT_TRUE(OpenCard(kDoctor5, kReception));
    // One posting must bring in two figures, his own and that of the nurse already in his list.
    ASSERT_TRUE(Tap(kInfo + "BtnUse"));
    EXPECT_TRUE(StandsAt(kDoctor5, kReception, "StaffPos1"));
    EXPECT_TRUE(StandsAt(kNurseA, kReception, "NursePos1"));

    // swapped out again: he keeps his nurse, both leave the scene
    ASSERT_TRUE(OpenCard(kDoctor4, kReception));
    // Posting another doctor at the reception is what takes this one off duty; nothing touches his
    // nurse list.
    ASSERT_TRUE(Tap(kInfo + "BtnUse"));
    EXPECT_EQ(StaffSaved(kDoctor5).Nurses, std::vector<int>{kNurseA});
    EXPECT_FALSE(StaffSaved(kDoctor5).isOnJob);
    // Her place is the slot in his list, so she counts as on duty although he does not and neither
    // is in the scene. isOnJob alone does not promise a figure.
    EXPECT_TRUE(StaffSaved(kNurseA).isOnJob);
    EXPECT_EQ(Figure(kDoctor5), nullptr);
    EXPECT_EQ(Figure(kNurseA), nullptr);
}

TEST_F(Posts, PostingKeepsWhatTheRecordGainedWhileTheCardWasOpen) {
    ASSERT_TRUE(BootHospital());
    ASSERT_TRUE(OpenCard(kDoctor4, kReception));
    // experience and energy change behind the open card (a cure, a rest)
    game::StaffInfo si = *PlayerDataManager::GetStaffInfoDict().find(kDoctor4);
    // The edited copy is written back while the card is open, so anything the card read on opening
    // is now out of date.
    si.exp = 7;
    si.energy = 3;
    PlayerDataManager::AddStaffInfoToDict(si);
    // Posting has to change the present record; writing back one read when the card opened would
    // restore the old experience and energy.
    ASSERT_TRUE(Tap(kInfo + "BtnUse"));
    const SavedStaff s = StaffSaved(kDoctor4);
    EXPECT_TRUE(s.isOnJob);
    EXPECT_EQ(s.exp, 7);
    EXPECT_EQ(s.energy, 3);
}

TEST_F(Posts, TheCardShowsTheNumbersNowAndAtTheNextLevel) {
    // The pointers from nextCost on are null for the top level, where the card shows no next level
    // to compare.
    struct Case {
        int row;
        int exp;
        const char* level, *cost, *buff, *nextCost, *progress, *caption, *opens;
    };
    // 1005 -> 1006 gains a star; 1017 -> 1018 does not; 1025 is the top
    const Case cases[] = {
        {1005, 48, "5", "4.8%", "0.08", "6%", "73%", "升星", "StaffUpstarView"},
        {1017, 699, "17", "19.2%", "0.32", "20.4%", "99%", "升级", "StaffUpgradeView"},
        {1025, 0, "25", "28.8%", "0.48", nullptr, nullptr, nullptr, nullptr},
    };
    ASSERT_TRUE(BootHospital([&cases] {
        for (const Case& c : cases) {
            // The uid is built from the row, so 1005, 1017 and 1025 become 705, 717 and 725, clear
            // of the fixture's 500 to 602.
            game::StaffInfo si(700 + c.row % 100, c.row, c.exp, false, -1, 20, 0, false, 0, 0, -1);
            PlayerDataManager::AddStaffInfoToDict(si);
        }
    }));
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        ASSERT_TRUE(OpenCard(700 + c.row % 100, kReception));
        EXPECT_EQ(LabelText(kInfo + "Stats/Level"), c.level);
        EXPECT_EQ(LabelText(kInfo + "Stats/Cost"), c.cost);
        EXPECT_EQ(LabelText(kInfo + "Stats/Buff"), c.buff);
        EXPECT_EQ(LabelText(kInfo + "Energy"), "当前体力20");
        // Next and Max exclude each other, and the null nextCost decides which is expected.
        EXPECT_EQ(Shown(kInfo + "Stats/Next"), c.nextCost != nullptr);
        EXPECT_EQ(Shown(kInfo + "Stats/Max"), c.nextCost == nullptr);
        if (c.nextCost) {
            EXPECT_EQ(LabelText(kInfo + "Stats/Next/NextCost"), c.nextCost);
            EXPECT_EQ(LabelText(kInfo + "Stats/Next/Progress/Text"), c.progress);
            EXPECT_EQ(LabelText(kInfo + "Stats/Next/BtnUp/Caption"), c.caption);
            ASSERT_TRUE(Tap(kInfo + "Stats/Next/BtnUp"));
            // Either the view is open or the log shows that it was asked for; one of the two is
            // enough.
            EXPECT_TRUE(ViewOpen(c.opens) || LogContains(std::string("Add ") + c.opens)) << c.opens;
        }
        // Clears the card along with whatever the button opened, so the next row starts with no
        // views.
        game::UIManager::RemoveAllView();
        RunFrames(1);
    }
    // four decimals, no trailing zeros, no "-0"
    EXPECT_EQ(game::StaffTool::Decimal4(0.32000001), "0.32");
    EXPECT_EQ(game::StaffTool::Decimal4(19.2), "19.2");
    EXPECT_EQ(game::StaffTool::Decimal4(12.0), "12");
    EXPECT_EQ(game::StaffTool::Decimal4(-0.00001), "0");
    // The digits after the fourth decimal are 56, so 0.1234 goes up to 0.1235; cutting them off
    // would give 0.1234.
    EXPECT_EQ(game::StaffTool::Decimal4(0.123456), "0.1235");
}

TEST_F(Posts, OpenStaffViewsFollowALanguageSwitch) {
    ASSERT_TRUE(BootHospital());
    OpenStaffPage();
    ASSERT_TRUE(Tap("NewStaffView/Detail/BtnChange"));
    ASSERT_TRUE(Tap(kList + "Staff1"));
    ASSERT_TRUE(ViewOpen("StaffInfoView"));
    auto setting = PlayerDataManager::GetSetting();
    setting.localizationType = game::LocalizationType::EN;
    // The setting is stored before the event goes out, so that listeners already find the new
    // language when they look up their texts.
    PlayerDataManager::SetSetting(setting);
    game::EventManager::CallEvent(game::GameEventType::OnLanguageChanged);
    RunFrames(1);
    const std::string title = Title(kDoctor4Row);
    // A fixed English text is needed here: comparing labels with Title alone would also pass if
    // the language had never changed.
    EXPECT_EQ(title, "Intern Lin") << "the English title";
    EXPECT_EQ(LabelText(kInfo + "Card/Name"), title);
    EXPECT_EQ(LabelText(kInfo + "Energy"), "Energy: 20");
    EXPECT_EQ(LabelText(kInfo + "Stats/Next/BtnUp/Caption"), "Upgrade");
    // the list was made again: its items take the names of their rebuild
    const std::vector<std::string> items = ItemNames("StaffListView/List/Grid");
    // Has to stop the test on failure, since items[1] is read next.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(LabelText(kList + items[1] + "/Title"), title);
    EXPECT_EQ(LabelText(kList + items[1] + "/Role"), "Doctor");
    // The page beneath the list and the card must be translated as well, not just the view on top.
    EXPECT_EQ(LabelText("NewStaffView/Detail/AreaName"), "Reception Desk");
    EXPECT_EQ(LabelText("NewStaffView/Detail/Slots/Slot1/Role"), "Doctor");
}

TEST_F(Posts, AMemberPostedMidRestGoesOnResting) {
    // he left his last post with no energy: his rest went with his figure
    ASSERT_TRUE(BootHospital([] {
        game::StaffInfo si = *PlayerDataManager::GetStaffInfoDict().find(kDoctor4);
        // No energy together with the rest flag is the state of a member in the middle of a rest,
        // here with no figure in the scene.
        si.energy = 0;
        si.isRest = true;
        PlayerDataManager::AddStaffInfoToDict(si);
    }));
    ASSERT_TRUE(OpenCard(kDoctor4, kReception));
    ASSERT_TRUE(Tap(kInfo + "BtnUse"));
    engine::GameObject* figure = Figure(kDoctor4);
    ASSERT_NE(figure, nullptr);
    // The saved flag alone does not carry the rest on; the figure made by the posting has to get
    // this component as well.
    EXPECT_NE(figure->GetComponent<game::RestStaffComp>(), nullptr);
    // and he does come back rested
    ASSERT_TRUE(RunUntil([] { return !PlayerDataManager::GetStaffInfoDict().find(kDoctor4)->isRest; }, 600.0));
    // Rested means energy back at the full VIT of his staff row, not merely above zero.
    EXPECT_EQ(PlayerDataManager::GetStaffInfoDict().find(kDoctor4)->energy,
              GameDataManager::staff.find(kDoctor4Row)->VIT);
}

TEST_F(Posts, TappingADoctorInTheSceneOpensHisCard) {
    ASSERT_TRUE(BootHospital());
    const int doctor = DoctorAt(kReception);
    engine::GameObject* figure = Figure(doctor);
    ASSERT_NE(figure, nullptr);
    // a finger on the figure's body, with the camera over him
    const engine::Vector3 body = figure->transform()->position() + engine::Vector3(0.f, 1.f, 0.f);
    // Brings the point into view first, as a tap can only land on something that is on the screen.
    game::PlayerInputManager::LookAtPoint(body, 0.f);
    RunFrames(2);
    // Projected after the camera has moved; a position worked out earlier would belong to the old
    // view.
    const engine::Vector3 p = game::UIManager::GetCamera()->WorldToScreenPoint(body);
    // A tap at a screen position goes through the input system and has to find the figure, unlike
    // Tap, which is given a node's path.
    engine::InputInjector::Tap(engine::Vector2(p.x, p.y));
    RunFrames(3);
    ASSERT_TRUE(ViewOpen("StaffInfoView"));
    EXPECT_FALSE(Shown(kInfo + "BtnUse")) << "he holds this post already";
}

}  // namespace

namespace {

using game::PlayerDataManager;
using namespace posts_test;

class PostsWalkIn : public PostsWorld {};

// The uid 700 is not among the fixture's members, so the test adds this doctor itself.
constexpr int kSurgery = 3, kSurgeon = 700;

TEST_F(PostsWalkIn, ADoctorPostedToARoomComesInAtTheDoorAndWalksToHisPost) {
    ASSERT_TRUE(BootHospital([] {
        game::BuildInfo bi = *PlayerDataManager::GetBuildInfoDict().find(kSurgery);
        bi.buildingState = game::BuildingState::Built;
        bi.equips = {301001};
        bi.staffs = {kSurgeon};
        // The record says on duty in building 3 and the staffs list names him, so both sides agree
        // and the load keeps him there. Without the record, the post would name a member who does
        // not exist.
        PlayerDataManager::AddStaffInfoToDict(game::StaffInfo(kSurgeon, 1001, 0, true, kSurgery, 20, 0, false, 0, 0, -1));
        PlayerDataManager::AddBuildInfoToDict(bi);
    }));
    engine::GameObject* room = game::BuildManager::instance->GetBuild(kSurgery);
    ASSERT_NE(room, nullptr);
    engine::Transform* post = game::SceneTool::FindNode(room, "StaffPos1");
    engine::Transform* door = game::SceneTool::FindNode(room, game::BuildManager::kDoorNode);
    ASSERT_TRUE(post && door);
    // The distance gives the door check below its meaning: a doctor set straight on his post would
    // be over 2 away from the door and fail the limit of 1.5.
    ASSERT_GT(glm::distance(post->position(), door->position()), 2.f);

    game::UIManager::AddView("StaffInfoView", {kDoctor4, kSurgery});
    RunFrames(2);
    ASSERT_TRUE(Tap(std::string("StaffInfoView/") + "BtnUse"));
    // The roster changes at once, while the figure still has its way to go.
    ASSERT_EQ(DoctorAt(kSurgery), kDoctor4);
    engine::GameObject* doctor = Figure(kDoctor4);
    ASSERT_NE(doctor, nullptr);
    EXPECT_EQ(Figure(kSurgeon), nullptr) << "the doctor he replaced leaves";
    // Must be read before more time is run, because he leaves the door as soon as he starts
    // walking.
    EXPECT_LT(glm::distance(doctor->transform()->position(), door->position()), 1.5f) << "he comes in at the door";

    // Being within 0.2 only shows that he has arrived; whether he has taken his stand under the
    // anchor is checked after the further seconds.
    ASSERT_TRUE(RunUntil([&] { return glm::distance(doctor->transform()->position(), post->position()) < 0.2f; }, 30.0))
        << "and walks to his post";
    RunSeconds(3);  // the walk ends and he takes his stand
    EXPECT_TRUE(StandsAt(kDoctor4, kSurgery, "StaffPos1"));
    // StandsAt compares the parent only, so a figure hung under the anchor but off to one side
    // would pass it; the small local offset rules that out.
    EXPECT_LT(glm::length(doctor->transform()->localPosition()), 0.05f) << "standing where a placed doctor stands";
}

}  // namespace
