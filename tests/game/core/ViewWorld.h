// Fixture of the core view tests: the shipped assets, tables and a new game,
// a "UIRoot", the event bus and the view manager; stub templates go into a
// folder searched before the shipped assets.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIRoot.h"
#include "game/core/CoreLinks.h"
#include "game/core/EventManager.h"
#include "game/core/GameRegistry.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"
#include "tests/support/TestWorld.h"

namespace core_tests {

// Builds the smallest game in which views can open: tables, player data, text links, a UI root,
// and one object carrying the event and view managers. Much of this is static state, so SetUp
// clears leftovers before loading and TearDown clears it again. The order matters: data comes
// before the links that read it are used, and the root exists before the view manager is
// initialised. Tests add templates with WriteStub and look at the open views with IsOpen.
class ViewWorld : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        stubRoot = dataDir + "/stub-assets";
        std::filesystem::create_directories(stubRoot);
        engine::Resources::SetRoots({stubRoot, HR_ASSET_DIR, HR_GENERATED_ASSET_DIR});
        game::RegisterGameClasses();
        engine::PlayerPrefs::Open(dataDir + "/prefs");
        game::EventManager::allEvent.clear();
        game::PlayerDataManager::Unload();
        game::PlayerDataManager::links = {};
        game::Util::enableLocalization = nullptr;
        // A failed assertion returns from SetUp at once and the test body is not run, so no test
        // sees the null uiRoot and managers.
        ASSERT_TRUE(game::GameDataManager::LoadGameData()) << game::GameDataManager::LastError();
        // Has to come before anything calls the localization link or Language, as both dereference
        // the player data instance.
        game::PlayerDataManager::LoadData();
        game::CoreLinks::getLocalString = [](const std::string& s) { return game::Util::GetLocalString(s); };
        game::CoreLinks::localizationType = [] {
            return (int)game::PlayerDataManager::instance->setting.localizationType;
        };

        // InitManager of the view manager looks for this root, and without it AddView returns
        // null.
        uiRoot = engine::GameObject::Create("UIRoot")->AddComponent<engine::UIRoot>();
        managers = engine::GameObject::Create("Managers");
        managers->AddComponent<game::EventManager>()->InitManager();
        managers->AddComponent<game::UIManager>()->InitManager();
    }

    void TearDown() override {
        // The links go first because their lambdas read the player data and tables released below.
        game::CoreLinks::Reset();
        game::PlayerDataManager::Unload();
        game::PlayerDataManager::links = {};
        game::GameDataManager::ClearTables();
        game::EventManager::allEvent.clear();
        engine::PlayerPrefs::Shutdown();
        TestWorld::TearDown();
    }

    // Writes a template into the stub folder ("UI/MenuView" -> <stub>/UI/MenuView.prefab).
    void WriteStub(const std::string& path, const std::string& json) {
        std::filesystem::path file = std::filesystem::path(stubRoot) / (path + ".prefab");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the rescan.
        std::ofstream(file) << json;
        engine::Resources::Rescan();
        // Drops cached assets, so a template loaded earlier from the same path does not hide the
        // new one.
        engine::Resources::ClearCache();
    }
    // An empty view template.
    void WriteStubView(const std::string& name) {
        // The name is pasted in without escaping, so it must hold no quotes or backslashes.
        WriteStub("UI/" + name, R"({"name": ")" + name + R"(", "components": [{"type": "UIPanel"}]})");
    }

    static bool IsOpen(const std::string& name) {
        // Uses find because operator[] would insert an entry and change the map under test. An
        // entry whose object has been destroyed reads as closed.
        auto it = game::UIManager::showViews.find(name);
        return it != game::UIManager::showViews.end() && it->second.get();
    }
    // Returns a reference so that a test can switch the language by assigning to it.
    static game::LocalizationType& Language() {
        return game::PlayerDataManager::instance->setting.localizationType;
    }

    std::string stubRoot;
    engine::UIRoot* uiRoot = nullptr;
    engine::GameObject* managers = nullptr;
};

}  // namespace core_tests
