// Fixture of the boot tests: the engine headless with the shipped assets and
// an empty preference store in the test's data folder; StartGame() loads the boot
// scene as the executable does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/boot/LoadingViewScript.h"
#include "game/core/CoreLinks.h"
#include "game/core/EventManager.h"
#include "game/core/GameRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "tests/support/TestWorld.h"

namespace boot_tests {

class BootWorld : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Resources::SetRoots({HR_ASSET_DIR, HR_GENERATED_ASSET_DIR});
        game::RegisterGameClasses();
        ResetGame();
        engine::PlayerPrefs::Open(dataDir + "/prefs");
    }
    void TearDown() override {
        ResetGame();
        engine::PlayerPrefs::Shutdown();
        engine::Application::SetTargetFrameRate(60);
        TestWorld::TearDown();
    }

    // What survives a world reset in statics: the save, the tables, the links, the bus.
    static void ResetGame() {
        game::LoadingViewScript::beginSceneLoad = nullptr;
        game::PlayerDataManager::Unload();
        game::PlayerDataManager::links = {};
        game::CoreLinks::Reset();
        game::GameDataManager::ClearTables();
        game::EventManager::allEvent.clear();
    }

    void StartGame() { ASSERT_TRUE(engine::SceneManager::LoadScene("Boot")); }
};

}  // namespace boot_tests
