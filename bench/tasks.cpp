// What the tasks cost in the shipped game, headless, on a hospital under way:
// the re-check every save brings (the two task dots and the menu's task
// panel walk the whole task table), and opening the task screen with each
// of its lists. Targets: the re-check at most 0.05 ms, since a save follows
// every coin pile tapped; a screen opens in at most 5 ms, as every view.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "game/core/UIManager.h"
#include "game/progression/MenuViewScript.h"
#include "game/progression/TaskManager.h"
#include "tools/soak/SimHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

sim_harness::Sim& Hospital() {
    static const std::unique_ptr<sim_harness::Sim> sim = sim_harness::Sim::BootHospital({3, 4, 5, 9, 10, 20}, {1001, 1002, 1003, 1004, 1018});
    return *sim;
}

void BM_TaskRecheckAfterSave(benchmark::State& state) {
    Hospital();
    game::TaskManager* tasks = game::TaskManager::instance;
    engine::GameObject* menu = game::UIManager::showViews["MenuView"].get();
    auto* panel = menu ? menu->GetComponent<game::MenuViewScript>() : nullptr;
    if (!tasks || !panel) {
        state.SkipWithError("no task manager or menu");
        return;
    }
    for (auto _ : state) {
        tasks->PushTaskCheck();
        panel->UpdateTaskTips();
    }
}
BENCHMARK(BM_TaskRecheckAfterSave)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void OpenTaskScreen(benchmark::State& state, int tab) {
    sim_harness::Sim& sim = Hospital();
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        game::UIManager::AddView("NewTaskView", tab ? game::ViewArgs{tab} : game::ViewArgs{});
        sim.Frame();
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        state.PauseTiming();
        game::UIManager::RemoveAllView();
        sim.Frame();
        state.ResumeTiming();
    }
    state.counters["ms_open"] = seconds * 1e3 / (double)state.iterations();
}

void BM_OpenTaskScreenDaily(benchmark::State& state) { OpenTaskScreen(state, 0); }
BENCHMARK(BM_OpenTaskScreenDaily)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// every unclaimed achievement gets a row
void BM_OpenTaskScreenAchievements(benchmark::State& state) { OpenTaskScreen(state, 2); }
BENCHMARK(BM_OpenTaskScreenAchievements)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
