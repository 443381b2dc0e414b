// Boot and save costs of the data layer: loading the 19 design tables, and
// what one SaveData of a late-game record costs the main thread (500 staff,
// every building built with all equipment at its top level; the preference
// store writes the file on its own thread), plus reading such a save back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Util.h"

namespace fs = std::filesystem;

namespace {

using game::GameDataManager;
using game::PlayerDataManager;

std::string AssetDir() { return (fs::path(HR_TEST_ASSET_DIR).parent_path().parent_path() / "assets").string(); }

void Quiet() { engine::Debug::SetEchoToStderr(false); }

void BM_LoadGameData_FromDisk(benchmark::State& state) {
    Quiet();
    engine::Resources::SetRoots({AssetDir()});
    for (auto _ : state) {
        engine::Resources::ClearCache();  // read every file again
        if (!GameDataManager::LoadGameData()) state.SkipWithError(GameDataManager::LastError().c_str());
    }
}
BENCHMARK(BM_LoadGameData_FromDisk)->Unit(benchmark::kMillisecond);

void BM_LoadGameData_Parse(benchmark::State& state) {
    Quiet();
    engine::Resources::SetRoots({AssetDir()});
    GameDataManager::LoadGameData();  // texts cached: parsing and building the maps only
    for (auto _ : state) GameDataManager::LoadGameData();
}
BENCHMARK(BM_LoadGameData_Parse)->Unit(benchmark::kMillisecond);

// A late game: every building built, every equipment at its top level, 500 staff.
struct LateGame {
    LateGame() {
        Quiet();
        folder = fs::temp_directory_path() / ("hr-bench-data-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
        engine::PlayerPrefs::Open(folder.string());
        engine::Resources::SetRoots({AssetDir()});
        GameDataManager::LoadGameData();
        PlayerDataManager::Unload();
        PlayerDataManager::LoadData();
        auto& d = *PlayerDataManager::instance;
        for (auto& [bid, bi] : d.buildInfoDict) {
            bi.buildingState = game::BuildingState::Built;
            bi.equips.clear();
            for (int type : GameDataManager::build.at(bid).equipment) {
                int top = GameDataManager::equipment.at(type * 1000 + 1).maxLevel;
                bi.equips.push_back(game::Util::GetIDByTypeLevel(type, top));
            }
        }
        std::vector<int> rows;
        for (const auto& [id, row] : GameDataManager::staff) rows.push_back(id);
        while (d.staffInfoDict.size() < 500) {
            int uid = game::Util::SpawnUniqueneKeys(d.staffInfoDict);
            int row = rows[d.staffInfoDict.size() * 7 % rows.size()];
            d.staffInfoDict.Add(uid, game::StaffInfo(uid, row, 12, false, -1, 20, 0, false, 0, 0, -1));
        }
        // every third member leads the two after it as nurses
        auto uids = d.staffInfoDict.Keys();
        for (size_t i = 0; i + 2 < uids.size(); i += 3) d.staffInfoDict.at(uids[i]).Nurses = {uids[i + 1], uids[i + 2]};
        for (int did = 0; did < 30; ++did) d.collectsInfoDict.Set(1000 + did, 5000 + did);
    }
    ~LateGame() {
        PlayerDataManager::Unload();
        engine::PlayerPrefs::Shutdown();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

void BM_SaveData_500Staff(benchmark::State& state) {
    LateGame game;
    for (auto _ : state) {
        PlayerDataManager::AddCoin(1);  // what a tapped coin pile costs: change, event, save
    }
    state.counters["save_bytes"] = static_cast<double>(PlayerDataManager::ToJsonText().size());
}
BENCHMARK(BM_SaveData_500Staff)->Unit(benchmark::kMillisecond);

void BM_ReadSave_500Staff(benchmark::State& state) {
    LateGame game;
    std::string text = PlayerDataManager::ToJsonText();
    for (auto _ : state) benchmark::DoNotOptimize(PlayerDataManager::FromJsonText(text));
}
BENCHMARK(BM_ReadSave_500Staff)->Unit(benchmark::kMillisecond);

}  // namespace
