// The red-dot refresh a save sets off, in the shipped game with the whole
// red-dot table, headless: the area check and the disease check of every
// PlayerInfoChanged, the tree's propagation and the dots of the open views
// (menu, management tabs, research page) re-checking their nodes. Cases:
// 0 the usual save that changes no dot; 1 one where every dot the checks
// light comes back on after all were out; 2 beyond any real save, every leaf
// of the table lit at once (the tree's and the dots' worst). Target: at most
// 0.05 ms a save.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/core/RedPointComp.h"
#include "game/core/RedTreeManager.h"
#include "game/core/UIManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/simulation/BuildManager.h"
#include "game/simulation/DiseaseManager.h"
#include "tools/soak/SimHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

// A hospital under way: areas with departments to build and diseases to
// research light dots in every branch of the tree.
sim_harness::Sim& Hospital() {
    static std::unique_ptr<sim_harness::Sim> sim;
    if (!sim) {
        // every department that researches built, nothing researched yet
        sim = sim_harness::Sim::BootHospital({1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 17, 18, 20, 21}, {1001}, [] {
            game::PlayerDataManager::instance->hospitalLevel = 4;
            game::PlayerDataManager::WriteSaveNow();
            game::PlayerDataManager::FlushSaves();
        });
        game::UIManager::AddView("ManagementView");
        game::UIManager::AddView("DiseaseView");
        for (int i = 0; i < 3; ++i) sim->Frame();
    }
    return *sim;
}

void RunChecks() {
    game::BuildManager::instance->PushCheckNewUnlock();
    game::DiseaseManager::instance->PushNewDiseaseUnlock();
}

void AllOut() {
    std::vector<std::string> leaves;
    for (const auto& [name, node] : game::RedTreeManager::instance->nodes)
        if (node.ChildsName.empty()) leaves.push_back(name);
    for (const std::string& leaf : leaves) game::RedTreeManager::instance->UpdateNode(leaf, 0);
}

int LitLeaves() {
    int n = 0;
    for (const auto& [name, node] : game::RedTreeManager::instance->nodes) n += node.ChildsName.empty() && node.isDisplay;
    return n;
}

// Dots on the open views (each re-checks its node on every OnRedChanged).
int ListeningDots() {
    int n = 0;
    for (const auto& [name, ref] : game::UIManager::showViews) {
        engine::GameObject* view = ref.get();
        if (!view) continue;
        std::vector<game::RedPointComp*> dots;
        view->GetComponentsInChildren(dots, true);
        n += (int)dots.size();
    }
    return n;
}

void BM_RedDotRefreshAfterSave(benchmark::State& state) {
    Hospital();
    if (!game::RedTreeManager::instance) {
        state.SkipWithError("the game did not start");
        return;
    }
    const bool relight = state.range(0) >= 1;
    const bool everyLeaf = state.range(0) == 2;
    std::vector<std::string> leaves;
    for (const auto& [name, node] : game::RedTreeManager::instance->nodes)
        if (node.ChildsName.empty()) leaves.push_back(name);
    RunChecks();
    double seconds = 0;
    for (auto _ : state) {
        if (relight) {
            state.PauseTiming();
            AllOut();
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        if (everyLeaf)
            for (const std::string& leaf : leaves) game::RedTreeManager::instance->UpdateNode(leaf, 1);
        else
            RunChecks();
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["ms_refresh"] = seconds * 1e3 / (double)state.iterations();
    state.counters["lit_leaves"] = LitLeaves();
    state.counters["tree_nodes"] = (double)game::RedTreeManager::instance->nodes.size();
    state.counters["listening_dots"] = ListeningDots();
    state.SetLabel(everyLeaf ? "every leaf lit" : relight ? "every dot back on" : "nothing changes");
}
BENCHMARK(BM_RedDotRefreshAfterSave)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
