// Red dots in the shipped game, as a player meets them: lit leaves show on
// every button up to the menu, research dots follow completion and research,
// and a dismissed dot stays dismissed after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/RedPointComp.h"
#include "game/core/RedTreeManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "game/simulation/BuildManager.h"
#include "tests/support/PlayWorld.h"

namespace {

using game::PlayerDataManager;
using game::RedTreeManager;

const std::string kMenu = "MenuView/";
const std::string kTabs = "ManagementView/TabBar/";
const std::string kBuilds = "DiseaseView/BuildList/Builds/Grid/";
const std::string kLearn = "DiseaseView/DiseaseList/Diseases/LearnGrid/";

class RedDotPlay : public testing_support::PlayWorld {
protected:
    // Whether the button at `path` shows its red dot now.
    static bool Dot(const std::string& path) {
        engine::GameObject* go = Find(path);
        auto* comp = go ? go->GetComponent<game::RedPointComp>() : nullptr;
        return comp && comp->Showing();
    }
    static bool Lit(const std::string& node) { return RedTreeManager::instance->IsDisplay(node); }
    // Every leaf out, whatever the checks lit at start.
    static void AllOut() {
        std::vector<std::string> leaves;
        for (const auto& [name, node] : RedTreeManager::instance->nodes)
            if (node.ChildsName.empty()) leaves.push_back(name);
        for (const std::string& leaf : leaves) RedTreeManager::instance->UpdateNode(leaf, 0);
    }
    static std::vector<std::string> Finished(const nlohmann::json& save) {
        return save.value("FinishedRedPoints", std::vector<std::string>{});
    }
    static void AddEquipment(int buildID, const std::vector<int>& equips) {
        game::BuildInfo bi = *PlayerDataManager::GetBuildInfoDict().find(buildID);
        bi.equips = equips;
        PlayerDataManager::AddBuildInfoToDict(bi);  // saves: the checks run
    }
};

TEST_F(RedDotPlay, ALitLeafShowsUpToTheMenuButtonAndTheLastClearedLeafPutsItOut) {
    // a campaign running all along: the one-second timer lights no idle-propaganda dot of its own
    ASSERT_TRUE(Boot(1280, 720, [] { PlayerDataManager::SetPropa(game::PropagandeInfo(1, game::Util::GetTimeStamp() + 100000)); }));
    AllOut();
    RunFrames(1);
    struct Case {
        const char* leaf;
        std::vector<std::string> buttons;  // from the menu down; each shows the dot
    };
    const Case cases[] = {
        {"Disease.1002", {kMenu + "btnManagement", kTabs + "BtnDisease"}},
        {"Area.300", {kMenu + "btnManagement", kTabs + "BtnBuild"}},
        {"Management.Propaganda", {kMenu + "btnManagement", kTabs + "BtnPropaganda"}},
        {"Task.Day", {kMenu + "btnTask"}},
        {"Task.ChengJiu", {kMenu + "btnTask"}},
        {"Shopping.Ads", {kMenu + "btnCard"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaf);
        for (const std::string& b : c.buttons) EXPECT_FALSE(Dot(b)) << b << " before";
        RedTreeManager::instance->UpdateNode(c.leaf, 1);
        if (c.buttons.size() > 1) {
            ASSERT_NE(game::UIManager::AddView("ManagementView"), nullptr);
        }
        RunFrames(2);
        for (const std::string& b : c.buttons) EXPECT_TRUE(Dot(b)) << b;
        RedTreeManager::instance->UpdateNode(c.leaf, 0);
        RunFrames(1);
        EXPECT_FALSE(Dot(c.buttons.front())) << "the menu button goes out with its last leaf";
        game::UIManager::RemoveAllView();
        RunFrames(2);
    }

    // two leaves in different branches: the menu stays lit until both are out
    RedTreeManager::instance->UpdateNode("Area.300", 1);
    RedTreeManager::instance->UpdateNode("Disease.1002", 1);
    RunFrames(1);
    RedTreeManager::instance->UpdateNode("Area.300", 0);
    RunFrames(1);
    EXPECT_TRUE(Dot(kMenu + "btnManagement"));
    RedTreeManager::instance->UpdateNode("Disease.1002", 0);
    RunFrames(1);
    EXPECT_FALSE(Dot(kMenu + "btnManagement"));
}

TEST_F(RedDotPlay, TheResearchDotFollowsCompletionAndGoesOutWhenResearched) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(PlayerDataManager::GetDiseases().empty()) << "a new game has researched nothing";
    // the first disease needs no completion: lit from the start
    EXPECT_TRUE(Lit("Disease.1001"));
    RunFrames(1);
    EXPECT_TRUE(Dot(kMenu + "btnManagement"));
    ASSERT_TRUE(Tap(kMenu + "btnManagement"));
    ASSERT_TRUE(Tap(kTabs + "BtnDisease"));
    ASSERT_TRUE(ViewOpen("DiseaseView"));
    EXPECT_TRUE(Dot(kTabs + "BtnDisease"));
    EXPECT_TRUE(Dot(kBuilds + "Build1"));
    EXPECT_TRUE(Dot(kLearn + "Disease1001"));
    // opened with it selected: researched without a tap on its item
    ASSERT_TRUE(Tap("DiseaseView/Detail/Content/BtnLearning"));
    ASSERT_EQ(Saved().value("diseases", std::vector<int>{}), std::vector<int>{1001});
    EXPECT_FALSE(Lit("Disease.1001"));
    EXPECT_FALSE(Lit("Management.Disease"));
    EXPECT_FALSE(Dot(kTabs + "BtnDisease"));
    EXPECT_FALSE(Dot(kBuilds + "Build1"));

    // the second disease wants 6 % of the reception desk
    ASSERT_LT(game::BuildManager::CalFinishProgress(1), 0.06f);
    EXPECT_FALSE(Lit("Disease.1002"));
    AddEquipment(1, {101003, 102003, 103003, 104003});
    ASSERT_GE(game::BuildManager::CalFinishProgress(1), 0.06f);
    EXPECT_TRUE(Lit("Disease.1002"));
    RunFrames(1);
    EXPECT_TRUE(Dot(kTabs + "BtnDisease"));
    EXPECT_TRUE(Dot(kBuilds + "Build1"));
}

TEST_F(RedDotPlay, ADismissedDotStaysDismissedAfterARestart) {
    ASSERT_TRUE(Boot(1280, 720, [] {
        PlayerDataManager::AddDisease(1001);
        game::BuildInfo bi = *PlayerDataManager::GetBuildInfoDict().find(1);
        bi.equips = {101003, 102003, 103003, 104003};
        PlayerDataManager::AddBuildInfoToDict(bi);
    }));
    ASSERT_TRUE(Lit("Disease.1002"));
    ASSERT_NE(game::UIManager::AddView("DiseaseView"), nullptr);
    RunFrames(2);
    ASSERT_TRUE(Dot(kLearn + "Disease1002"));
    ASSERT_TRUE(Tap(kLearn + "Disease1002"));
    EXPECT_FALSE(Dot(kLearn + "Disease1002"));
    EXPECT_FALSE(Lit("Disease.1002"));
    const std::vector<std::string> finished = Finished(Saved());
    EXPECT_NE(std::find(finished.begin(), finished.end(), "Disease.1002"), finished.end());

    ASSERT_TRUE(sim.Start());
    EXPECT_FALSE(Lit("Disease.1002"));
    PlayerDataManager::SaveData();  // the checks run again
    EXPECT_FALSE(Lit("Disease.1002"));
    ASSERT_NE(game::UIManager::AddView("DiseaseView"), nullptr);
    RunFrames(2);
    EXPECT_FALSE(Dot(kLearn + "Disease1002"));
}

}  // namespace
