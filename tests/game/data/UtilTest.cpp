// Util: id encoding, unique ids, the clock, scene points, resources and text keys.
#include <gtest/gtest.h>

#include <set>
#include <unordered_map>

#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "game/data/OrderedMap.h"
#include "game/data/Util.h"
#include "tests/game/data/DataWorld.h"

namespace {

using game::Util;
using GDM = game::GameDataManager;

class UtilTest : public data_tests::DataWorld {
protected:
    void TearDown() override {
        Util::specialPathPos.clear();
        Util::loadedRes.clear();
        Util::enableLocalization = nullptr;
        DataWorld::TearDown();
    }
};

TEST_F(UtilTest, CompositeIdsSplitIntoTypeAndLevel) {
    EXPECT_EQ(Util::GetLevelByID(3005), 5);
    EXPECT_EQ(Util::GetTypeIDByID(3005), 3);
    EXPECT_EQ(Util::GetIDByTypeLevel(3, 5), 3005);
    EXPECT_EQ(Util::GetIDByTypeLevel(951, 12), 951012);
    EXPECT_EQ(Util::GetTypeIDByID(951012), 951);
    EXPECT_EQ(Util::GetLevelByID(951012), 12);
}

TEST_F(UtilTest, UniqueKeysAreNeverInUse) {
    // From an empty map to a nearly full one and a full range: the key is always new.
    for (int used : {0, 1000, 99990, Util::MaxKeys}) {
        SCOPED_TRACE(used);
        game::OrderedMap<int, int> map;
        for (int k = 0; k < used; ++k) map.Add(k, k);
        for (int i = 0; i < 8; ++i) {
            int key = Util::SpawnUniqueneKeys(map);
            ASSERT_FALSE(map.contains(key));
            if (used < Util::MaxKeys) {
                EXPECT_GE(key, 0);
                EXPECT_LT(key, Util::MaxKeys);
            }
            map.Add(key, 0);
        }
    }
    // The scene's own maps work too.
    std::unordered_map<int, int> pawns;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int key = Util::SpawnUniqueneKeys(pawns);
        ASSERT_TRUE(seen.insert(key).second);
        pawns[key] = i;
    }
}

TEST_F(UtilTest, TimeStampRoundsHalvesToEven) {
    struct Case {
        double unix;
        int64_t want;
    } cases[] = {{1000.4, 1000}, {1000.5, 1000}, {1001.5, 1002}, {1001.6, 1002}, {4102444800.5, 4102444800LL}};
    for (const auto& c : cases) {
        engine::Time::Reset(c.unix);
        EXPECT_EQ(Util::GetTimeStamp(), c.want) << c.unix;
    }
}

TEST_F(UtilTest, ScenePointsAreFoundUnderTheWaitingRootAndCached) {
    auto* root = engine::GameObject::Create("XiuXiDianWei");
    auto* point = engine::GameObject::Create("Wait01", root->transform());
    point->transform()->SetPosition(engine::Vector3(3, 0, -4));
    EXPECT_EQ(Util::GetObjectPos("Wait01"), engine::Vector3(3, 0, -4));
    EXPECT_EQ(Util::specialPathPos.count("Wait01"), 1u);
    point->transform()->SetPosition(engine::Vector3(5, 0, 5));
    EXPECT_EQ(Util::GetObjectPos("Wait01"), engine::Vector3(5, 0, 5)) << "the point's current position";
    EXPECT_EQ(Util::GetObjectPos("Nowhere"), engine::Vector3(0.f));
    EXPECT_EQ(Util::specialPathPos.count("Nowhere"), 0u);
    // A point that went with its scene is looked up again, not read through a dead handle.
    engine::World::Get().DestroyImmediate(point);
    EXPECT_EQ(Util::GetObjectPos("Wait01"), engine::Vector3(0.f));
    auto* again = engine::GameObject::Create("Wait01", root->transform());
    again->transform()->SetPosition(engine::Vector3(1, 2, 3));
    EXPECT_EQ(Util::GetObjectPos("Wait01"), engine::Vector3(1, 2, 3));
}

TEST_F(UtilTest, ResourcesAreCachedOnlyWhenTheyExist) {
    auto text = Util::LoadRes<engine::TextAsset>("Data/diseases");
    ASSERT_TRUE(text);
    EXPECT_EQ(Util::LoadRes<engine::TextAsset>("Data/diseases"), text);
    EXPECT_FALSE(Util::LoadRes<engine::TextAsset>("Data/nothing"));
    EXPECT_EQ(Util::loadedRes.size(), 1u);
}

TEST_F(UtilTest, TextKeysResolveInTheCurrentLanguage) {
    auto& d = NewGame();
    game::DataLayoutLocalization half;
    half.id = 999001;
    half.CH = "只有中文";
    GDM::localization.Add(half.id, half);
    const auto& row = GDM::localization.at(1541);
    struct Case {
        const char* key;
        game::LocalizationType lang;
        std::string want;
    } cases[] = {
        {"1541|金币不足！", game::LocalizationType::CH, row.CH},
        {"1541|金币不足！", game::LocalizationType::EN, row.EN},
        {"1541", game::LocalizationType::EN, row.EN},
        {"", game::LocalizationType::CH, ""},
        {"abc|文字", game::LocalizationType::CH, "!!abc|文字"},
        {"0|零", game::LocalizationType::CH, "!!0|零"},
        {"12x|文字", game::LocalizationType::CH, "!!12x|文字"},
        {"424242|没有这行", game::LocalizationType::CH, "!424242|没有这行"},
        {"999001|只有中文", game::LocalizationType::EN, "!!!999001"},
        {"999001|只有中文", static_cast<game::LocalizationType>(3), "!!!999001"},
    };
    for (const auto& c : cases) {
        d.setting.localizationType = c.lang;
        EXPECT_EQ(Util::GetLocalString(c.key), c.want) << c.key;
    }
    Util::enableLocalization = [] { return false; };
    EXPECT_EQ(Util::GetLocalString("1504|确定"), "1504|确定");
    EXPECT_EQ(Util::GetLocalString(""), "");
}

}  // namespace
