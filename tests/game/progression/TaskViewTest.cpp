// The task screen and the menu's task panel as a player uses them: opened
// from the menu, a finished task claimed once for its coins or gems, the next
// task of its kind in its place, the achievements finished-first, back to the
// hospital; and the panel's three lines that skip what is already finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "game/core/EventManager.h"
#include "game/data/GameDataManager.h"
#include "game/progression/ProgressionLinks.h"
#include "game/progression/TaskListView.h"
#include "game/progression/TaskManager.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::PlayerDataManager;

// Plays the task screen by taps and checks each outcome where it must show: in the rows on screen,
// in the written save, and in the amounts raised for the coin and gem tips. TaskScreen turns a
// list and a task id into an object path and reads the order of rows back from their positions;
// TaskPanel adds the slots of the menu's panel. Progress is mostly put into the save while
// booting, because an open list does not follow later progress. The panel does follow, as a save
// refreshes it.
constexpr const char* kDayGrid = "TaskDayView/List/Grid";
constexpr const char* kChengJiuGrid = "TaskChengJiuView/List/Grid";

// Takes the save as an argument, so several checks can share one read of it. CompTasks must be
// present: operator[] on a const json cannot add a missing key.
bool Claimed(const nlohmann::json& save, int id) {
    const auto& done = save["CompTasks"];
    return std::find(done.begin(), done.end(), id) != done.end();
}

// Finishes task 130, which waits for this department. The stored entry is copied and handed back,
// so its other fields stay as they were.
void BuildGp() {
    game::BuildInfo bi = *PlayerDataManager::GetBuildInfoDict().find(3);
    bi.buildingState = game::BuildingState::Built;
    PlayerDataManager::AddBuildInfoToDict(bi);
}

class TaskScreen : public testing_support::PlayWorld {
protected:
    void TearDown() override {
        // The panel test sets this global link to a lambda that refers to a local bool. Clearing
        // it before the world is taken down keeps it from being called after that local is gone.
        game::ProgressionLinks::allGuideFinished = nullptr;
        PlayWorld::TearDown();
    }
    // Whether the hospital is drawn is told by the camera's object being active; no camera counts
    // as hidden.
    static bool CameraShown() {
        engine::Camera* camera = game::UIManager::GetCamera();
        return camera && camera->gameObject()->activeInHierarchy();
    }
    // Rows are named after their task, so finding or missing a path tells which task has a row.
    static std::string Row(const char* grid, int id) { return std::string(grid) + "/Task" + std::to_string(id); }
    // Task ids of the rows of a list, top to bottom.
    static std::vector<int> RowsOf(const char* grid) {
        std::vector<int> ids;
        engine::GameObject* g = Find(grid);
        auto* layout = g ? g->GetComponent<engine::UIGrid>() : nullptr;
        // A list that is not open gives no rows instead of failing here.
        if (!layout) return ids;
        std::vector<engine::Transform*> rows = layout->GetChildList();
        // Sorts by height on screen, highest first, so the result shows what the player sees and
        // not the order in which the rows were created.
        std::sort(rows.begin(), rows.end(), [](engine::Transform* a, engine::Transform* b) {
            return a->localPosition().y > b->localPosition().y;
        });
        // Skips the four letters of "Task": "Task101" gives 101. A child of the grid with a name
        // that has no number there would make stoi throw.
        for (engine::Transform* t : rows) ids.push_back(std::stoi(t->gameObject()->name().substr(4)));
        return ids;
    }
    // A row that is missing altogether also reads as not locked, so the tests make sure of the row
    // before they expect false.
    static bool Locked(const std::string& row) { return Find(row + "/BtnGet/Lock") != nullptr; }
    // Raised amounts of the coin and gem tips.
    std::vector<int> coinTips, gemTips;
    // Call it after tipsTarget_ is set, since both handlers are bound to that object.
    void ListenToTips() {
        game::EventManager::BindEvent(game::GameEventType::TipsCoinAdd, tipsTarget_,
                                      std::function<void(int)>([this](int n) { coinTips.push_back(n); }));
        game::EventManager::BindEvent(game::GameEventType::TipsGemAdd, tipsTarget_,
                                      std::function<void(int)>([this](int n) { gemTips.push_back(n); }));
    }
    // Owner of the two bindings. It is taken again after each Boot, because the menu object
    // belongs to the world just started.
    engine::Object* tipsTarget_ = nullptr;
};

TEST_F(TaskScreen, ClaimFromTheMenuNextTaskTakesItsPlaceBackShowsTheHospital) {
    // ten cures finish the first cure task; the second one asks for forty
    ASSERT_TRUE(Boot(1280, 720, [] { PlayerDataManager::AddCollectNumber(4, 15); }));
    tipsTarget_ = Find("MenuView");
    ListenToTips();
    ASSERT_TRUE(CameraShown());
    // Later checks are differences from this balance, so the coins a new game starts with may
    // change freely.
    const int coins = PlayerDataManager::GetCoin();

    ASSERT_TRUE(Tap("MenuView/btnTask"));
    ASSERT_TRUE(ViewOpen("NewTaskView"));
    EXPECT_TRUE(ViewOpen("TaskDayView")) << "the task list opens first";
    EXPECT_FALSE(CameraShown()) << "the hospital is not drawn behind the task screen";
    const std::string first = Row(kDayGrid, 101);
    ASSERT_TRUE(Find(first));
    EXPECT_FALSE(Locked(first));
    EXPECT_EQ(LabelText(first + "/Bar/Count"), "15/10");
    EXPECT_FALSE(Find(Row(kDayGrid, 102))) << "one row for each kind of task";
    const std::vector<int> before = RowsOf(kDayGrid);

    ASSERT_TRUE(Tap(first + "/BtnGet"));
    nlohmann::json save = Saved();
    EXPECT_TRUE(Claimed(save, 101));
    EXPECT_EQ(save["coin"], coins + 100);
    // Compares the whole list, so a second tip fails as surely as a wrong amount.
    EXPECT_EQ(coinTips, std::vector<int>{100});
    // the next cure task in its place, not yet claimable
    const std::string next = Row(kDayGrid, 102);
    ASSERT_TRUE(Find(next));
    EXPECT_FALSE(Find(first));
    EXPECT_TRUE(Locked(next));
    // A claim does not use up progress: the same 15 cures now count towards the next task's 40.
    EXPECT_EQ(LabelText(next + "/Bar/Count"), "15/40");
    std::vector<int> after = RowsOf(kDayGrid);
    // Puts the claimed id back where its successor stands. If the two lists are then equal, that
    // row changed and no other row moved.
    std::replace(after.begin(), after.end(), 102, 101);
    EXPECT_EQ(after, before) << "the same kinds of task in the same order";

    // the locked button takes no press: nothing is paid twice
    EXPECT_TRUE(Tap(next + "/BtnGet"));
    EXPECT_EQ(Saved()["coin"], coins + 100);
    EXPECT_FALSE(Claimed(Saved(), 102));

    ASSERT_TRUE(Tap("NewTaskView/BtnBack"));
    RunFrames(1);
    // One press on Back has to close both views, the frame with the tabs and the list shown in it.
    EXPECT_FALSE(ViewOpen("NewTaskView"));
    EXPECT_FALSE(ViewOpen("TaskDayView"));
    EXPECT_TRUE(CameraShown());
    // the task panel opens the same screen
    ASSERT_TRUE(Tap("MenuView/BtnTask2"));
    EXPECT_TRUE(ViewOpen("NewTaskView"));
    EXPECT_TRUE(ViewOpen("TaskDayView"));
}

// The currencies are checked together for each claim, so a reward paid into the wrong one fails
// twice: once where it is missing and once where it turned up.
TEST_F(TaskScreen, EachClaimPaysOnceInItsCurrency) {
    struct Case {
        const char* what;
        int id;
        const char* grid;
        int coins, gems;  // paid
        int rewardType;   // 0: as the table has it
    };
    // The first three cases pay by the table. The last takes task 108 again with a reward type
    // that pays neither currency, and the claim must still be recorded so that the row goes away.
    const Case cases[] = {
        {"a research task pays coins", 108, kDayGrid, 100, 0, 0},
        {"a building task pays gems", 130, kDayGrid, 0, 10, 0},
        {"an achievement pays gems", 201, kChengJiuGrid, 0, 20, 0},
        {"an unknown reward pays nothing but is claimed", 108, kDayGrid, 0, 0, 7},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Boot(1280, 720, [] {
            // Claims are emptied first, because two cases claim task 108 and the earlier claim
            // would hide its row. The rest makes the three tasks claimable: the disease finishes
            // 108, the department 130, and hospital level 2 finishes 201.
            PlayerDataManager::instance->CompTasks.clear();
            PlayerDataManager::AddDisease(1003);
            BuildGp();
            PlayerDataManager::AddCollectNumber(5, 1);
        }));
        // Changes the loaded table in place, after the boot and before the list is opened. The
        // case stands last, so the ones before it are paid by the unchanged table.
        if (c.rewardType) game::GameDataManager::task.find(c.id)->rewardType = c.rewardType;
        // The lists belong to the fixture and live through all cases, so the tips of the case
        // before are dropped here.
        coinTips.clear();
        gemTips.clear();
        tipsTarget_ = Find("MenuView");
        ListenToTips();
        const int coins = PlayerDataManager::GetCoin(), gems = PlayerDataManager::GetGem();
        ASSERT_TRUE(Tap("MenuView/btnTask")) << c.what;
        // Compares addresses and not text, which works because the cases take their grid from the
        // same two constants.
        if (c.grid == kChengJiuGrid) {
            ASSERT_TRUE(Tap("NewTaskView/TabBar/BtnChengJiu")) << c.what;
        }
        const std::string row = Row(c.grid, c.id);
        ASSERT_TRUE(Tap(row + "/BtnGet")) << c.what;
        const nlohmann::json save = Saved();
        EXPECT_TRUE(Claimed(save, c.id)) << c.what;
        EXPECT_EQ(save["coin"], coins + c.coins) << c.what;
        EXPECT_EQ(save["gem"], gems + c.gems) << c.what;
        // A currency that is not paid must raise no tip at all, not a tip of 0.
        EXPECT_EQ(coinTips, c.coins ? std::vector<int>{c.coins} : std::vector<int>{}) << c.what;
        EXPECT_EQ(gemTips, c.gems ? std::vector<int>{c.gems} : std::vector<int>{}) << c.what;
        EXPECT_FALSE(Find(row)) << c.what << ": a claimed task leaves its list";
        // the list built again (reopened) never offers it back
        ASSERT_TRUE(Tap("NewTaskView/BtnBack")) << c.what;
        ASSERT_TRUE(Tap("MenuView/btnTask")) << c.what;
        if (c.grid == kChengJiuGrid) {
            ASSERT_TRUE(Tap("NewTaskView/TabBar/BtnChengJiu")) << c.what;
        }
        EXPECT_FALSE(Find(row)) << c.what;
        // Opening the list a second time must not pay again either.
        EXPECT_EQ(Saved()["coin"], coins + c.coins) << c.what;
    }
}

// A kind's single row goes to a finished, unclaimed task before an unfinished one with a lower id.
// Here 109 stands in front of 108, and 108 returns once 109 is claimed.
TEST_F(TaskScreen, AFinishedTaskStandsForItsKindUntilClaimed) {
    // the second research task is done, the first is not: the finished one shows
    ASSERT_TRUE(Boot(1280, 720, [] { PlayerDataManager::AddDisease(1004); }));
    ASSERT_TRUE(Tap("MenuView/btnTask"));
    ASSERT_TRUE(Find(Row(kDayGrid, 109)));
    EXPECT_FALSE(Locked(Row(kDayGrid, 109)));
    EXPECT_FALSE(Find(Row(kDayGrid, 108)));
    ASSERT_TRUE(Tap(Row(kDayGrid, 109) + "/BtnGet"));
    ASSERT_TRUE(Find(Row(kDayGrid, 108))) << "the unfinished one comes in its place";
    EXPECT_TRUE(Locked(Row(kDayGrid, 108)));
    EXPECT_FALSE(Find(Row(kDayGrid, 109)));
}

TEST_F(TaskScreen, TheRewardSparkleOutlivesItsRowAndIsSkippedWhileItDoesNotExist) {
    ASSERT_TRUE(Boot(1280, 720, [] {
        // Two finished tasks of one kind allow two claims in a row: 108 with the folders as they
        // are, then 109 once the effect can be found.
        PlayerDataManager::AddDisease(1003);
        PlayerDataManager::AddDisease(1004);
    }));
    // Asked before the test folder is added, because the answer decides what the first claim may
    // log.
    const bool shipped = engine::Resources::Exists(game::TaskListView::kRewardEffect, engine::Template::kExtensions);
    ASSERT_TRUE(Tap("MenuView/btnTask"));
    ASSERT_TRUE(Tap(Row(kDayGrid, 108) + "/BtnGet"));
    if (!shipped) {
        EXPECT_FALSE(LogContains("fx_dianji_jiangli")) << "no effect yet: nothing made, nothing logged";
    }
    // with an effect to play (a stand-in unless the game has its own)
    const std::vector<std::string> shippedRoots = engine::Resources::roots();
    auto roots = shippedRoots;
    // The macro is a string literal, joined to the folder name at compile time.
    roots.push_back(HR_TEST_ASSET_DIR "/Progression");
    engine::Resources::SetRoots(roots);
    auto fx = engine::Resources::Load<engine::Template>(game::TaskListView::kRewardEffect);
    ASSERT_NE(fx, nullptr);
    ASSERT_TRUE(Tap(Row(kDayGrid, 109) + "/BtnGet"));
    RunFrames(2);
    engine::GameObject* list = View("TaskDayView");
    ASSERT_NE(list, nullptr);
    // Looks by the name of the template's root directly among the list's children. An effect left
    // under the row would have gone with it.
    engine::Transform* sparkle = list->transform()->Find(fx->root.name);
    EXPECT_NE(sparkle, nullptr) << "moved under the list, out of the row that is gone";
    EXPECT_FALSE(Find(Row(kDayGrid, 109)));
    // The folders are shared by the whole program; put back, they keep later tests from finding
    // the added effect.
    engine::Resources::SetRoots(shippedRoots);
}

TEST_F(TaskScreen, ATaskScreenOpenedOverAnotherKeepsTheHospitalHidden) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Tap("MenuView/btnTask"));
    game::UIManager::AddView("NewTaskView");
    RunFrames(2);
    EXPECT_FALSE(CameraShown()) << "the replaced screen must not bring the camera back";
    // One press is enough although two screens were opened, so hiding the camera is not counted
    // per screen.
    ASSERT_TRUE(Tap("NewTaskView/BtnBack"));
    RunFrames(1);
    EXPECT_TRUE(CameraShown());
}

TEST_F(TaskScreen, AClickFromAButtonTheListDidNotRegisterDoesNothing) {
    // Finishes task 108, so there is something a wrongly matched click could pay out. Task 101 has
    // no cures and stays locked.
    ASSERT_TRUE(Boot(1280, 720, [] { PlayerDataManager::AddDisease(1003); }));
    ASSERT_TRUE(Tap("MenuView/btnTask"));
    auto* list = View("TaskDayView")->GetComponent<game::TaskListView>();
    ASSERT_NE(list, nullptr);
    const int coins = PlayerDataManager::GetCoin();
    // a locked row's button, and no button at all
    engine::GameObject* locked = Find(Row(kDayGrid, 101) + "/BtnGet");
    ASSERT_NE(locked, nullptr);
    for (engine::UIButton* b : {locked->GetComponent<engine::UIButton>(), (engine::UIButton*)nullptr}) {
        // GetReward takes the pressed button from this static, so setting it by hand stands in for
        // a press. It is reset to null afterwards to leave no stale button for later code.
        engine::UIButton::current = b;
        list->GetReward();
        engine::UIButton::current = nullptr;
    }
    // Both are read from the save, so a claim without payment and a payment without a claim would
    // each be caught.
    EXPECT_TRUE(Saved()["CompTasks"].empty());
    EXPECT_EQ(Saved()["coin"], coins);
}

TEST_F(TaskScreen, AchievementsFinishedFirstThenTheRestInTableOrder) {
    // levels 2 and 3 reached, fifty hiccup cures; level 2's achievement already claimed
    ASSERT_TRUE(Boot(1280, 720, [] {
        PlayerDataManager::AddCollectNumber(5, 2);
        PlayerDataManager::AddCollectNumber(1001, 50);
        PlayerDataManager::AddTaskToCompTasks(201);
    }));
    ASSERT_TRUE(Tap("MenuView/btnTask"));
    ASSERT_TRUE(Tap("NewTaskView/TabBar/BtnChengJiu"));
    EXPECT_FALSE(ViewOpen("TaskDayView")) << "a tab replaces the other's list";
    ASSERT_TRUE(ViewOpen("TaskChengJiuView"));
    // Finished ones come first in table order: 202 for level 3 and 221 for the fifty cures. 201 is
    // claimed and has no row, and the unfinished ones follow as the table lists them.
    std::vector<int> expected = {202, 221};
    for (const auto& [id, row] : game::GameDataManager::task)
        if (row.bigType == game::TaskManager::kChengJiuList && id != 201 && id != 202 && id != 221) expected.push_back(id);
    EXPECT_EQ(RowsOf(kChengJiuGrid), expected);
    EXPECT_FALSE(Locked(Row(kChengJiuGrid, 202)));
    EXPECT_TRUE(Locked(Row(kChengJiuGrid, 203)));
    // a perfected department and a one-off show a bar without a count
    EXPECT_FALSE(Find(Row(kChengJiuGrid, 210) + "/Bar/Count"));
    EXPECT_FALSE(Find(Row(kChengJiuGrid, 230) + "/Bar/Count"));
    // The level counter starts at 1 and 2 were added, so the row asking for level 4 reads 3 of 4.
    EXPECT_EQ(LabelText(Row(kChengJiuGrid, 203) + "/Bar/Count"), "3/4");

    // claiming one closes the gap; the others keep their order
    ASSERT_TRUE(Tap(Row(kChengJiuGrid, 202) + "/BtnGet"));
    RunFrames(2);
    // The row of 202 at the front goes and nothing else moves.
    expected.erase(expected.begin());
    EXPECT_EQ(RowsOf(kChengJiuGrid), expected);
    ASSERT_TRUE(Tap(Row(kChengJiuGrid, 221) + "/BtnGet"));
    EXPECT_TRUE(Claimed(Saved(), 221));
}

TEST_F(TaskScreen, AClaimAtTheEndOfAScrolledListLeavesNoGap) {
    // seven achievements left: six finished (levels 2 to 7), the next one not
    ASSERT_TRUE(Boot(1280, 720, [] {
        // 1 + 6 gives level 7, which finishes 201 to 206 and leaves 207 locked at the bottom.
        PlayerDataManager::AddCollectNumber(5, 6);
        // Claims every other achievement, so exactly seven rows are left and the last one is known
        // by its id.
        for (const auto& [id, row] : game::GameDataManager::task)
            if (row.bigType == game::TaskManager::kChengJiuList && (id < 201 || id > 207))
                PlayerDataManager::AddTaskToCompTasks(id);
    }));
    ASSERT_TRUE(Tap("MenuView/btnTask"));
    ASSERT_TRUE(Tap("NewTaskView/TabBar/BtnChengJiu"));
    ASSERT_EQ(RowsOf(kChengJiuGrid), (std::vector<int>{201, 202, 203, 204, 205, 206, 207}));
    // to the end of the list with the wheel
    ASSERT_TRUE(Tap(Row(kChengJiuGrid, 203) + "/Title"));
    // The tap on a title just before has put the pointer over the list without claiming anything,
    // so the wheel turns go to this list.
    for (int i = 0; i < 10; ++i) {
        engine::InputInjector::Wheel(-1.f);
        RunFrames(2);
    }
    RunSeconds(1.0);
    auto* panel = Find("TaskChengJiuView/List")->GetComponent<engine::UIPanel>();
    // Distance from the lower edge of the last row to the lower edge of the visible area. Near 0
    // the row sits at the end, a large value is an empty gap, and a negative one means the row is
    // cut off.
    auto gapBelowLast = [&] { return RectOf(Row(kChengJiuGrid, 207))->y - panel->screenClipRect().y; };
    ASSERT_LT(gapBelowLast(), 20.f) << "scrolled to the end";
    // Takes 206, as 207 below it cannot be claimed. The list loses a row while scrolled to its
    // end, where a gap would open if it stayed put.
    ASSERT_TRUE(Tap(Row(kChengJiuGrid, 206) + "/BtnGet"));
    // Gives the list time to settle before it is measured again.
    RunSeconds(1.0);
    EXPECT_LT(gapBelowLast(), 20.f) << "the shorter list springs back to its end";
    EXPECT_GT(gapBelowLast(), -1.f);
}

TEST_F(TaskScreen, OpenListsFollowALanguageSwitch) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Tap("MenuView/btnTask"));
    const std::string row = Row(kDayGrid, 101);
    EXPECT_EQ(LabelText(row + "/Title"), "治病救人");
    EXPECT_EQ(LabelText(row + "/BtnGet/Lock/Text"), "未完成");
    auto setting = PlayerDataManager::GetSetting();
    setting.localizationType = game::LocalizationType::EN;
    // The new language is stored before the event goes out, so views that redraw on the event find
    // it in the setting.
    PlayerDataManager::SetSetting(setting);
    game::EventManager::CallEvent(game::GameEventType::OnLanguageChanged);
    RunFrames(1);
    EXPECT_EQ(LabelText(row + "/Title"), "Healing Hands");
    EXPECT_EQ(LabelText(row + "/Desc"), "Cure 10 patients in total");
    EXPECT_EQ(LabelText(row + "/BtnGet/Lock/Text"), "Not yet");
    // The tab's caption belongs to the surrounding view, so that view must follow the switch as
    // well as the list.
    EXPECT_EQ(LabelText("NewTaskView/TabBar/BtnDay/Caption"), "Tasks");
}

// The lock is decided when a row is built. Changing to the other tab and back closes the list and
// builds it anew, and only then does the finished department count.
TEST_F(TaskScreen, FinishedOnlyAfterTheListOpenedTurnsClaimableWhenItIsBuiltAgain) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Tap("MenuView/btnTask"));
    const std::string gp = Row(kDayGrid, 130);
    ASSERT_TRUE(Find(gp));
    EXPECT_TRUE(Locked(gp));
    BuildGp();
    RunFrames(2);
    EXPECT_TRUE(Locked(gp)) << "the open list does not follow progress";
    ASSERT_TRUE(Tap("NewTaskView/TabBar/BtnChengJiu"));
    ASSERT_TRUE(Tap("NewTaskView/TabBar/BtnDay"));
    ASSERT_TRUE(Find(gp));
    EXPECT_FALSE(Locked(gp));
    auto* bar = Find(gp + "/Bar")->GetComponent<engine::UIProgressBar>();
    // The bar has to agree with the missing lock: finished means full.
    EXPECT_FLOAT_EQ(bar->value(), 1.f);
}

class TaskPanel : public TaskScreen {
protected:
    // A slot counts as shown when its path is found.
    static bool SlotShown(int n) {
        return Find("MenuView/BtnTask2/Grid/Slot" + std::to_string(n)) != nullptr;
    }
    // The slot's number occurs twice in the path, because the label carries it too:
    // Slot2/TaskDesc2.
    static std::string SlotDesc(int n) {
        return LabelText("MenuView/BtnTask2/Grid/Slot" + std::to_string(n) + "/TaskDesc" + std::to_string(n));
    }
};

TEST_F(TaskPanel, EachSlotShowsTheFirstUnfinishedTaskOfItsKind) {
    struct Case {
        const char* what;
        std::function<void()> change;  // on the running game
        const char* slot1;             // "" when the line is hidden
    };
    // The cases run on one game and build on each other, so their order matters. Cures go 0, 10,
    // 10, 50 and 5050; the 40 added to the earlier 10 explain the 50/120. Unlike the list, the
    // panel passes over a finished task even before it is claimed.
    const Case cases[] = {
        {"nothing done yet", [] {}, "(0/10)累计治愈10位病人"},
        {"the first one finished, not claimed: passed over", [] { PlayerDataManager::AddCollectNumber(4, 10); },
         "(10/40)累计治愈40位病人"},
        {"the first one claimed", [] { PlayerDataManager::AddTaskToCompTasks(101); }, "(10/40)累计治愈40位病人"},
        {"two finished", [] { PlayerDataManager::AddCollectNumber(4, 40); }, "(50/120)累计治愈120位病人"},
        {"every cure task finished", [] { PlayerDataManager::AddCollectNumber(4, 5000); }, ""},
    };
    ASSERT_TRUE(Boot());
    for (const Case& c : cases) {
        c.change();
        RunFrames(1);
        EXPECT_TRUE(ViewOpen("MenuView"));
        // Tests the first character: zero means an empty text, which stands for a hidden line.
        EXPECT_EQ(SlotShown(1), *c.slot1 != 0) << c.what;
        if (*c.slot1) {
            EXPECT_EQ(SlotDesc(1), c.slot1) << c.what;
        }
        EXPECT_TRUE(Find("MenuView/BtnTask2")) << c.what << ": the other slots keep the panel up";
    }
    EXPECT_EQ(LabelText("MenuView/BtnTask2/Grid/Slot2/TaskTip2"), "攻克新病");
    // The other two slots are untouched by all the cures above, so they still show the first task
    // of their kind.
    EXPECT_EQ(SlotDesc(2), "(0/1)研究话痨症");
    EXPECT_EQ(SlotDesc(3), "(0/1)把挂号电脑升到2级");
    auto setting = PlayerDataManager::GetSetting();
    setting.localizationType = game::LocalizationType::EN;
    PlayerDataManager::SetSetting(setting);
    game::EventManager::CallEvent(game::GameEventType::OnLanguageChanged);
    // Read with no frame in between, so the panel must have redrawn within the event call itself.
    EXPECT_EQ(LabelText("MenuView/BtnTask2/Grid/Slot2/TaskTip2"), "New Cure");
    EXPECT_EQ(SlotDesc(2), "(0/1)Research Chatterbox Syndrome");
}

TEST_F(TaskPanel, HiddenWhileAGuideIsUnfinishedOrNothingIsLeft) {
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(Find("MenuView/BtnTask2")) << "no tutorial: every guide counts as finished";
    bool guidesDone = false;
    // Refers to the local flag, so changing the flag later changes the answer without setting the
    // link again.
    game::ProgressionLinks::allGuideFinished = [&guidesDone] { return guidesDone; };
    PlayerDataManager::AddCoin(1);  // any save refreshes the panel
    RunFrames(1);
    EXPECT_FALSE(Find("MenuView/BtnTask2"));
    guidesDone = true;
    // Finishing the guides does not redraw the panel by itself here; another save makes it ask
    // again.
    PlayerDataManager::AddCoin(1);
    RunFrames(1);
    EXPECT_TRUE(Find("MenuView/BtnTask2"));

    // every daily task of the three kinds claimed: nothing to show
    for (const auto& [id, row] : game::GameDataManager::task)
        if (row.bigType == game::TaskManager::kDayList) PlayerDataManager::instance->CompTasks.push_back(id);
    // The ids were pushed straight into the list without a save, so this one save brings the panel
    // up to date for all of them.
    PlayerDataManager::AddCoin(1);
    RunFrames(1);
    EXPECT_FALSE(Find("MenuView/BtnTask2"));
}

}  // namespace
