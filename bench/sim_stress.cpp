// One frame of the whole hospital simulation, headless, every department
// built, with 50 (the hospital's own cap: the per-frame budget), 500 and
// 2,000 patients (the per-patient cost as the crowd grows), at 1/30 s steps.
// us_patient is wall time, us_patient_cpu this thread's processor time (it
// holds still on a busy machine); the us_<phase> figures split the frame by
// the frame loop's phases, per patient.
//
// BM_SimStressInterleaved runs the three hospitals side by side in processes
// of their own and times them in turns of a quarter second, so that a
// machine whose speed drifts (a shared host) slows all three alike; its
// ratio_<n> counters compare each to the 50-patient figure.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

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
// ---- the three crowds in turns -------------------------------------------------

constexpr int kCrowds[] = {50, 500, 2000};
constexpr int kRounds = 24;
constexpr double kTurnSeconds = 0.25;

struct Turn {
    double seconds = 0, cpuSeconds = 0, patientFrames = 0;
};

bool ReadAll(int fd, void* to, size_t n) {
    auto* p = static_cast<char*>(to);
    while (n > 0) {
        const ssize_t got = read(fd, p, n);
        if (got <= 0) return false;
        p += got;
        n -= (size_t)got;
    }
    return true;
}

bool WriteAll(int fd, const void* from, size_t n) {
    const auto* p = static_cast<const char*>(from);
    while (n > 0) {
        const ssize_t put = write(fd, p, n);
        if (put <= 0) return false;
        p += put;
        n -= (size_t)put;
    }
    return true;
}

// The child's side: boot and fill the hospital, say so, then run a turn of
// frames for every byte 'g' read, answering with its times; ends on anything else.
[[noreturn]] void ServeCrowd(int patients, int commands, int answers) {
    sim_harness::Sim& sim = FullHospital();
    const bool ok = sim.Start() && sim.Populate(patients);
    if (ok)
        for (int i = 0; i < 300; ++i) sim.Frame();
    const char ready = ok ? 'r' : 'x';
    WriteAll(answers, &ready, 1);
    char command = 0;
    while (ok && ReadAll(commands, &command, 1) && command == 'g') {
        Turn t;
        const auto start = std::chrono::steady_clock::now();
        while (t.seconds < kTurnSeconds) {
            const double c0 = ThreadCpuSeconds();
            sim.Frame();
            t.cpuSeconds += ThreadCpuSeconds() - c0;
            t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            t.patientFrames += game::GameManager::patientCounts;
        }
        if (!WriteAll(answers, &t, sizeof t)) break;
    }
    _exit(0);  // the parent's benchmark state is not ours to tear down
}

void BM_SimStressInterleaved(benchmark::State& state) {
    struct Child {
        pid_t pid = -1;
        int commands = -1, answers = -1;
        Turn total;
    };
    std::array<Child, std::size(kCrowds)> children;
    bool ok = true;
    for (size_t i = 0; i < children.size() && ok; ++i) {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) {
            ok = false;
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(down[1]);
            close(up[0]);
            ServeCrowd(kCrowds[i], down[0], up[1]);
        }
        close(down[0]);
        close(up[1]);
        children[i] = {pid, down[1], up[0], {}};
        ok = pid > 0;
    }
    for (Child& c : children) {
        char ready = 0;
        ok = ok && ReadAll(c.answers, &ready, 1) && ready == 'r';
    }
    for (auto _ : state) {
        for (int round = 0; round < kRounds && ok; ++round)
            for (size_t k = 0; k < children.size() && ok; ++k) {
                Child& c = children[(k + (size_t)round) % children.size()];  // each goes first in turn
                const char go = 'g';
                Turn t;
                ok = WriteAll(c.commands, &go, 1) && ReadAll(c.answers, &t, sizeof t);
                c.total.seconds += t.seconds;
                c.total.cpuSeconds += t.cpuSeconds;
                c.total.patientFrames += t.patientFrames;
            }
    }
    for (Child& c : children) {
        // the later children hold copies of the earlier ones' pipes: a word, not the pipe's end
        const char quit = 'q';
        if (c.commands >= 0) WriteAll(c.commands, &quit, 1);
        if (c.commands >= 0) close(c.commands);
        if (c.answers >= 0) close(c.answers);
        if (c.pid > 0) waitpid(c.pid, nullptr, 0);
    }
    if (!ok) {
        state.SkipWithError("a hospital did not boot, fill to its patient count or answer");
        return;
    }
    const double base = children[0].total.seconds * 1e6 / children[0].total.patientFrames;
    for (size_t i = 0; i < children.size(); ++i) {
        const Turn& t = children[i].total;
        const std::string n = std::to_string(kCrowds[i]);
        const double us = t.seconds * 1e6 / t.patientFrames;
        state.counters["us_patient_" + n] = us;
        state.counters["us_patient_cpu_" + n] = t.cpuSeconds * 1e6 / t.patientFrames;
        if (i > 0) state.counters["ratio_" + n] = us / base;
    }
}
// First: it forks, and the parent should not have booted a hospital yet.
BENCHMARK(BM_SimStressInterleaved)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK(BM_SimStress)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
