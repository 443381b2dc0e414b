// Fixture of the data tests: the engine headless, the shipped tables loaded,
// an empty preference store in the test's data folder, no save record yet.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "tests/support/TestWorld.h"

namespace data_tests {

class DataWorld : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Resources::SetRoots({HR_ASSET_DIR});
        engine::PlayerPrefs::Open(dataDir + "/prefs");
        game::EventManager::allEvent.clear();
        game::PlayerDataManager::Unload();
        game::PlayerDataManager::links = {};
        ASSERT_TRUE(game::GameDataManager::LoadGameData()) << game::GameDataManager::LastError();
    }
    void TearDown() override {
        game::PlayerDataManager::Unload();
        game::PlayerDataManager::links = {};
        game::EventManager::allEvent.clear();
        game::GameDataManager::ClearTables();
        engine::PlayerPrefs::Shutdown();
        TestWorld::TearDown();
    }

    // A fresh new game (nothing stored before).
    game::PlayerDataManager& NewGame() {
        game::PlayerDataManager::LoadData();
        return *game::PlayerDataManager::instance;
    }

    static std::string Stored() {
        game::PlayerDataManager::FlushSaves();
        return engine::PlayerPrefs::GetString(game::PlayerDataManager::kPrefsKey, "");
    }
    // Puts a marker into the store, so a test can tell whether a save was written since.
    // Saves already on their way land first, so only later saves replace the mark.
    static void MarkStore() {
        game::PlayerDataManager::FlushSaves();
        engine::PlayerPrefs::SetString(game::PlayerDataManager::kPrefsKey, "marker");
    }
    static bool SavedSinceMark() { return Stored() != "marker"; }

    // Counts PlayerInfoChanged raises from now on.
    int* CountPlayerInfoChanged() {
        auto* target = engine::GameObject::Create("listener");
        game::EventManager::BindEvent(game::GameEventType::PlayerInfoChanged, target, [this] { ++infoChanged; });
        return &infoChanged;
    }

    // Makes guide `id` the first pending guide of the table, opening by itself or only when forced.
    static void SetGuides(std::vector<std::pair<int, int>> idAndConditionOpen) {
        game::GameDataManager::guideEnter.clear();
        for (auto [id, cond] : idAndConditionOpen) {
            game::DataLayoutGuideEnter g;
            g.id = id;
            g.conditionOpen = cond;
            g.guideScript = "BaseGuide";
            game::GameDataManager::guideEnter.Add(id, g);
        }
    }

    int infoChanged = 0;
};

}  // namespace data_tests
