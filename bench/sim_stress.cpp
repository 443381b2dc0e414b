// One frame of the whole hospital simulation, headless, every department
// built, with 50 (the hospital's own cap: the per-frame budget), 500 and
// 2,000 patients (the per-patient cost as the crowd grows), at 1/30 s steps.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "tools/soak/SimHarness.h"

namespace {

// Boots a full hospital (every department built and staffed) once per process.
sim_harness::Sim& FullHospital() {
    static std::unique_ptr<sim_harness::Sim> sim;
    if (!sim) {
        sim = std::make_unique<sim_harness::Sim>(1.0);
        if (sim->Start()) sim_harness::Sim::WriteFullHospitalSave();
    }
    return *sim;
}

void BM_SimStress(benchmark::State& state) {
    sim_harness::Sim& sim = FullHospital();
    if (!sim.Start() || !sim.Populate((int)state.range(0))) {
        state.SkipWithError("the hospital did not boot or fill to its patient count");
        return;
    }
    for (int i = 0; i < 300; ++i) sim.Frame();  // ten seconds: queues form, treatments start
    double patientFrames = 0, seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sim.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        patientFrames += game::GameManager::patientCounts;
    }
    const double frames = (double)state.iterations();
    state.counters["patients"] = patientFrames / frames;
    state.counters["ms_frame"] = seconds * 1e3 / frames;
    state.counters["us_patient"] = patientFrames > 0 ? seconds * 1e6 / patientFrames : 0;
    state.counters["objects"] = (double)engine::Object::LiveCount();
}
BENCHMARK(BM_SimStress)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
