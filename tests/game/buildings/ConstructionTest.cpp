// The management menu and construction, played through taps: the menu's
// tabs and back button, the order of the area cards, building the next
// department of an area, and the refusals (too few coins, a second tap
// while the first build is still on its way to the scene).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/core/EventManager.h"
#include "game/data/GameDataManager.h"
#include "game/simulation/BuildManager.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::BuildingState;
using game::PlayerDataManager;

constexpr int kSurgery = 3;       // GP surgery, buildable on a new game
constexpr int kSurgeryArea = 300;
// Cards are named by area, not by department: the button on card 300 builds the next department of
// that area, which on a new game is department 3.
const std::string kSurgeryBuild = "NewBuildView/List/Grid/BuildItem300/BtnBuild";

// Building has a gap between the purchase, which is in the save at once, and the model, which the
// scene shows about two seconds later. The tests therefore check the save first and the room after
// letting time pass.
class Construction : public testing_support::PlayWorld {
protected:
    // Boots a new game holding `coins`.
    bool BootWith(int coins) {
        return Boot(1280, 720, [coins] { PlayerDataManager::instance->coin = coins; });
    }
    bool OpenManagement() { return Tap("MenuView/btnManagement") && ViewOpen("ManagementView"); }
    // Takes the save as an argument, so a test can compare snapshots from before and after a step.
    // Keys and values are two lists sharing an index; -1 stands for a department that has no
    // entry.
    static int SavedState(const nlohmann::json& save, int bid) {
        const auto& keys = save["buildInfoDictKeys"];
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == bid) return save["buildInfoDictValues"][i]["buildingState"];
        return -1;
    }
    static bool CameraShown() {
        engine::Camera* camera = game::UIManager::GetCamera();
        return camera && camera->gameObject()->activeInHierarchy();
    }
};

TEST_F(Construction, TabsOpenTheirPagesAndBackClosesBoth) {
    ASSERT_TRUE(BootWith(200));
    ASSERT_TRUE(CameraShown());
    ASSERT_TRUE(OpenManagement());
    EXPECT_TRUE(ViewOpen("NewBuildView")) << "the build page opens first";
    EXPECT_FALSE(CameraShown()) << "the hospital is not drawn behind the menu";
    EXPECT_TRUE(Find("ManagementView/TabBar/BtnBuild/Caption")) << "the selected tab shows its caption";
    EXPECT_FALSE(Find("ManagementView/TabBar/BtnBuild/Icon"));
    EXPECT_TRUE(Find("ManagementView/TabBar/BtnDisease/Icon"));

    // the selected tab cannot be pressed again
    EXPECT_TRUE(Tap("ManagementView/TabBar/BtnBuild"));
    EXPECT_TRUE(ViewOpen("NewBuildView"));

    ASSERT_TRUE(Tap("ManagementView/TabBar/BtnDisease"));
    EXPECT_FALSE(ViewOpen("NewBuildView")) << "one page at a time";
    EXPECT_TRUE(Find("ManagementView/TabBar/BtnDisease/Caption"));
    EXPECT_TRUE(Find("ManagementView/TabBar/BtnBuild/Icon"));

    ASSERT_TRUE(Tap("ManagementView/BtnBack"));
    RunFrames(1);
    EXPECT_FALSE(ViewOpen("ManagementView"));
    EXPECT_FALSE(ViewOpen("DiseaseView"));
    EXPECT_TRUE(CameraShown());
}

TEST_F(Construction, CardsComeBuildableThenCompleteThenLocked) {
    ASSERT_TRUE(BootWith(200));
    ASSERT_TRUE(OpenManagement());
    engine::GameObject* grid = Find("NewBuildView/List/Grid");
    ASSERT_NE(grid, nullptr);
    std::vector<int> order;
    // "BuildItem" has nine letters, so cutting them off leaves the area id: "BuildItem300" gives
    // 300. A child with another kind of name would make stoi throw and fail the test.
    for (int i = 0; i < grid->transform()->childCount(); ++i)
        order.push_back(std::stoi(grid->transform()->GetChild(i)->gameObject()->name().substr(9)));
    ASSERT_EQ(order.size(), game::GameDataManager::area.size());
    EXPECT_EQ(order[0], kSurgeryArea) << "the GP surgery is the one buildable area of a new game";
    EXPECT_EQ(order[1], 100) << "then the complete reception desk";

    // a card of one department has no count; a locked one shows its condition and padlock
    EXPECT_EQ(Find("NewBuildView/List/Grid/BuildItem100/Count"), nullptr);
    // Built and total departments of the area: none of three yet. The reception desk's area holds
    // a single department, so its card goes without the count.
    EXPECT_EQ(LabelText("NewBuildView/List/Grid/BuildItem300/Count/Text"), "0/3");
    EXPECT_NE(Find("NewBuildView/List/Grid/BuildItem100/AllBuilt"), nullptr);
    EXPECT_EQ(Find("NewBuildView/List/Grid/BuildItem100/BtnBuild"), nullptr);
    EXPECT_NE(Find("NewBuildView/List/Grid/BuildItem200/Unlock"), nullptr);
    EXPECT_NE(Find("NewBuildView/List/Grid/BuildItem200/BtnBuild/Lock"), nullptr);
    EXPECT_EQ(LabelText("NewBuildView/List/Grid/BuildItem300/BtnBuild/Price/Cost"),
              std::to_string(game::GameDataManager::build.find(kSurgery)->buildGold));
}

TEST_F(Construction, TooFewCoinsChangeNothingAndShowTheTip) {
    const int price = 250;
    ASSERT_TRUE(BootWith(price - 1));
    // The price is written out above because the coins must be known before the tables are loaded.
    // Should the table change, the test stops here rather than go on with a balance that no longer
    // lies one coin below the price.
    ASSERT_EQ(game::GameDataManager::build.find(kSurgery)->buildGold, price);
    const nlohmann::json before = Saved();
    ASSERT_TRUE(OpenManagement());
    ASSERT_TRUE(Tap(kSurgeryBuild));
    EXPECT_EQ(TipText(), "金币不足！");
    EXPECT_TRUE(ViewOpen("NewBuildView")) << "the page stays open";
    const nlohmann::json after = Saved();
    EXPECT_EQ(after["coin"], before["coin"]);
    // The department must still be Unlock, that is, open to be built, and not have moved on
    // although nothing was paid.
    EXPECT_EQ(SavedState(after, kSurgery), (int)BuildingState::Unlock);
}

TEST_F(Construction, ExactCoinsBuildOnceEvenWhenTappedAgainBeforeTheSceneShowsIt) {
    // Exactly the surgery's price, so a comparison that asked for more coins than the price would
    // refuse here. After the purchase the balance is 250 - 250 = 0.
    ASSERT_TRUE(BootWith(250));
    const int repBefore = PlayerDataManager::Getrep();
    const size_t staffBefore = PlayerDataManager::GetStaffInfoDict().size();
    ASSERT_TRUE(OpenManagement());
    ASSERT_TRUE(Tap(kSurgeryBuild));
    RunFrames(1);
    EXPECT_FALSE(ViewOpen("NewBuildView"));
    EXPECT_FALSE(ViewOpen("ManagementView"));
    EXPECT_TRUE(CameraShown());

    nlohmann::json save = Saved();
    EXPECT_EQ(save["coin"], 0) << "equal coins are enough";
    EXPECT_EQ(SavedState(save, kSurgery), (int)BuildingState::Built);
    const game::BuildInfo* bi = PlayerDataManager::GetBuildInfoDict().find(kSurgery);
    ASSERT_NE(bi, nullptr);
    // A new department comes with its default equipment at level 1: type 301 gives the id 301001.
    EXPECT_EQ(bi->equips, std::vector<int>{301001});
    ASSERT_EQ(bi->staffs.size(), game::GameDataManager::build.find(kSurgery)->defaultStaff.size());
    // The department lists its staff by uid, and each of them has to exist in the staff dictionary
    // and point back to this department, so both sides of the link are checked.
    for (int uid : bi->staffs) {
        const game::StaffInfo* si = PlayerDataManager::GetStaffInfoDict().find(uid);
        ASSERT_NE(si, nullptr);
        EXPECT_TRUE(si->isOnJob);
        EXPECT_EQ(si->energy, 20);
        EXPECT_EQ(si->buildID, kSurgery);
    }
    EXPECT_GT(PlayerDataManager::Getrep(), repBefore) << "the default equipment's reputation";

    // within the two seconds before the scene shows it, the menu opened again
    // must not offer (and charge for) the same department once more
    PlayerDataManager::AddCoin(1000);
    ASSERT_TRUE(OpenManagement());
    // The result of the tap is not checked, because the button may rightly be gone by now. What
    // counts is that the 1000 coins stay whole and no second set of staff is hired.
    Tap(kSurgeryBuild);
    EXPECT_EQ(PlayerDataManager::GetCoin(), 1000);
    EXPECT_EQ(PlayerDataManager::GetStaffInfoDict().size(), staffBefore + bi->staffs.size());
    Tap("ManagementView/BtnBack");

    // Passes the two seconds the scene needs, with some to spare. One building in the area then
    // shows that the second tap did not queue another.
    RunSeconds(2.5);
    ASSERT_NE(game::BuildManager::instance->GetBuild(kSurgery), nullptr);
    EXPECT_EQ(game::BuildManager::instance->areaBuilds[kSurgeryArea].size(), 1u);
}

}  // namespace

namespace {

class ConstructionList : public testing_support::PlayWorld {
protected:
    // Screen x of the first area card.
    float FirstCardX() {
        engine::GameObject* grid = Find("NewBuildView/List/Grid");
        // With no card to measure, a value far off the screen is returned. The checks on the wheel
        // and the drag compare positions, so each test first needs the list to be open.
        if (!grid || grid->transform()->childCount() == 0) return -1e9f;
        auto* w = grid->transform()->GetChild(0)->gameObject()->GetComponent<engine::UIWidget>();
        return w ? w->screenRect().x : -1e9f;
    }
};

TEST_F(ConstructionList, CardsScrollByDragAndByWheel) {
    ASSERT_TRUE(Boot(1024, 768));
    ASSERT_TRUE(Tap("MenuView/btnManagement"));
    RunFrames(2);
    // Positions are compared with this one instead of fixed numbers. The finger moves 600 pixels,
    // but 300 are enough to pass, as the list may reach its end before that.
    const float start = FirstCardX();
    // a finger drags the cards to the left, starting between two buttons
    engine::InputInjector::Drag(engine::Vector2(900.f, 420.f), engine::Vector2(300.f, 420.f), 12, true);
    // Gives the list time to settle, so the wheel is later measured from a resting position and
    // not from one still moving.
    RunSeconds(1.5);
    const float dragged = FirstCardX();
    EXPECT_LT(dragged, start - 300.f) << "the list follows the finger (and keeps within its ends)";

    // the wheel over the list moves it back towards its start
    engine::InputInjector::Tap(engine::Vector2(512.f, 420.f));  // the pointer rests over the list
    RunFrames(3);
    engine::InputInjector::Wheel(1.f);
    RunFrames(3);
    EXPECT_GT(FirstCardX(), dragged + 30.f);
    EXPECT_TRUE(ViewOpen("NewBuildView")) << "a drag is no tap: nothing was built or closed";
}

}  // namespace

namespace {

class ConstructionLanguage : public testing_support::PlayWorld {};

TEST_F(ConstructionLanguage, ASwitchRedrawsTheOpenPagesInTheNewLanguage) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Tap("MenuView/btnManagement"));
    const std::string card = "NewBuildView/List/Grid/BuildItem300/";
    // The Chinese texts are checked first, so the English ones below are known to come from the
    // switch and not from the language the game started in.
    EXPECT_EQ(LabelText(card + "Name"), "全科诊室");
    EXPECT_EQ(LabelText(card + "BtnBuild/Caption"), "建造");
    EXPECT_EQ(LabelText("ManagementView/TabBar/BtnBuild/Caption"), "建设");

    // The setting is fetched, changed in one field and stored whole, which keeps the player's
    // other settings. The event follows, and the pages stay open throughout, so it is the redraw
    // that is tested and not a fresh opening.
    auto setting = PlayerDataManager::GetSetting();
    setting.localizationType = game::LocalizationType::EN;
    PlayerDataManager::SetSetting(setting);
    game::EventManager::CallEvent(game::GameEventType::OnLanguageChanged);
    RunFrames(1);
    EXPECT_EQ(LabelText(card + "Name"), "GP Surgery");
    EXPECT_EQ(LabelText(card + "BtnBuild/Caption"), "Build");
    EXPECT_EQ(LabelText("ManagementView/TabBar/BtnBuild/Caption"), "Build");
    EXPECT_EQ(LabelText(card + "Count/Text"), "0/3") << "numbers stay as they were";
}

}  // namespace
