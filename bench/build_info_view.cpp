// Opening the department sheet on the ward, the department with the most
// kinds of equipment (six buttons, a preview or highlight in the room and the
// camera's glide), headless in the shipped game. Target: at most 5 ms an open.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "game/core/UIManager.h"
#include "tools/soak/SimHarness.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWard = 20;

sim_harness::Sim& Hospital() {
    static const std::unique_ptr<sim_harness::Sim> sim = sim_harness::Sim::BootHospital({3, 4, 9, 10, 20}, {1001, 1002, 1003});
    return *sim;
}

// ms_init: the view made and filled; ms_open: that plus its first frame laid out and drawn.
void BM_OpenBuildInfoView(benchmark::State& state) {
    sim_harness::Sim& sim = Hospital();
    double init = 0, open = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        game::UIManager::AddView("BuildInfoView", {kWard});
        const auto t1 = Clock::now();
        sim.Frame();
        const auto t2 = Clock::now();
        init += std::chrono::duration<double>(t1 - t0).count();
        open += std::chrono::duration<double>(t2 - t0).count();
        state.PauseTiming();
        game::UIManager::RemoveView("BuildInfoView");
        sim.Frame();
        state.ResumeTiming();
    }
    state.counters["ms_init"] = init * 1e3 / (double)state.iterations();
    state.counters["ms_open"] = open * 1e3 / (double)state.iterations();
}
BENCHMARK(BM_OpenBuildInfoView)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(9)->ReportAggregatesOnly(true);

// The same frame with nothing opened: what the hospital itself costs, to set against ms_open.
void BM_FrameWithoutOpening(benchmark::State& state) {
    sim_harness::Sim& sim = Hospital();
    for (auto _ : state) sim.Frame();
}
BENCHMARK(BM_FrameWithoutOpening)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
