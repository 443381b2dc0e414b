// The interface's own costs in the shipped game, headless: opening the
// management menu (its construction page makes a card for every area), the
// flat department list, the research page and the level-up dialog; and what
// the two permanent views (main menu and information bar) cost a frame, idle
// and while the coin counter counts: their own work, and whole frames with
// and without them. Targets: a view opens in at most 5 ms; the permanent
// views cost at most 0.05 ms a frame together.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "game/core/UIManager.h"
#include "game/progression/MenuViewScript.h"
#include "game/progression/PlayerInfoViewScript.h"
#include "tools/soak/SimHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

// A hospital under way (some departments built, some to build), booted once.
sim_harness::Sim& Hospital() {
    static const std::unique_ptr<sim_harness::Sim> sim = sim_harness::Sim::BootHospital({3, 4, 9, 20}, {1001, 1002, 1003});
    return *sim;
}

// Opening a view and laying it out for its first frame.
void OpenView(benchmark::State& state, const std::string& name) {
    sim_harness::Sim& sim = Hospital();
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        game::UIManager::AddView(name);
        sim.Frame();
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        state.PauseTiming();
        game::UIManager::RemoveAllView();
        sim.Frame();
        state.ResumeTiming();
    }
    state.counters["ms_open"] = seconds * 1e3 / (double)state.iterations();
}

void BM_OpenManagementView(benchmark::State& state) { OpenView(state, "ManagementView"); }
BENCHMARK(BM_OpenManagementView)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenBuildView(benchmark::State& state) { OpenView(state, "BuildView"); }
BENCHMARK(BM_OpenBuildView)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenDiseaseView(benchmark::State& state) { OpenView(state, "DiseaseView"); }
BENCHMARK(BM_OpenDiseaseView)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenHospitalUpView(benchmark::State& state) { OpenView(state, "HospitalUpView"); }
BENCHMARK(BM_OpenHospitalUpView)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A whole frame with the permanent views open (arg 1) or closed (arg 0);
// range(1) = 1 keeps the coin counter counting every frame. The views' cost is
// the difference between the two.
void BM_FrameWithPermanentViews(benchmark::State& state) {
    sim_harness::Sim& sim = Hospital();
    const bool open = state.range(0) != 0;
    const bool counting = state.range(1) != 0;
    for (const char* name : {"MenuView", "PlayerInfoView"}) {
        if (open && !game::UIManager::showViews.count(name)) game::UIManager::AddView(name);
        if (!open) game::UIManager::RemoveView(name);
    }
    for (int i = 0; i < 30; ++i) sim.Frame();
    int tick = 0;
    for (auto _ : state) {
        if (counting && ++tick % 4 == 0) game::PlayerDataManager::AddCoin(7);
        sim.Frame();
    }
    state.counters["views"] = open ? 1 : 0;
}
BENCHMARK(BM_FrameWithPermanentViews)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0);

// The permanent views' own work in a frame, apart from the simulation: their
// Updates and the interface layout and mesh rebuild (nothing else is open).
// range(0) = 1 keeps the coin counter counting, as while piles are tapped.
void BM_PermanentViewsOwnCost(benchmark::State& state) {
    sim_harness::Sim& sim = Hospital();
    game::UIManager::RemoveAllView();
    for (const char* name : {"MenuView", "PlayerInfoView"})
        if (!game::UIManager::showViews.count(name)) game::UIManager::AddView(name);
    for (int i = 0; i < 30; ++i) sim.Frame();
    auto* menu = game::UIManager::showViews["MenuView"]->GetComponent<game::MenuViewScript>();
    auto* info = game::UIManager::showViews["PlayerInfoView"]->GetComponent<game::PlayerInfoViewScript>();
    auto& layout = sim.app().hooks().uiLayout;
    const bool counting = state.range(0) != 0;
    int tick = 0;
    for (auto _ : state) {
        if (counting && ++tick % 8 == 0) {
            game::PlayerDataManager::instance->coin += 7;  // no save: only the counter's work is timed
            info->UpdateCoinText(game::PlayerDataManager::GetCoin(), 7);
        }
        menu->Update();
        info->Update();
        for (auto& h : layout) h();
    }
}
BENCHMARK(BM_PermanentViewsOwnCost)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
