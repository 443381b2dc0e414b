// The boot sequence: the managers in their order, the loading view's rising
// bar, the hand-over to the permanent views, the scene tuning values and a
// second start that reads the save the first one wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "game/boot/GameManager.h"
#include "game/core/UIManager.h"
#include "game/data/GlobalProfile.h"
#include "game/data/Util.h"
#include "tests/game/boot/BootWorld.h"

namespace {

using game::UIManager;

// The helpers look the loading view up in UIManager's table on each call, so they follow it as it
// opens and closes. Don't keep their pointers across frames in which the view may close.
class Boot : public boot_tests::BootWorld {
protected:
    // Null when the view is not listed, its entry is empty, or it has no Bar child, so tests
    // assert on it before reading the value.
    static engine::UIProgressBar* Bar() {
        auto it = UIManager::showViews.find("LoadingView");
        if (it == UIManager::showViews.end() || !it->second) return nullptr;
        engine::Transform* bar = it->second->transform()->Find("Bar");
        return bar ? bar->gameObject()->GetComponent<engine::UIProgressBar>() : nullptr;
    }
    static game::LoadingViewScript* Loading() {
        auto it = UIManager::showViews.find("LoadingView");
        if (it == UIManager::showViews.end() || !it->second) return nullptr;
        return it->second->GetComponent<game::LoadingViewScript>();
    }
    // Takes the log lines that start with "Begin Init ", 11 characters, and keeps the rest, the
    // manager's name. The result is in log order, which is the order in which the managers
    // started.
    std::vector<std::string> InitLines() const {
        std::vector<std::string> out;
        for (const auto& l : logLines())
            if (l.rfind("Begin Init ", 0) == 0) out.push_back(l.substr(11));
        return out;
    }
};

// Follows one start through its phases: the first frame starts six managers and opens the loading
// view, the load raises the bar, the game scene's managers start, and then the loading view gives
// way to the permanent views.
TEST_F(Boot, ManagersStartInOrderThenTheBarRisesAndTheGameViewsOpen) {
    // when each permanent view is asked for, note whether the loading view was still open
    std::vector<std::pair<std::string, bool>> asked;
    // A view without a template shows up only as this log message, so the text, spelling included,
    // must match what the game logs. The flag is taken at that moment, because afterwards the
    // loading view is gone either way.
    int listener = engine::Debug::AddListener([&](engine::LogLevel, std::string_view m) {
        for (const char* v : {"MenuView", "PlayerInfoView", "CoinZhiShiView"})
            if (m == "Add " + std::string(v) + " Faild !") asked.emplace_back(v, UIManager::showViews.count("LoadingView") > 0);
    });
    StartGame();
    RunFrames(1);
    const double openedAt = engine::Time::timeAsDouble();  // the frame that opened the loading view
    EXPECT_EQ(InitLines(), (std::vector<std::string>{"GameDataManager", "PlayerDataManager", "EventManager",
                                                     "SoundManager", "UIManager", "PlayerInputManager"}));
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(UIManager::GetViewCounts(), 1) << "the loading view blocks";

    std::vector<float> bar;
    // Samples the bar before each frame, so the first value is the one it opened with. The loop
    // ends once the GameManager exists; the 100 frames only keep a stuck load from hanging the
    // test.
    for (int frame = 0; frame < 100 && !game::GameManager::instance; ++frame) {
        bar.push_back(Bar()->value());
        RunFrames(1);
    }
    ASSERT_NE(game::GameManager::instance, nullptr);
    bar.push_back(Bar()->value());
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_LT(bar.front(), 0.5f);
    EXPECT_FLOAT_EQ(bar.back(), 1.f);
    // A bar that jumped straight from its first value to full would give two distinct values.
    EXPECT_GE(std::set<float>(bar.begin(), bar.end()).size(), 3u) << "the bar rises in steps";
    // the game scene's manager starts last, and the scene managers right after it
    const std::vector<std::string> inits = InitLines();
    // Guards the offset of 6 below, which skips the managers already checked after the first
    // frame.
    ASSERT_GE(inits.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(inits.begin() + 6, inits.end()),
              (std::vector<std::string>{"GameManager", "ActorManager", "DiseaseManager", "BuildManager", "TaskManager"}));
    EXPECT_EQ(game::GameManager::instance->gameObject(), UIManager::instance->gameObject());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "GameScene");

    double managersAt = engine::Time::timeAsDouble();
    while (UIManager::showViews.count("LoadingView") && engine::Time::timeAsDouble() < managersAt + 2) RunFrames(1);
    EXPECT_FALSE(UIManager::showViews.count("LoadingView"));
    // up for its shortest time at least, and no fixed pause on top of a longer load
    const double closedAt = engine::Time::timeAsDouble();
    // The view closes at the later of two moments: the managers being ready, or the shortest time
    // after opening. The lower bound allows one frame of slack, and the upper bound two frames
    // after that later moment.
    const double shortest = game::LoadingViewScript::kMinShownSeconds;
    EXPECT_GE(closedAt - openedAt, shortest - kStep - 1e-6);
    EXPECT_LT(closedAt - std::max(managersAt, openedAt + shortest), 2 * kStep);
    EXPECT_EQ(UIManager::GetViewCounts(), 0);

    // views without a template yet are logged; any that has one is open
    std::vector<std::string> order;
    // Each view must either be open or have been logged. The expected order is built from the
    // logged ones only, so the check still holds when some of the views gain a template.
    for (const char* v : {"MenuView", "PlayerInfoView", "CoinZhiShiView"}) {
        bool logged = std::any_of(asked.begin(), asked.end(), [&](auto& a) { return a.first == v; });
        EXPECT_TRUE(logged || UIManager::showViews.count(v)) << v;
        if (logged) order.push_back(v);
    }
    for (size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].first, order[i]) << "asked for in the order MenuView, PlayerInfoView, CoinZhiShiView";
        EXPECT_FALSE(asked[i].second) << "the loading view is closed first";
    }
    // The listener writes to a local list by reference, so it has to go before that list does.
    engine::Debug::RemoveListener(listener);

    // the boot object and the interface root came through the scene change
    ASSERT_NE(engine::GameObject::Find("GameMain"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("GameMain")->scene(), engine::World::Get().dontDestroyScene());
    EXPECT_EQ(UIManager::uiRoot->scene(), engine::World::Get().dontDestroyScene());
    EXPECT_NE(engine::GameObject::Find("UIRoot3D"), nullptr);
}

TEST_F(Boot, LoadFinishedAtTheFirstCheckSetsUpAtOnceAndStaysUpItsShortestTime) {
    // Replaces the scene load with an operation that is already finished, so the loading view
    // never sees a load in progress.
    game::LoadingViewScript::beginSceneLoad = [](const std::string&) {
        auto op = std::make_shared<engine::AsyncOperation>();
        op->Finish();
        return op;
    };
    StartGame();
    RunFrames(1);  // GameMain starts, the loading view opens and finds the load done
    ASSERT_NE(Bar(), nullptr);
    EXPECT_FLOAT_EQ(Bar()->value(), 1.f);
    // The managers are set up as soon as the load is done; only the closing of the view waits for
    // the shortest time.
    EXPECT_NE(game::GameManager::instance, nullptr);
    // Checks both sides of the limit: still open 0.1 s before it, closed 0.05 s after it.
    RunSeconds(game::LoadingViewScript::kMinShownSeconds - 0.1);
    EXPECT_TRUE(UIManager::showViews.count("LoadingView"));
    RunSeconds(0.15);
    EXPECT_FALSE(UIManager::showViews.count("LoadingView"));
}

// The pending operation never finishes here, so the loading view stays open with its load running
// while EnterMainLevel is called again. The replacement counts its calls, and one must be the
// total.
TEST_F(Boot, EnteringTheMainLevelAgainStartsNoSecondLoad) {
    int loads = 0;
    auto pending = std::make_shared<engine::AsyncOperation>();
    game::LoadingViewScript::beginSceneLoad = [&](const std::string& scene) {
        EXPECT_EQ(scene, "GameScene");
        ++loads;
        return pending;
    };
    StartGame();
    RunFrames(1);
    ASSERT_NE(Loading(), nullptr);
    EXPECT_TRUE(Loading()->isLoading);
    Loading()->EnterMainLevel();
    RunFrames(5);
    EXPECT_EQ(loads, 1);
    // The progress set by hand reaches both the bar and its label on the next frame: 0.4 gives
    // "40%".
    pending->SetProgress(0.4f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Bar()->value(), 0.4f);
    EXPECT_EQ(Bar()->transform()->Find("Percent")->gameObject()->GetComponent<engine::UILabel>()->text(), "40%");
}

TEST_F(Boot, SceneTuningValuesAndTheLocalisationSwitchComeFromTheBootScene) {
    StartGame();
    RunFrames(1);
    ASSERT_NE(game::GlobalProfile::instance, nullptr);
    EXPECT_TRUE(game::GlobalProfile::YY_enableLocalization());
    EXPECT_FALSE(game::GlobalProfile::YY_spawnClientPoint().empty());
    EXPECT_GT(game::GlobalProfile::YY_spawnPatientBaseTime(), 0.f);
    EXPECT_GT(game::GlobalProfile::YY_patientSpeed(), 0.f);
    EXPECT_EQ(game::GlobalProfile::YY_SpawnDiseaseID(), -1);
    EXPECT_EQ(game::Util::GetLocalString("1504|确定"), "确定");

    // The switch is read at each call, so turning it off works at once: the text comes back with
    // its number and bar, both from the helper and in a view opened afterwards.
    game::GlobalProfile::instance->enableLocalization = false;
    EXPECT_EQ(game::Util::GetLocalString("1504|确定"), "1504|确定");
    UIManager::AddView("MessageView", {std::string("?")});
    auto* ok = UIManager::showViews["MessageView"]->transform()->Find("Panel/BtnOK/OKText");
    EXPECT_EQ(ok->gameObject()->GetComponent<engine::UILabel>()->text(), "1504|确定");
}

TEST_F(Boot, SecondStartReadsTheSaveTheFirstWrote) {
    StartGame();
    RunSeconds(1.5);
    ASSERT_NE(game::PlayerDataManager::instance, nullptr);
    // Moved 777 away from the first run's amount, so a second start that ignored the save would
    // not match by chance.
    int coins = game::PlayerDataManager::GetCoin() + 777;
    game::PlayerDataManager::instance->coin = coins;
    // The order matters: the save is written into the preferences first, and the flush then puts
    // those on disk before they are shut down.
    game::PlayerDataManager::WriteSaveNow();
    engine::PlayerPrefs::Flush();

    // the process ends: everything but the data folder goes
    engine::World::Reset();
    engine::SceneManager::Reset();
    ResetGame();
    // Closing and reopening the store from the same folder drops what it held in memory, so the
    // second start can only see what reached the disk.
    engine::PlayerPrefs::Shutdown();
    engine::PlayerPrefs::Open(dataDir + "/prefs");

    StartGame();
    RunFrames(1);
    ASSERT_NE(game::PlayerDataManager::instance, nullptr);
    EXPECT_EQ(game::PlayerDataManager::GetCoin(), coins);
}

// Start-up must stop at the first manager when a table cannot be read: no later manager starts, no
// view opens, the error names the table and the exit code is 1.
TEST_F(Boot, BrokenTableStopsStartUp) {
    std::string assets = testing_support::MakeTempDir("hr-broken-assets");
    std::filesystem::create_directories(assets + "/Data");
    // JSON cut off in the middle of a value. The unnamed stream closes at the end of the
    // statement, so the file is complete on disk before the game reads it.
    std::ofstream(assets + "/Data/build.json") << "[{\"id\": ";
    // The temporary folder comes first so that its build table is found ahead of the real one; the
    // other roots still supply the remaining assets.
    engine::Resources::SetRoots({assets, HR_ASSET_DIR, HR_GENERATED_ASSET_DIR});
    engine::Debug::SetEchoToStderr(false);
    StartGame();
    RunFrames(3);
    EXPECT_NE(game::GameDataManager::LastError().find("Data/build"), std::string::npos)
        << game::GameDataManager::LastError();
    EXPECT_EQ(InitLines(), (std::vector<std::string>{"GameDataManager"}));
    EXPECT_EQ(UIManager::instance, nullptr);
    EXPECT_FALSE(LogContains("Loading GameScene")) << "no loading view";
    EXPECT_EQ(app->exitCode(), 1) << "a refusal must not exit as a success";
    std::filesystem::remove_all(assets);
}

}  // namespace
