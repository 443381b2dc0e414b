// The table loader on small hand-made tables: order, keys, and the errors a
// broken table stops start-up with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/data/GameDataManager.h"
#include "game/data/Serialization.h"
#include "tests/support/TestWorld.h"

namespace {

using game::Serialization;
using game::TableError;

class TableLoader : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        root = dataDir + "/assets";
        std::filesystem::create_directories(root + "/Data");
        engine::Resources::SetRoots({root});
    }
    void TearDown() override {
        game::GameDataManager::ClearTables();
        TestWorld::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root + "/Data/" + name + ".json") << text;
        engine::Resources::Rescan();
        engine::Resources::ClearCache();
    }
    // The message of the TableError that loading `name` as areas throws.
    std::string AreaError(const std::string& name) {
        try {
            Serialization<>::LoadDictionaryConf<int, game::DataLayoutArea>("Data/" + name);
        } catch (const TableError& e) {
            return e.what();
        }
        return "(no error)";
    }
    std::string root;
};

TEST_F(TableLoader, KeepsFileOrderAndIgnoresUnknownMembers) {
    Write("area", R"([{"id": 30, "buildID": [3, 13], "note": "ignored"}, {"id": 10, "buildID": []},
                      {"id": 20, "buildID": [2]}])");
    auto table = Serialization<>::LoadDictionaryConf<int, game::DataLayoutArea>("data/AREA");  // case ignored
    std::vector<int> order;
    for (const auto& [id, a] : table) order.push_back(id);
    EXPECT_EQ(order, (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(table.at(30).buildID, (std::vector<int>{3, 13}));
}

TEST_F(TableLoader, EmptyArrayIsAnEmptyTable) {
    Write("area", "[]");
    EXPECT_TRUE((Serialization<>::LoadDictionaryConf<int, game::DataLayoutArea>("Data/area").empty()));
}

TEST_F(TableLoader, HospitalIsKeyedByLevelAndRedDotsByName) {
    Write("hospital", R"([{"level": 2, "name": "102|x", "defaultBuild": [], "unlockBuild": [5], "needCoin": 0,
                           "needExp": 50, "needBuild": [], "upTips": ""}])");
    Write("redTree", R"([{"name": "Task", "type": 1, "childs": ["Task.Day"], "parent": ""}])");
    auto levels = Serialization<>::LoadDictionaryConf<int, game::DataLayoutHospital>("Data/hospital");
    ASSERT_TRUE(levels.contains(2));
    EXPECT_EQ(levels.at(2).needExp, 50);
    auto dots = Serialization<>::LoadDictionaryConf<std::string, game::DataLayoutRedTree>("Data/redTree");
    EXPECT_EQ(dots.at("Task").childs, (std::vector<std::string>{"Task.Day"}));
}

TEST_F(TableLoader, BrokenTablesNameTheFileAndTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {R"([{"id": 1}])", "record 0: member `buildID` is missing"},
        {R"([{"id": 1, "buildID": []}, {"id": 1, "buildID": [2]}])", "record 1: key 1 appears twice"},
        {R"([{"id": "1", "buildID": []}])", "record 0: `id`: expected a whole number, found string"},
        {R"([{"id": 1.5, "buildID": []}])", "`id`: expected a whole number, found a fraction"},
        {R"([{"id": 1, "buildID": [1, "x"]}])", "`buildID`[1]: expected a whole number"},
        {R"([{"id": 1, "buildID": [], }])", "not valid JSON"},
        {R"({"id": 1, "buildID": []})", "not a JSON array but object"},
        {R"([3])", "record 0: expected an object, found number"},
        {R"([{"id": 4294967296, "buildID": []}])", "out of 32-bit range"},
        {"", "not valid JSON"},
        {R"([{"id": 1e1004, "buildID": []}])", "number overflow"},  // found by the fuzzer: it crashed the boot
    };
    for (const auto& c : cases) {
        Write("broken", c.text);
        std::string message = AreaError("broken");
        EXPECT_NE(message.find("Data/broken: "), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << "table " << c.text << " gave: " << message;
    }
    EXPECT_EQ(AreaError("absent"), "Data/absent: resource not found");
}

TEST_F(TableLoader, LoadGameDataReportsTheFirstBrokenTable) {
    // Only "diseases" exists: the next table in the boot order is missing.
    Write("diseases", "[]");
    EXPECT_FALSE(game::GameDataManager::LoadGameData());
    EXPECT_EQ(game::GameDataManager::LastError(), "Data/localization: resource not found");
    EXPECT_TRUE(LogContains("Data/localization: resource not found"));
}

TEST_F(TableLoader, InitManagerLogsBecomesInstanceAndEmptiesTheTables) {
    Write("area", R"([{"id": 1, "buildID": []}])");
    game::GameDataManager::area = Serialization<>::LoadDictionaryConf<int, game::DataLayoutArea>("Data/area");
    auto* go = engine::GameObject::Create("Boot");
    auto* manager = go->AddComponent<game::GameDataManager>();
    manager->InitManager();
    EXPECT_TRUE(LogContains("Begin Init GameDataManager"));
    EXPECT_EQ(game::GameDataManager::instance, manager);
    EXPECT_TRUE(game::GameDataManager::area.empty());
}

TEST_F(TableLoader, BuildingPlacementNeedsExactlyThreeNumbers) {
    game::DataLayoutBuild b;
    b.position = {1, 2};
    b.rotation = {0, 90, 0, 0};
    EXPECT_EQ(b.Get_position(), engine::Vector3(0.f));
    EXPECT_EQ(b.Get_rotation(), engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    b.position = {1, 2, 3};
    b.rotation = {0, 90, 0};
    EXPECT_EQ(b.Get_position(), engine::Vector3(1, 2, 3));
    engine::Vector3 turned = b.Get_rotation() * engine::Vector3(0, 0, 1);
    EXPECT_NEAR(turned.x, 1.f, 1e-5f);  // 90 degrees about Y turns forward into right
    EXPECT_NEAR(turned.z, 0.f, 1e-5f);
}

TEST_F(TableLoader, MapWrapperKeepsOnlyPairedEntries) {
    Serialization<int, int> w;
    w.keys = {1, 2, 3};
    w.values = {10, 20};
    w.OnAfterDeserialize();
    auto map = w.ToDictionary();
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(2), 20);
    map.Set(7, 70);
    Serialization<int, int> back(map);
    back.OnBeforeSerialize();
    EXPECT_EQ(back.keys, (std::vector<int>{1, 2, 7}));
    EXPECT_EQ(back.values, (std::vector<int>{10, 20, 70}));
}

}  // namespace
