// One frame of the whole hospital simulation, headless, every department
// built, with 50 (the hospital's own cap: the per-frame budget), 500 and
// 2,000 patients (the per-patient cost as the crowd grows), at 1/30 s steps.
// us_patient is wall time, us_patient_cpu this thread's processor time (it
// holds still on a busy machine); the us_<phase> figures split the frame by
// the frame loop's phases, per patient.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Profiler.h"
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

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// The phases worth reading per patient (the others stay near zero headless).
constexpr engine::FramePhase kPhases[] = {
    engine::FramePhase::Update,     engine::FramePhase::Routines,  engine::FramePhase::Physics,
    engine::FramePhase::Navigation, engine::FramePhase::Animation, engine::FramePhase::LateUpdate,
    engine::FramePhase::UILayout,   engine::FramePhase::Destroy};

void BM_SimStress(benchmark::State& state) {
    sim_harness::Sim& sim = FullHospital();
    if (!sim.Start() || !sim.Populate((int)state.range(0))) {
        state.SkipWithError("the hospital did not boot or fill to its patient count");
        return;
    }
    for (int i = 0; i < 300; ++i) sim.Frame();  // ten seconds: queues form, treatments start
    double patientFrames = 0, seconds = 0, cpuSeconds = 0;
    // the profiler's averages cover its last window of frames: read after each frame, they add up to the run's
    double phaseMs[std::size(kPhases)] = {};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpuSeconds();
        sim.Frame();
        cpuSeconds += ThreadCpuSeconds() - c0;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        patientFrames += game::GameManager::patientCounts;
        for (size_t i = 0; i < std::size(kPhases); ++i) phaseMs[i] += engine::Profiler::AverageMs(kPhases[i]);
    }
    const double frames = (double)state.iterations();
    const double patients = patientFrames / frames;
    state.counters["patients"] = patients;
    state.counters["ms_frame"] = seconds * 1e3 / frames;
    state.counters["us_patient"] = patientFrames > 0 ? seconds * 1e6 / patientFrames : 0;
    state.counters["us_patient_cpu"] = patientFrames > 0 ? cpuSeconds * 1e6 / patientFrames : 0;
    for (size_t i = 0; i < std::size(kPhases); ++i)
        state.counters[std::string("us_") + engine::FramePhaseName(kPhases[i])] =
            patients > 0 ? phaseMs[i] * 1e3 / frames / patients : 0;
    state.counters["objects"] = (double)engine::Object::LiveCount();
}
BENCHMARK(BM_SimStress)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
