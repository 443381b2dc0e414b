// Cost of one frame's behaviour work with many behaviours whose Update does a
// trivial amount of work. Target: at most 100 ns per behaviour per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/null/NullPlatform.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

long long g_sink = 0;

class Ticker : public engine::Behaviour {
public:
    void Update() override { g_sink += ++ticks; }
    void LateUpdate() override { g_sink -= 1; }
    int ticks = 0;
};

// `n` objects with one Ticker each, run through their first frame so every Start is done.
void MakeTickers(int n) {
    engine::World::Reset();
    for (int i = 0; i < n; ++i) engine::GameObject::Create("ticker" + std::to_string(i))->AddComponent<Ticker>();
    engine::World& w = engine::World::Get();
    w.RunStartsAndUpdates();
    w.RunLateUpdates();
}

void SetPerBehaviour(benchmark::State& state, int n) {
    state.counters["per_behaviour"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The world's behaviour phases of a frame: Starts and Updates, routines, LateUpdates, destruction.
void BM_WorldFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MakeTickers(n);
    engine::World& w = engine::World::Get();
    for (auto _ : state) {
        w.RunStartsAndUpdates();
        w.RunRoutines();
        w.RunLateUpdates();
        w.ProcessDestroyed();
    }
    benchmark::DoNotOptimize(g_sink);
    SetPerBehaviour(state, n);
    engine::World::Reset();
}
BENCHMARK(BM_WorldFrame)->Arg(100)->Arg(1000)->Arg(10000);

// A whole Application::RunFrame on the headless back end.
void BM_ApplicationFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "hr-bench-frame";
    engine::AppOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    o.fixedDt = 1.0 / 30.0;
    o.assetsDir = HR_TEST_ASSET_DIR;
    engine::Debug::SetEchoToStderr(false);
    auto app = std::make_unique<engine::Application>(o);
    if (!app->Init(std::make_unique<engine::NullPlatform>())) {
        state.SkipWithError("the headless application did not start");
        return;
    }
    MakeTickers(n);
    for (auto _ : state) app->RunFrame(1.0 / 30.0);
    benchmark::DoNotOptimize(g_sink);
    SetPerBehaviour(state, n);
    engine::World::Reset();
    app.reset();
    engine::Debug::SetLogFile("");
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_ApplicationFrame)->Arg(1000);

}  // namespace
