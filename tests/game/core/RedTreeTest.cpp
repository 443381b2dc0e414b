// The red-dot tree on a small table of its own: propagation to the root, the
// OnRedChanged raises, names the table lacks, and RedPointComp on buttons
// (following, dismissing, placing its dot).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "game/core/CoreLinks.h"
#include "game/core/EventManager.h"
#include "game/core/GameRegistry.h"
#include "game/core/RedPointComp.h"
#include "game/core/RedTreeManager.h"
#include "tests/support/TestWorld.h"

namespace {

using game::RedPointComp;
using game::RedTreeManager;

// Menu ─┬─ Build ─┬─ Area.1 (3)
//       │         └─ Area.2 (3)
//       └─ Propa (2)
// Task ── Task.Day (1)
const std::vector<game::RedTreeRow> kTable = {
    {"Menu", 1, {"Build", "Propa"}, ""},
    {"Build", 1, {"Area.1", "Area.2"}, "Menu"},
    {"Area.1", 3, {}, "Build"},
    {"Area.2", 3, {}, "Build"},
    {"Propa", 2, {}, "Menu"},
    {"Task", 1, {"Task.Day"}, ""},
    {"Task.Day", 1, {}, "Task"},
};

// Runs the tree without the game's real table or save: the CoreLinks hooks hand out the fixture's
// table and collect finished names, while a log listener and an event counter record what the tree
// reports.
class RedTreeTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Resources::SetRoots({HR_ASSET_DIR, HR_GENERATED_ASSET_DIR});
        game::RegisterGameClasses();
        // The listener map is static and outlives a test, so it is emptied at both ends to keep
        // raises from reaching an earlier fixture.
        game::EventManager::allEvent.clear();
        // The hook reads the member when it is called, so a test can assign another table as long
        // as it does so before its first Tree().
        game::CoreLinks::redTreeTable = [this] { return table; };
        game::CoreLinks::addFinishedRedPoint = [this](const std::string& n) { finished.push_back(n); };
        listener = engine::Debug::AddListener([this](engine::LogLevel, std::string_view line) {
            // Both the missing-name and the loop messages contain this phrase, so missingLines
            // collects either kind.
            if (line.find("red-dot table") != std::string_view::npos) missingLines.emplace_back(line);
        });
        engine::GameObject::Create("UIRoot")->AddComponent<engine::UIRoot>();
        managers = engine::GameObject::Create("Managers");
        managers->AddComponent<game::EventManager>()->InitManager();
    }
    void TearDown() override {
        // The log listener and the CoreLinks hooks capture this fixture, so they are dropped
        // before it goes away.
        engine::Debug::RemoveListener(listener);
        game::CoreLinks::Reset();
        game::EventManager::allEvent.clear();
        TestWorld::TearDown();
    }
    // The manager is created on first use, which leaves time to replace the table. The counter is
    // bound after InitManager, and just once, so raises counts updates rather than start-up, and
    // one raise adds one.
    RedTreeManager& Tree() {
        if (!RedTreeManager::instance) {
            managers->AddComponent<RedTreeManager>()->InitManager();
            game::EventManager::BindEvent(game::GameEventType::OnRedChanged, managers, [this] { ++raises; });
        }
        return *RedTreeManager::instance;
    }
    // A 100 x 60 button under the UI root, optionally with its own hidden "RedPoint".
    engine::GameObject* Button(const std::string& name, bool ownDot = false) {
        engine::GameObject* go = engine::GameObject::Create(name, engine::GameObject::Find("UIRoot")->transform());
        go->AddComponent<engine::UIWidget>()->SetDimensions(100, 60);
        go->AddComponent<engine::UIButton>();
        if (ownDot) {
            engine::GameObject* dot = engine::GameObject::Create(RedPointComp::kOwnDot, go->transform());
            dot->AddComponent<engine::UIWidget>()->SetDimensions(24, 24);
            // The dot starts hidden, so a visible one can only be the component's work.
            dot->SetActive(false);
        }
        return go;
    }
    static void Click(engine::GameObject* button) {
        auto* b = button->GetComponent<engine::UIButton>();
        // Iterating over a copy keeps the loop valid if a handler changes onClick while it runs.
        auto actions = b->onClick;
        for (auto& f : actions) f();
    }

    std::vector<game::RedTreeRow> table = kTable;
    std::vector<std::string> finished;
    std::vector<std::string> missingLines;
    engine::GameObject* managers = nullptr;
    int raises = 0;
    int listener = 0;
};

TEST_F(RedTreeTest, ALeafLightsEveryAncestorAndTheLastClearedLeafPutsThemOut) {
    struct Step {
        const char* what;
        const char* node;
        int value;
        bool menu, build;
        int menuSum;
        int raised;  // OnRedChanged raises of this step
    };
    // The steps share one tree and build on each other, so their order matters. After the second,
    // Build is 1 + 1 = 2 and Menu is 2 + 0 = 2; clearing Area.1 brings both to 1, and lighting
    // Propa brings Menu back to 2. A change raises once, however many ancestors it passes.
    const Step steps[] = {
        {"a leaf two levels down", "Area.1", 1, true, true, 1, 1},
        {"a second leaf under the same parent", "Area.2", 1, true, true, 2, 1},
        {"the same value again changes nothing", "Area.2", 1, true, true, 2, 0},
        {"one of two lit children cleared", "Area.1", 0, true, true, 1, 1},
        {"a sibling branch lit", "Propa", 1, true, true, 2, 1},
        {"the last leaf under Build cleared", "Area.2", 0, true, false, 1, 1},
        {"the last lit leaf cleared", "Propa", 0, false, false, 0, 1},
        {"an inner node ignores the value it is given", "Build", 5, false, false, 0, 0},
    };
    RedTreeManager& tree = Tree();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        raises = 0;
        tree.UpdateNode(s.node, s.value);
        EXPECT_EQ(tree.IsDisplay("Menu"), s.menu);
        EXPECT_EQ(tree.IsDisplay("Build"), s.build);
        EXPECT_EQ(tree.nodes.at("Menu").actionNum, s.menuSum);
        EXPECT_EQ(raises, s.raised);
    }
}

TEST_F(RedTreeTest, CountsAddUpAndARootSetDirectlyRaisesNothing) {
    RedTreeManager& tree = Tree();
    // Values are summed, not just counted as lit or dark: 3 on the leaf gives 3 on Task.
    tree.UpdateNode("Task.Day", 3);
    EXPECT_EQ(tree.nodes.at("Task").actionNum, 3);
    EXPECT_EQ(raises, 1);
    raises = 0;
    tree.UpdateNode("Menu", 7);  // a root with children sums them: none lit
    EXPECT_FALSE(tree.IsDisplay("Menu"));
    EXPECT_EQ(raises, 0);
}

TEST_F(RedTreeTest, ANameTheTableLacksIsLoggedOnceAndChangesNothing) {
    RedTreeManager& tree = Tree();
    // Five updates of one name must give one line; the other name below adds its own, which makes
    // two.
    for (int second = 0; second < 5; ++second) tree.UpdateNode("Shopping.Ads", 1);
    tree.UpdateNode("Other.Missing", 1);
    ASSERT_EQ(missingLines.size(), 2u);
    EXPECT_NE(missingLines[0].find("Shopping.Ads"), std::string::npos);
    EXPECT_EQ(raises, 0);
    EXPECT_FALSE(tree.IsDisplay("Menu"));
}

TEST_F(RedTreeTest, ATableWhoseParentsLoopDoesNotHang) {
    // each sum feeds the other: without a stop the recursion would never end
    table = {{"A", 1, {"Leaf", "B"}, "B"}, {"B", 1, {"A"}, "A"}, {"Leaf", 3, {}, "A"}};
    RedTreeManager& tree = Tree();
    tree.UpdateNode("Leaf", 1);
    // The second update walks the same loop again and must neither hang nor log another line.
    tree.UpdateNode("Leaf", 2);
    ASSERT_EQ(missingLines.size(), 1u) << "the loop is reported once";
    EXPECT_NE(missingLines[0].find("loop"), std::string::npos);
}

TEST_F(RedTreeTest, TheTreeStartsDarkEachTime) {
    Tree().UpdateNode("Area.1", 1);
    // Added directly because Tree() would hand back the manager that is already lit. The new one
    // takes over as instance and must not inherit its values.
    managers->AddComponent<RedTreeManager>()->InitManager();
    EXPECT_FALSE(RedTreeManager::instance->IsDisplay("Menu"));
    EXPECT_FALSE(RedTreeManager::instance->IsDisplay("Area.1"));
}

// ---------------------------------------------------------------- dots on buttons

TEST_F(RedTreeTest, AnInnerNodesDotFollowsTheTree) {
    RedTreeManager& tree = Tree();
    engine::GameObject* button = Button("MenuButton", true);
    RedPointComp* dot = RedPointComp::Attach(button, "Menu");
    EXPECT_FALSE(dot->Showing());
    tree.UpdateNode("Area.1", 1);
    EXPECT_TRUE(dot->Showing());
    EXPECT_EQ(dot->redPoint.get(), button->transform()->Find("RedPoint")->gameObject()) << "the template's own dot";
    // Menu's state is the sum of its children, so the click must leave Area.1 and the dot as they
    // are.
    Click(button);  // an inner node is not dismissed by a click
    EXPECT_TRUE(dot->Showing());
    tree.UpdateNode("Area.1", 0);
    EXPECT_FALSE(dot->Showing());
    EXPECT_NE(button->transform()->Find("RedPoint"), nullptr) << "hidden, not destroyed";
}

TEST_F(RedTreeTest, DismissableDotsGoOutOnAClick) {
    struct Case {
        const char* node;
        bool recorded;  // kept in the save's finished list
    };
    // Propa carries 2 in the table and Area.1 carries 3. Both go dark on a click, but only Propa's
    // name reaches the finished list.
    const Case cases[] = {{"Propa", true}, {"Area.1", false}};
    RedTreeManager& tree = Tree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        finished.clear();
        tree.UpdateNode(c.node, 1);
        engine::GameObject* button = Button(std::string("Btn") + c.node);
        RedPointComp* dot = RedPointComp::Attach(button, c.node);
        ASSERT_TRUE(dot->Showing());
        Click(button);
        EXPECT_FALSE(dot->Showing());
        EXPECT_FALSE(tree.IsDisplay(c.node));
        // The click clears the leaf in the tree itself, not just its dot, so the ancestors go out
        // too.
        EXPECT_FALSE(tree.IsDisplay("Menu"));
        EXPECT_EQ(finished, c.recorded ? std::vector<std::string>{c.node} : std::vector<std::string>{});
        // it listens to nothing: lit again, it shows only on a button made afterwards
        tree.UpdateNode(c.node, 1);
        EXPECT_FALSE(dot->Showing());
        EXPECT_TRUE(RedPointComp::Attach(Button(std::string("Again") + c.node), c.node)->Showing());
        // The leaf is put out again because a lit Propa would keep Menu lit and break the next
        // case's check on it.
        tree.UpdateNode(c.node, 0);
    }
}

TEST_F(RedTreeTest, AMadeDotSitsInTheTopRightCornerAndToFinishRecordsIt) {
    RedTreeManager& tree = Tree();
    tree.UpdateNode("Propa", 1);
    // This button has no dot of its own, so the component has to make one.
    engine::GameObject* button = Button("Plain");
    RedPointComp* dot = RedPointComp::Attach(button, "Propa");
    ASSERT_TRUE(dot->Showing());
    // The position is read after a frame. Half the button is 50 x 30 and half the dot is 12, which
    // puts the dot's centre at 50 - 12 = 38 and 30 - 12 = 18.
    RunFrames(1);
    // 100 x 60 centred, a 24 unit dot: inset by half of it
    EXPECT_EQ(dot->redPoint->transform()->localPosition(), engine::Vector3(38.f, 18.f, 0.f));
    // Finishing from code has the effect of a click: the name is recorded and the node cleared.
    // The component then leaves the button, which is checked a frame later.
    dot->ToFinish();
    EXPECT_EQ(finished, std::vector<std::string>{"Propa"});
    EXPECT_FALSE(tree.IsDisplay("Menu"));
    RunFrames(1);
    EXPECT_EQ(button->GetComponent<RedPointComp>(), nullptr);
}

TEST_F(RedTreeTest, AButtonOnANameTheTableLacksStaysInert) {
    // Called for its side effect: the tree has to exist before the button is attached to it.
    Tree();
    engine::GameObject* button = Button("Nowhere", true);
    // Attach still returns a component for an unknown name; its dot stays hidden and the click
    // records nothing.
    RedPointComp* dot = RedPointComp::Attach(button, "No.Such.Node");
    Click(button);
    EXPECT_FALSE(dot->Showing());
    EXPECT_TRUE(finished.empty());
}

}  // namespace
